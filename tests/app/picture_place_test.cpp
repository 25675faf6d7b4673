// The picture tool in the real window: a JPEG or a PNG with transparency is
// placed where the work area is pressed; a file the movie could not hold,
// one that is not what its name says, or one that cannot be read is
// refused, named with the reason in the status bar, and nothing is placed.
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

#include "scene/imageobject.h"
#include "scene/limits.h"
#include "tests/app/window_gesture_fixture.h"
#include "tests/support/alphapicture.h"

namespace {

// Write puts chosen bytes under a chosen name, Place feeds that path to the scripted file dialog
// and presses the canvas, and Pictures tells whether an image object came of it.
class PicturePlacing : public WindowGestures {
 protected:
  QTemporaryDir dir;

  // Only builds the path and creates nothing, which is what the missing file case needs.
  std::string Path(const char* name) { return dir.filePath(name).toStdString(); }
  // The file is closed when f goes out of scope, so the bytes are on disk before the path is used.
  // A short write fails the test but still returns the path.
  std::string Write(const char* name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    return f.fileName().toStdString();
  }
  // Encodes in memory, so a test can cut, damage or misname the bytes before they reach a file.
  static QByteArray Encoded(const QImage& image, const char* format) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return buffer.data();
  }
  // Chooses path in the picture tool's dialog and presses the work area.
  void Place(const std::string& path, QPoint at = {300, 300}) {
    // Assigned, not appended, so a path left over from an earlier press cannot be taken instead.
    // The picture tool must already be chosen.
    dialogs().files = {path};
    Click(at);
  }
  int Pictures() {
    int n = 0;
    for (CSceneObject* o : Content(1)) n += o->m_type == OT_IMAGE;
    return n;
  }
};

TEST_F(PicturePlacing, a_png_with_transparency_is_placed_and_drawn_with_its_alpha) {
  const COLORREF under = RGB(255, 0, 0);
  // Line and fill share one colour, so the pixels under the picture are the same red wherever they
  // are sampled.
  view().m_crFillColor = view().m_crLineColor = under;
  UseTool(TOOL_RECT);
  Drag({260, 260}, {420, 360});
  UseTool(TOOL_IMAGE);
  // The capitals in the extension check that its case does not matter.
  const std::string png = Write("logo.PNG", Encoded(alphapicture::Image(), "PNG"));
  Place(png, {300, 280});
  ASSERT_EQ(Pictures(), 1) << (dialogs().statuses.empty() ? "" : dialogs().statuses.back());
  ASSERT_EQ(dialogs().fileRequests.size(), 1u);
  EXPECT_NE(dialogs().fileRequests[0].filterPattern.find("*.png"), std::string::npos);
  auto* picture = static_cast<CImageObject*>(Content(1).back());
  EXPECT_EQ(picture->m_strFile, png);
  EXPECT_EQ(picture->m_nWidth, alphapicture::kWidth);
  view().Redraw();
  const QImage shown = Shown();
  // The three samples lie 10, 30 and 50 pixels right of the press, in the opaque, half and clear
  // bands, and all inside the red rectangle.
  EXPECT_EQ(shown.pixel(310, 300), alphapicture::kOpaque);
  const QRgb half = shown.pixel(330, 300), clear = shown.pixel(350, 300);
  const QRgb halfWanted = alphapicture::HalfBlackOver(Colour(under));
  // Blending may round differently by a step or two. Green needs no such room, as neither red nor
  // black has any.
  EXPECT_LE(std::abs(qRed(half) - qRed(halfWanted)), 2) << std::hex << half;
  EXPECT_EQ(qGreen(half), 0);
  EXPECT_EQ(clear, Colour(under)) << "the clear band shows the shape under it";
}

TEST_F(PicturePlacing, files_the_movie_could_not_hold_are_refused_naming_the_file_and_why) {
  const QByteArray png = Encoded(alphapicture::Image(), "PNG");
  // JPEG has no alpha channel, so the picture is made opaque first.
  const QByteArray jpeg = Encoded(alphapicture::Image().convertToFormat(QImage::Format_RGB32), "JPG");
  // Signature and header stay whole, so the refusal must come from decoding. The 14 changed bytes
  // end just before the pixel chunk's 4-byte checksum.
  QByteArray damaged = png;
  // Inside the compressed pixels, before the end chunk's 12 bytes.
  for (qsizetype i = damaged.size() - 30; i < damaged.size() - 16; ++i) damaged[i] = char(damaged[i] ^ 0x5A);
  std::filesystem::create_directories(Path("folder.png"));
  // Each why is a part of the expected reason. The cut file keeps 16 bytes: the 8-byte signature
  // and the header chunk's length and type, but none of its fields. The wide one is a single pixel
  // over the limit.
  const struct {
    std::string path;
    const char* why;
  } refused[] = {
      {Write("jpeg-inside.png", jpeg), "its name says PNG but it holds a JPEG picture"},
      {Write("png-inside.jpg", png), "its name says JPEG but it holds a PNG picture"},
      {Write("noise.png", QByteArray("not a picture at all, only words")), "it is not a JPEG or PNG picture"},
      {Write("cut.png", png.left(16)), "its PNG header cannot be read"},
      {Write("damaged.png", damaged), "its PNG data cannot be decoded"},
      {Write("wide.png", Encoded(QImage(limits::kMaxPictureSide + 1, 1, QImage::Format_ARGB32), "PNG")),
       "larger than the 4096 x 4096"},
      {Path("missing.png"), "the file cannot be found"},
      {Path("folder.png"), "it is not a regular file"},
  };
  UseTool(TOOL_RECT);
  // Gives the frame something to lose, so a refusal that removed or replaced objects would show in
  // the count.
  Drag({260, 260}, {420, 360});
  const std::size_t before = Content(1).size();
  UseTool(TOOL_IMAGE);
  for (const auto& file : refused) {
    SCOPED_TRACE(file.path);
    // Emptied for each file, so an earlier refusal cannot pass for this one and exactly one
    // message is expected.
    dialogs().statuses.clear();
    dialogs().messages.clear();
    Place(file.path);
    EXPECT_EQ(Pictures(), 0);
    EXPECT_EQ(Content(1).size(), before) << "the shape stays";
    ASSERT_FALSE(dialogs().statuses.empty());
    const std::string& status = dialogs().statuses.back();
    EXPECT_NE(status.find(file.path), std::string::npos) << status;
    EXPECT_NE(status.find(file.why), std::string::npos) << status;
    EXPECT_EQ(dialogs().messages.size(), 1u);
  }
}

}  // namespace
