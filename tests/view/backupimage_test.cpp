// The backup image: the editor's own drawing of a frame as the movie shows
// it, pixel for pixel, at exactly the movie's size, with nothing of the
// editor's on it; its formats, its failures and its command.
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>

#include "tests/support/scratch_files.h"
#include "tests/support/surface_editor.h"
#include "view/backupimage.h"

namespace {

namespace fs = std::filesystem;

// The fixed 32-bit format makes every pixel opaque, so a decoded PNG or JPEG pixel compares
// directly with a qRgb value. Bytes that do not decode give a null image, which the callers' size
// checks catch.
QImage Decoded(const std::vector<std::uint8_t>& bytes) {
  QImage img;
  img.loadFromData(bytes.data(), int(bytes.size()));
  return img.convertToFormat(QImage::Format_RGB32);
}

// The scene the tests share. Scene coordinates run 200 ahead of picture pixels on both axes, so
// the square placed at (200, 450) is looked for at pixel (0, 250); anyone moving an object must
// move the sampled pixels with it.
class Backup : public SurfaceEditorTest {
 protected:
  // Layer 0: a gradient ellipse tweened from frame 1 to 5, turning; layer 1:
  // two texts and a picture, and a solid square across the canvas's left
  // edge; layer 2 ends at frame 3, its last frame held in the movie.
  void SetUp() override {
    // Written before AddPicture names it below. It is also the one file that the failure test
    // expects to find in the folder.
    WriteFile(dir.path / "blocks.png", PngOfBlocks());
    // With keyframes at 1 and 5, frame 3 is halfway: the ellipse's position there is midway
    // between (300, 300) and (420, 380), at (360, 340).
    Keys(0, 6, {1, 5}, true);
    auto* from = AddPath(1, 0, {TOOL_ELLIPSE, 300, 300, 60, 40, RGB(0, 0, 0), RGB(0, 0, 255), 0.3f, 1.0f});
    from->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(290.0f, 310.0f));
    auto* to = AddPath(5, 0, {TOOL_ELLIPSE, 420, 380, 60, 40, RGB(0, 0, 0), RGB(0, 0, 255), 1.2f, 1.4f});
    to->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(410.0f, 390.0f));
    Keys(1, 6, {1});
    AddText(1, 1, "Big sale", "Arial", 20, 230, 215, RGB(200, 0, 0));
    AddText(1, 1, "Two\r\nlines", "", 10, 470, 420, RGB(0, 120, 0));
    AddPicture(1, 1, (dir.path / "blocks.png").string(), 480, 230, 0.4f, 1.2f);
    AddPath(1, 1, {TOOL_RECT, 200, 450, 30, 20, RGB(255, 160, 0), RGB(120, 0, 0)});
    Keys(2, 3, {1});
    AddPath(1, 2, {TOOL_RECT, 560, 460, 20, 15, RGB(0, 90, 90), RGB(0, 90, 90)});
    Regenerate();
  }
  static std::string PngOfBlocks() {
    QImage img(40, 30, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, 20, 30, Qt::magenta);
    p.fillRect(20, 0, 20, 30, Qt::darkYellow);
    // Painting ends before the image is encoded, so the file holds both blocks.
    p.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    // The copy takes the buffer's whole length, so zero bytes inside the PNG do not cut it short.
    return buffer.data().toStdString();
  }
  // COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the colour is rebuilt
  // channel by channel instead of being compared raw.
  QRgb Background() const {
    return qRgb(GetRValue(editor.m_crBackground), GetGValue(editor.m_crBackground), GetBValue(editor.m_crBackground));
  }
  ScratchDir dir{"backup"};
};

TEST_F(Backup, is_the_editors_drawing_of_the_frame_pixel_for_pixel_at_the_movies_size) {
  // Every layer in its span, so that the frame the editor edits is the one
  // the movie shows.
  Keys(2, 6, {1});
  Regenerate();
  // Both keyframes of the tween and the in-between halfway.
  for (int frame : {1, 3, 5}) {
    SCOPED_TRACE(frame);
    auto image = MakeBackupImage(editor, frame, PictureFormat::Png, 85);
    ASSERT_TRUE(image.ok()) << image.error();
    EXPECT_EQ(image->width, 400);
    EXPECT_EQ(image->height, 300);
    const QImage mine = Decoded(image->bytes), shown = EditorFrame(frame);
    ASSERT_EQ(mine.size(), QSize(400, 300));
    // Differences are counted rather than expected one by one, so a bad frame gives one failure
    // with a number instead of up to 120,000 messages.
    int differing = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) {
        // Only a black pixel on the outermost row or column is taken for the border. An object
        // drawn there in another colour is still compared as it is, so the scene must keep pure
        // black off the canvas's edge.
        const bool edge = x == 0 || y == 0 || x == 399 || y == 299;
        // The window's border round the canvas is the editor's, not the
        // movie's: there the picture has what lies under it.
        if (edge && shown.pixel(x, y) == qRgb(0, 0, 0)) {
          differing += mine.pixel(x, y) != Background();
          continue;
        }
        differing += mine.pixel(x, y) != shown.pixel(x, y);
      }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(mine.pixel(0, 250), qRgb(255, 160, 0)) << "the square across the edge reaches it";
  }
}

TEST_F(Backup, shows_nothing_of_the_editor_and_holds_a_layers_last_frame_past_its_span) {
  // Taken before the editor's state is touched, as the reference for the second image.
  auto bare = MakeBackupImage(editor, 5, PictureFormat::Png, 85);
  ASSERT_TRUE(bare.ok());
  // Frame 5 current, its ellipse selected with its handles, the onion skin on.
  editor.SelectCell(0, 5);
  // The frame's list owns the object and the selection only points at it. The handles are rebuilt
  // after this assignment because it is made directly on the field.
  editor.m_pSelected = List(5).front().get();
  editor.RebuildHandles();
  editor.SetOnionSkin(true);
  editor.Redraw();
  auto busy = MakeBackupImage(editor, 5, PictureFormat::Png, 85);
  ASSERT_TRUE(busy.ok());
  EXPECT_TRUE(busy->bytes == bare->bytes) << "no handle, no onion skin";
  EXPECT_EQ(editor.m_pSelected, List(5).front().get()) << "the editor's state is left as it was";
  // Layer 2's square stays on stage after its span, as the movie shows it.
  EXPECT_EQ(Decoded(bare->bytes).pixel(365, 265), qRgb(0, 90, 90));
}

TEST_F(Backup, a_movie_larger_than_the_window_shows_whole) {
  editor.m_nMovieWidth = 1200, editor.m_nMovieHeight = 999;
  // The movie now reaches scene point (1400, 1199), so this square sits just inside its lower
  // right corner and is looked for at (1380 - 200, 1180 - 200) = (1180, 980).
  AddPath(1, 1, {TOOL_RECT, 1380, 1180, 15, 15, RGB(0, 0, 200), RGB(0, 0, 200)});
  Regenerate();
  auto image = MakeBackupImage(editor, 1, PictureFormat::Png, 85);
  ASSERT_TRUE(image.ok()) << image.error();
  const QImage mine = Decoded(image->bytes);
  EXPECT_EQ(mine.size(), QSize(1200, 999));
  EXPECT_EQ(mine.pixel(1180, 980), qRgb(0, 0, 200)) << "beyond the window's picture";
}

TEST_F(Backup, a_jpeg_is_as_large_as_the_movie_and_its_quality_the_users_setting) {
  auto png = MakeBackupImage(editor, 1, PictureFormat::Png, 85);
  ASSERT_TRUE(png.ok());
  const QImage exact = Decoded(png->bytes);
  // The size check in the loop compares with the previous round, so the qualities must stay in
  // ascending order; zero lets the first round pass.
  std::size_t previous = 0;
  for (int quality : {30, 85, 98}) {
    auto jpeg = MakeBackupImage(editor, 1, PictureFormat::Jpeg, quality);
    ASSERT_TRUE(jpeg.ok()) << jpeg.error();
    // FF D8 is the marker that opens a JPEG stream.
    EXPECT_EQ(jpeg->bytes[0], 0xFF);
    EXPECT_EQ(jpeg->bytes[1], 0xD8);
    const QImage near = Decoded(jpeg->bytes);
    ASSERT_EQ(near.size(), QSize(400, 300));
    double error = 0;
    // The mean difference of the green channel, which weighs most in brightness, stands for the
    // loss. A limit of 3 allows a sum of 360,000 over the 120,000 pixels.
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) error += std::abs(qGreen(near.pixel(x, y)) - qGreen(exact.pixel(x, y)));
    EXPECT_LT(error / (400 * 300), quality == 30 ? 6 : 3) << quality;
    EXPECT_GT(jpeg->bytes.size(), previous) << "a higher quality takes more bytes";
    previous = jpeg->bytes.size();
    std::printf("[ figures  ] backup 400 x 300: PNG %zu bytes, JPEG at quality %d %zu bytes\n", png->bytes.size(),
                quality, jpeg->bytes.size());
  }
  // The file written takes the user's setting.
  ZoltSettings low;
  low.jpegQuality = 20;
  TestHost other;
  CZoltView plain{ViewServices{window, other.dialogs, other.shell}};
  CZoltView coarse{ViewServices{window, other.dialogs, other.shell}, low};
  // The export call takes no quality, so the view's settings must supply it; the file name's
  // ending picks JPEG.
  auto fine = ExportBackupImage(plain, (dir.path / "fine.jpg").string(), 1);
  auto rough = ExportBackupImage(coarse, (dir.path / "rough.jpg").string(), 1);
  ASSERT_TRUE(fine.ok() && rough.ok());
  EXPECT_TRUE(fine->bytes == MakeBackupImage(plain, 1, PictureFormat::Jpeg, ZoltSettings::kDefaultJpegQuality)->bytes);
  EXPECT_TRUE(rough->bytes == MakeBackupImage(coarse, 1, PictureFormat::Jpeg, 20)->bytes);
  // Without this the two checks above would also pass if the quality had no effect at all.
  EXPECT_FALSE(fine->bytes == rough->bytes);
}

TEST_F(Backup, a_name_of_no_picture_kind_a_movie_of_no_size_or_a_frame_off_the_timeline_fail_and_write_nothing) {
  const std::string gif = (dir.path / "b.gif").string(), png = (dir.path / "b.png").string();
  auto wrong = ExportBackupImage(editor, gif, 1);
  ASSERT_FALSE(wrong.ok());
  EXPECT_NE(wrong.error().find("is not named .png, .jpg or .jpeg"), std::string::npos) << wrong.error();
  // 500 is the first number past the timeline's last frame, 499.
  auto off = ExportBackupImage(editor, png, 500);
  ASSERT_FALSE(off.ok());
  EXPECT_NE(off.error().find("frame 500 is not on the timeline: choose one from 1 to 499"), std::string::npos);
  editor.m_nMovieWidth = 0;
  auto flat = ExportBackupImage(editor, png, 1);
  ASSERT_FALSE(flat.ok());
  EXPECT_NE(flat.error().find("the movie is 0 x 300 pixels"), std::string::npos) << flat.error();
  // The width is put back so that the missing folder is the only thing left to fail.
  editor.m_nMovieWidth = 400;
  auto nowhere = ExportBackupImage(editor, (dir.path / "no" / "b.png").string(), 1);
  ASSERT_FALSE(nowhere.ok());
  EXPECT_NE(nowhere.error().find("No such file or directory"), std::string::npos) << nowhere.error();
  // The listing does not descend, but a folder "no" made on the way would itself count, as would a
  // leftover b.gif or b.png.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1) << "only the picture used";
}

TEST_F(Backup, its_status_puts_the_size_after_the_name_also_when_the_name_holds_a_colon) {
  BackupImage image;
  image.width = 400, image.height = 300, image.frame = 2;
  // Only the number of bytes matters here: 2048 / 1024 gives the 2.0 KB.
  image.bytes.assign(2048, 0);
  EXPECT_EQ(BackupStatus(editor, "/tmp/sale: now.png", image),
            "Exported sale: now.png: 400 x 300 pixels, 2.0 KB, frame 2");
}

TEST_F(Backup, the_command_offers_the_end_frame_asks_for_the_file_and_says_what_it_wrote) {
  // The end frame is what the dialog must offer, and exporting that same frame is what adds "(the
  // end frame)" to the status.
  editor.m_nPlays = 2, editor.m_nEndFrame = 5;
  const std::string path = (dir.path / "banner.jpeg").string();
  host.dialogs.numbers.push_back(std::nullopt);  // cancelled: nothing more is asked
  OnExportBackup(editor);
  ASSERT_EQ(host.dialogs.numbersAsked.size(), 1u);
  EXPECT_EQ(host.dialogs.numbersAsked[0].value, 5);
  EXPECT_EQ(host.dialogs.numbersAsked[0].lo, 1);
  EXPECT_EQ(host.dialogs.numbersAsked[0].hi, 499);
  EXPECT_TRUE(host.dialogs.fileRequests.empty());
  host.dialogs.numbers.push_back(5);
  // The answer ends in .jpeg although the name offered is a .png, so the user's choice must win
  // over the suggestion.
  host.dialogs.files.push_back(path);
  OnExportBackup(editor);
  // One request in total, since the cancelled run made none.
  ASSERT_EQ(host.dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(host.dialogs.fileRequests[0].initialName, "1-backup.png");
  EXPECT_EQ(host.dialogs.fileRequests[0].filterPattern, "*.png *.jpg *.jpeg");
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(QImage(QString::fromStdString(path)).size(), QSize(400, 300));
  const std::string status = host.dialogs.statuses.back();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // byte count is left out because it depends on the encoder.
  EXPECT_EQ(status.rfind("Exported banner.jpeg: 400 x 300 pixels, ", 0), 0u) << status;
  EXPECT_NE(status.find(" KB, frame 5 (the end frame)"), std::string::npos) << status;
  EXPECT_TRUE(host.dialogs.warnings.empty());
  // Another frame, and a place it cannot go.
  host.dialogs.numbers.push_back(2);
  // Frame 2 is valid, so the folder that does not exist is what fails, and the command must report
  // it as a warning.
  host.dialogs.files.push_back((dir.path / "none" / "b.png").string());
  OnExportBackup(editor);
  ASSERT_EQ(host.dialogs.warnings.size(), 1u);
  EXPECT_NE(host.dialogs.warnings[0].find("Could not export the backup image to"), std::string::npos);
}

}  // namespace
