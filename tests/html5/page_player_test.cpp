// The exported banner page played in headless Chromium looks like the
// editor's own picture of the same frames, asks for nothing over the network,
// and a press opens the right address.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "html5/runtime.h"
#include "scene/pathobject.h"
#include "tests/html5/page_fixture.h"
#include "tests/support/framecompare.h"

namespace {

using namespace framecompare;

// A picture of four plain blocks written as a JPEG; with turned set, the
// file carries an Exif orientation tag that tells a viewer to show it turned
// a quarter clockwise.
std::string WriteBlocksJpeg(const QString& path, const std::array<QRgb, 4>& blocks, bool turned = false) {
  // Each block is 48 by 32 pixels, a multiple of the 16 pixels that JPEG's largest usual coding
  // unit spans, so no unit straddles two blocks and the colours do not bleed into each other.
  QImage img(96, 64, QImage::Format_RGB32);
  QPainter p(&img);
  // Block i goes to column i % 2 and row i / 2: blocks 0 and 1 fill the top row, and block 2
  // starts at (0, 32).
  for (int i = 0; i < 4; ++i) p.fillRect(48 * (i % 2), 32 * (i / 2), 48, 32, QColor(blocks[std::size_t(i)]));
  p.end();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(img.save(&buffer, "JPG", 95));
  QByteArray bytes = buffer.data();
  if (turned) {
    // APP1 "Exif", a little-endian TIFF header and one IFD entry:
    // Orientation (0x0112), SHORT, 1 value: 6.
    static const char kExif[] = "\xFF\xE1\x00\x22" "Exif\0\0" "II\x2A\0\x08\0\0\0" "\x01\0"
                                "\x12\x01\x03\0\x01\0\0\0\x06\0\0\0" "\0\0\0\0";
    // The segment goes in after the two bytes of the start-of-image marker, which must stay first
    // in the file. Its length field 0x0022 is 34: 2 for itself, 6 for the Exif name, 8 for the
    // TIFF header, 2 for the entry count, 12 for the entry and 4 for the next offset. The size is
    // passed because the bytes contain zeros, and the 1 taken off is the literal's own terminator.
    // The literal is split before "Exif" because E is a hex digit and would be read into \x22.
    bytes.insert(2, QByteArray(kExif, sizeof kExif - 1));
  }
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
  return path.toStdString();
}

// Compares pages with the editor in two ways at once: the share of differing pixels catches wrong
// areas, and the centre of each colour catches a shape that is drawn right but a little out of
// place. Drawing coordinates run 200 ahead of canvas pixels on both axes, so a shape at (300, 300)
// is looked for at pixel (100, 100).
class PagePlayer : public PageTest {
 protected:
  // A colour that a scene does not show in a frame must be left out of that frame's check, since a
  // colour with too few pixels fails it.
  struct FrameCheck {
    int frame;
    std::vector<QRgb> colours;  // each must show in both pictures, centred alike
    std::vector<QRgb> inks = {};  // text colours on the background, placed by their ink
  };

  // The share of differing pixels and the centre of each colour, as for the movie.
  void ExpectSamePicture(const std::string& scene, const FrameCheck& check, const QImage& mine,
                         const QImage& theirs) {
    const int frame = check.frame;
    // A fatal failure leaves only this function, so the other frames are still compared. Nothing
    // below makes sense for pictures of unequal size.
    ASSERT_EQ(theirs.size(), mine.size());
    // Saved before the comparisons, so that the pair is there to look at when they fail.
    SaveSideBySide(mine, theirs,
                   QString(ZOLT_TEST_OUTPUT_DIR "/html5_%1_frame%2.png").arg(QString::fromStdString(scene)).arg(frame));
    int differing = 0;
    const double share = DifferingShare(mine, theirs, &differing);
    EXPECT_LE(share, kMaxDifferingShare) << differing << " pixels differ";
    double worst = 0;
    // More than 30 pixels of the colour are required in both pictures, as a centre taken from a
    // few stray pixels, or none, says nothing. The ASSERTs return from the lambda alone, so one
    // absent colour does not keep the others from being checked.
    auto expectNear = [&](QRgb colour, const Centre& a, const Centre& b) {
      ASSERT_GT(a.count, 30) << std::hex << colour;
      ASSERT_GT(b.count, 30) << std::hex << colour;
      const double shift = std::hypot(a.x - b.x, a.y - b.y);
      worst = std::max(worst, shift);
      EXPECT_LE(shift, kMaxCentreShift) << std::hex << colour << std::dec << ": editor (" << a.x << ", " << a.y
                                        << ") page (" << b.x << ", " << b.y << ")";
    };
    for (QRgb colour : check.colours) expectNear(colour, CentreOf(mine, colour), CentreOf(theirs, colour));
    // A COLORREF keeps red in its lowest byte and a QRgb keeps blue there, so the channels are
    // moved over one by one.
    const QRgb background = qRgb(GetRValue(editor.m_crBackground), GetGValue(editor.m_crBackground),
                                 GetBValue(editor.m_crBackground));
    for (QRgb colour : check.inks)
      expectNear(colour, InkCentreOf(mine, colour, background), InkCentreOf(theirs, colour, background));
    // Printed on success too, which shows how near a scene comes to the limits.
    std::printf("[ figures  ] %s frame %d: %d pixels (%.2f%% of the canvas) differ, colour centres within %.2f px\n",
                scene.c_str(), frame, differing, share * 100, worst);
  }

  // Plays the page and compares each frame with the editor's.
  swftools::Playback ExpectFramesMatch(const std::string& scene, const std::vector<FrameCheck>& checks) {
    // All frames come from a single playing of the page. They must lie within the movie's length,
    // because the page loops: past the end, the frame shown no longer equals the frame asked for
    // and the check on played.shown fails.
    std::vector<int> frames;
    for (const FrameCheck& c : checks) frames.push_back(c.frame);
    swftools::Playback played = swftools::play(Job(frames));
    // Empty lists mean that the page fetched nothing and left nothing on the console. PageHarness
    // below shows that requests does get filled when a page asks for something.
    EXPECT_EQ(played.requests, std::vector<std::string>{});
    EXPECT_EQ(played.console, std::vector<std::string>{});
    for (const FrameCheck& check : checks) {
      SCOPED_TRACE(scene + ", frame " + std::to_string(check.frame));
      EXPECT_EQ(played.shown.at(check.frame), check.frame);
      ExpectSamePicture(scene, check, EditorFrame(check.frame), played.frame(check.frame));
    }
    return played;
  }
  // For scenes in which the same colours are visible in every frame compared.
  swftools::Playback ExpectFramesMatch(const std::string& scene, const std::vector<int>& frames, const std::vector<QRgb>& colours) {
    std::vector<FrameCheck> checks;
    for (int f : frames) checks.push_back({f, colours});
    return ExpectFramesMatch(scene, checks);
  }
};

// Each gradient is given a point away from the middle of its shape, such as (290, 310) in an
// ellipse at (300, 300), and each shape is turned. A page that put the gradient at the shape's
// middle, or left it unturned, would shift the colours.
TEST_F(PagePlayer, gradients_on_moved_turned_and_scaled_paths_match_the_editor) {
  Keys(0, 1, {1});
  auto* radial = AddPath(1, 0, {TOOL_ELLIPSE, 300, 300, 70, 50, RGB(0, 0, 0), RGB(0, 0, 255), 0.5f, 1.3f});
  radial->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(290.0f, 310.0f));
  auto* linear = AddPath(1, 0, {TOOL_RECT, 490, 390, 60, 45, RGB(0, 0, 0), RGB(255, 0, 0), -0.4f, 0.8f});
  linear->ApplyGradientPreset(CPathObject::Gradient::Linear, FPoint(480.0f, 385.0f));
  auto* turned = AddPath(1, 0, {TOOL_OVAL, 300, 420, 50, 30, RGB(0, 0, 0), RGB(0, 128, 0), 2.2f, 1.0f});
  turned->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(330.0f, 430.0f));
  Regenerate();
  ExpectFramesMatch("gradients", {1}, {qRgb(0, 255, 255), qRgb(50, 250, 55)});
}

// The editor's frames generated from a keyframe keep its gradients: exact
// copies, the copies of a tween that moves, turns and scales, and the
// in-betweens of a morph, whose gradients blend. The page shows the same.
TEST_F(PagePlayer, gradients_in_frames_generated_from_their_keyframes_match_the_editor) {
  // Layer 0 has one keyframe and gives the exact copies, layer 1 tweens a rectangle into a
  // rectangle, and layer 2 morphs an ellipse into a rectangle. Regenerate has to follow all of
  // these calls, since it builds frames 2 to 4 from the keyframes.
  Keys(0, 5, {1});
  auto* still = AddPath(1, 0, {TOOL_ELLIPSE, 290, 290, 70, 50, RGB(0, 0, 0), RGB(0, 0, 255), 0.4f, 1.1f});
  still->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(280.0f, 300.0f));
  Keys(1, 5, {1, 5}, true);
  for (auto [frame, x, angle, scale] : {std::tuple{1, 470.0f, -0.3f, 0.8f}, {5, 520.0f, 0.5f, 1.2f}}) {
    auto* moving = AddPath(frame, 1, {TOOL_RECT, x, 300, 50, 35, RGB(0, 0, 0), RGB(255, 0, 0), angle, scale});
    moving->ApplyGradientPreset(CPathObject::Gradient::Linear, FPoint(x - 10, 295.0f));
  }
  Keys(2, 5, {1, 5}, true);
  auto* from = AddPath(1, 2, {TOOL_ELLIPSE, 330, 420, 60, 40, RGB(0, 0, 0), RGB(0, 128, 0)});
  from->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(245.0f, 420.0f));  // its rings cross it
  auto* to = AddPath(5, 2, {TOOL_RECT, 480, 430, 45, 40, RGB(0, 0, 0), RGB(0, 128, 0), 0.3f, 1.0f});
  to->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(490.0f, 425.0f));
  // Both ends use the same preset. With the colours of one end reversed, the in-betweens have
  // something to blend, so a morph that merely copied its first gradient would look different.
  std::reverse(std::begin(to->m_colors), std::end(to->m_colors));
  Regenerate();
  // Checked on the editor's own objects, because a gradient lost in generation would be missing
  // from the editor's picture and the page alike, and comparing the two might not tell. The cast
  // holds as this scene contains paths only.
  for (int f = 2; f <= 4; ++f)
    for (const auto& o : List(f)) {
      SCOPED_TRACE(f);
      EXPECT_NE(static_cast<const CPathObject&>(*o).m_nStops, 0) << "a generated copy lost its gradient";
    }
  ExpectFramesMatch("generated_gradients", {1, 2, 3, 4, 5}, {qRgb(0, 255, 255), qRgb(50, 250, 55)});
}

// The still rectangle on layer 0 must not be touched by the tween on layer 1. Frames 4 and 6 lie
// at 3/10 and 5/10 of the way from keyframe 1 to keyframe 11, so they test values that are stored
// in neither keyframe.
TEST_F(PagePlayer, tweens_that_move_turn_and_scale_match_the_editor) {
  Keys(0, 11, {1});
  AddPath(1, 0, {TOOL_RECT, 300, 300, 40, 25, RGB(255, 0, 0), RGB(255, 0, 0)});
  Keys(1, 11, {1, 11}, true);
  AddPath(1, 1, {TOOL_ELLIPSE, 260, 420, 40, 25, RGB(0, 0, 255), RGB(0, 0, 255)});
  AddPath(11, 1, {TOOL_ELLIPSE, 500, 300, 40, 25, RGB(0, 0, 255), RGB(0, 0, 255), 1.2f, 1.6f});
  Regenerate();
  ExpectFramesMatch("tween", {1, 4, 6, 11}, {qRgb(255, 0, 0), qRgb(0, 0, 255)});
}

// With keyframes 1 and 9, frame f lies at t = (f - 1) / 8. Frame 3 has t = 0.25, so red is 255 *
// 0.75 = 191.25, rounded to 191, and blue is 63.75, rounded to 64.
TEST_F(PagePlayer, morphs_interpolate_outline_and_colours_like_the_editor) {
  Keys(0, 9, {1, 9}, true);
  AddPath(1, 0, {TOOL_ELLIPSE, 300, 330, 60, 40, RGB(255, 0, 0), RGB(255, 0, 0)});
  AddPath(9, 0, {TOOL_RECT, 470, 380, 40, 70, RGB(0, 0, 255), RGB(0, 0, 255), 0.6f, 1.2f});
  Regenerate();
  swftools::Playback played = ExpectFramesMatch("morph", {{1, {qRgb(255, 0, 0)}},
                                                          {3, {qRgb(191, 0, 64)}},
                                                          {5, {qRgb(128, 0, 128)}},
                                                          {7, {qRgb(64, 0, 191)}},
                                                          {9, {qRgb(0, 0, 255)}}});
  // At t = 0.5 the fill is half-way from red to blue.
  const QRgb centre = played.frame(5).pixel((300 + 470) / 2 - 200, (330 + 380) / 2 - 200);
  // The pixel is the midpoint of the two shapes' positions less 200 on each axis, (185, 155). Half
  // of 255 is 127.5, which may go to either neighbour, hence the tolerance of 1. Green is 0 at
  // both ends and so must be exact.
  EXPECT_NEAR(qRed(centre), 128, 1);
  EXPECT_EQ(qGreen(centre), 0);
  EXPECT_NEAR(qBlue(centre), 128, 1);
}

// Between the keyframes two texts move and grow while the third stays as it is. Frame 3 lies in
// the middle and tests text of a size and place that no keyframe holds.
TEST_F(PagePlayer, texts_of_one_and_two_lines_stand_where_the_editor_draws_them) {
  Keys(0, 5, {1, 5}, true);
  AddText(1, 0, "Banner sale", "Arial", 18, 220, 215, RGB(255, 0, 0));
  AddText(1, 0, "Two\r\nlines", "", 12, 240, 300, RGB(0, 0, 255));
  AddText(1, 0, "MS face", "MS Sans Serif", 10, 430, 420, RGB(0, 160, 0));
  AddText(5, 0, "Banner sale", "Arial", 24, 260, 230, RGB(255, 0, 0));
  AddText(5, 0, "Two\r\nlines", "", 12, 300, 320, RGB(0, 0, 255));
  AddText(5, 0, "MS face", "MS Sans Serif", 10, 430, 420, RGB(0, 160, 0));
  Regenerate();
  // Smoothed letter edges mix the text colour with the background, so few pixels may have the pure
  // colour. The texts are therefore passed as inks, and the list of plain colours stays empty.
  const std::vector<QRgb> inks{qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 160, 0)};
  ExpectFramesMatch("texts", {{1, {}, inks}, {3, {}, inks}, {5, {}, inks}});
}

TEST_F(PagePlayer, pictures_turned_and_scaled_about_their_corner_match_the_editor) {
  QTemporaryDir dir;
  // The eight blocks of the two pictures all differ in colour, so each has a centre of its own.
  // Were the orientation tag obeyed, the blocks of the tagged picture would change corners and
  // their centres would move.
  const std::array<QRgb, 4> blocks{qRgb(255, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
  const std::array<QRgb, 4> others{qRgb(0, 255, 255), qRgb(255, 0, 255), qRgb(0, 0, 0), qRgb(255, 128, 0)};
  const std::string plain = WriteBlocksJpeg(dir.filePath("blocks.jpg"), blocks);
  // The editor shows a picture's samples as they are stored, whatever the
  // file's orientation tag says; so must the page.
  const std::string tagged = WriteBlocksJpeg(dir.filePath("tagged.jpg"), others, true);
  Keys(0, 5, {1, 5}, true);
  AddPicture(1, 0, plain, 250, 230, 0.3f, 1.5f);
  AddPicture(1, 0, tagged, 450, 380, 0, 0.75f);
  AddPicture(5, 0, plain, 330, 260, -0.2f, 1.0f);
  AddPicture(5, 0, tagged, 450, 380, 0, 0.75f);
  Regenerate();
  std::vector<QRgb> colours(blocks.begin(), blocks.end());
  colours.insert(colours.end(), others.begin(), others.end());
  ExpectFramesMatch("pictures", {1, 3, 5}, colours);
}

// A PNG with transparency over a shape and the background, moved by a
// tween: the page blends it as the editor does, and its clear band's
// colour shows nowhere.
TEST_F(PagePlayer, a_png_with_transparency_shows_what_lies_under_it_as_in_the_editor) {
  QTemporaryDir dir;
  ASSERT_TRUE(AddPngOverShape(dir.filePath("logo.png")));
  Regenerate();
  const swftools::Playback played = ExpectFramesMatch("png", {1, 2, 3}, PngOverShapeColours());
  for (int frame : {1, 2, 3}) {
    EXPECT_EQ(CentreOf(EditorFrame(frame), qRgb(255, 0, 255)).count, 0);
    EXPECT_EQ(CentreOf(played.frame(frame), qRgb(255, 0, 255)).count, 0);
  }
}

// Were two layers swapped, the overlap would take the other colour, which changes the pixels and
// pulls both colours' centres.
TEST_F(PagePlayer, all_four_layers_stack_as_in_the_editor) {
  const COLORREF colours[4] = {RGB(255, 0, 0), RGB(0, 200, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
  for (int layer = 0; layer < 4; ++layer) {
    // Layers 1 and 3 are tweened, while 0 and 2 are not, so frame 3 mixes generated in-betweens
    // with plain copies.
    Keys(layer, 6, {1, 6}, layer % 2 == 1);
    // Each shape overlaps the one below by about a third.
    const float x = 290 + 70 * layer, y = 290 + 40 * layer;
    const int tool = layer == 2 ? TOOL_RECT : TOOL_ELLIPSE;
    AddPath(1, layer, {tool, x, y, 60, 40, colours[layer], colours[layer], 0.1f * layer, 1});
    AddPath(6, layer, {tool, x + 20, y - 15, 60, 40, colours[layer], colours[layer], 0.3f, 1.1f});
  }
  Regenerate();
  ExpectFramesMatch("layers", {1, 3, 6}, {qRgb(255, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)});
}

TEST_F(PagePlayer, a_layers_items_stay_on_stage_after_its_span_as_in_the_movie) {
  Keys(0, 3, {1});
  AddPath(1, 0, {TOOL_RECT, 300, 300, 40, 25, RGB(255, 0, 0), RGB(255, 0, 0)});
  Keys(1, 6, {1});
  AddPath(1, 1, {TOOL_ELLIPSE, 480, 400, 40, 25, RGB(0, 0, 255), RGB(0, 0, 255)});
  Regenerate();
  // Played directly instead of through ExpectFramesMatch, because page and editor are meant to
  // differ in frame 5: the span of layer 0 ends at frame 3 and that of layer 1 at frame 6.
  swftools::Playback played = swftools::play(Job({3, 5}));
  for (int f : {3, 5}) {
    SCOPED_TRACE(f);
    // Pixel (100, 100) is the middle of the rectangle at (300, 300), and (280, 200) is that of the
    // ellipse at (480, 400).
    EXPECT_EQ(played.frame(f).pixel(100, 100), qRgb(255, 0, 0));
    EXPECT_EQ(played.frame(f).pixel(280, 200), qRgb(0, 0, 255));
  }
  // The editor shows nothing of layer 0 after frame 3.
  EXPECT_EQ(EditorFrame(5).pixel(100, 100), qRgb(255, 255, 255));
}

TEST_F(PagePlayer, a_path_as_large_as_any_drawing_holds_is_drawn_within_the_editors_point_budget) {
  // 1000 segments whose control points lie anywhere within the 100000
  // pixels a drawing allows, as a random walk of the editor might leave them.
  auto star = std::make_unique<CPathObject>();
  star->m_nDepth = 1, star->m_x = 400, star->m_y = 350;
  star->m_crFill = RGB(255, 0, 0), star->m_crLine = RGB(0, 0, 255);
  FPointArray points;
  std::uint32_t seed = 20240101;
  auto far = [&] {
    seed = seed * 1664525u + 1013904223u;
    return float(int(seed >> 8) % 200001 - 100000);
  };
  for (int k = 0; k < 3000; ++k) points.push_back(FPoint(far(), far()));
  star->SetControlPoints(std::move(points));
  EXPECT_LE(star->m_poly.size(), 2u * 8192u);
  InsertByDepth(editor.m_frameLists[1], std::move(star));
  Regenerate();
  swftools::Playback played = swftools::play(Job({1}));
  EXPECT_EQ(played.console, std::vector<std::string>{});
  EXPECT_EQ(played.shown.at(1), 1);
  const QImage mine = EditorFrame(1), theirs = played.frame(1);
  SaveSideBySide(mine, theirs, ZOLT_TEST_OUTPUT_DIR "/html5_star_frame1.png");
  int differing = 0;
  EXPECT_LE(DifferingShare(mine, theirs, &differing), kMaxDifferingShare) << differing << " pixels differ";
}

TEST_F(PagePlayer, random_drawings_within_every_range_play_their_keyframes_and_in_betweens) {
  // Paths of up to 300 segments anywhere within the ranges a file may hold,
  // tweened from keyframe 1 to keyframe 4 (a morph where the counts agree).
  std::uint32_t seed = 77;
  auto next = [&](int n) {
    seed = seed * 1664525u + 1013904223u;
    return int((seed >> 8) % std::uint32_t(n));
  };
  for (int drawing = 0; drawing < 6; ++drawing) {
    SCOPED_TRACE("drawing " + std::to_string(drawing));
    for (auto& list : editor.m_frameLists) list.clear();
    Keys(0, 4, {1, 4});
    for (int f = 1; f < 4; ++f) editor.GetCell(0, f).m_bTween = 1;
    const int segments = 1 + next(300);
    for (int k : {1, 4}) {
      auto p = std::make_unique<CPathObject>();
      p->m_nDepth = 1, p->m_x = float(200 + next(400)), p->m_y = float(200 + next(300));
      p->m_fScale = next(2) ? 1.0f : 0.01f + float(next(10000)) / 100.0f;
      p->m_crFill = RGB(255, 0, 0), p->m_crLine = RGB(0, 0, 255);
      FPointArray points;
      for (int i = 0; i < 3 * segments; ++i)
        points.push_back(FPoint(float(next(200001) - 100000), float(next(200001) - 100000)));
      p->SetControlPoints(std::move(points));
      p->UpdateTransform();
      p->RebuildOutline();
      InsertByDepth(editor.m_frameLists[std::size_t(k)], std::move(p));
    }
    Regenerate();
    swftools::Playback played = swftools::play(Job({1, 2, 4}));
    EXPECT_EQ(played.console, std::vector<std::string>{});
    for (int f : {1, 2, 4}) { EXPECT_EQ(played.shown.at(f), f); }
  }
}

TEST_F(PagePlayer, the_page_runs_its_runtime_by_its_digest_and_no_script_put_into_it) {
  Keys(0, 1, {1});
  AddPath(1, 0, {TOOL_RECT, 300, 300, 40, 25, RGB(255, 0, 0), RGB(255, 0, 0)});
  Regenerate();
  std::string page = Page();
  const QByteArray digest =
      QCryptographicHash::hash(QByteArray::fromStdString(std::string(html5::BannerRuntime())), QCryptographicHash::Sha256)
          .toBase64();
  EXPECT_NE(page.find("script-src 'sha256-" + digest.toStdString() + "'"), std::string::npos);
  EXPECT_EQ(page.find("unsafe-inline'; style"), std::string::npos) << "no inline script but the runtime";
  // A script that got into the page (past the escaping) is not run.
  page.insert(page.find("<script>"), "<script>console.error('injected ran');</script>\n");
  swftools::Playback played = swftools::play(Job({1}, page));
  EXPECT_EQ(played.shown.at(1), 1) << "the runtime ran";
  EXPECT_EQ(played.frame(1).pixel(100, 100), qRgb(255, 0, 0));
  for (const std::string& line : played.console) EXPECT_EQ(line.find("injected ran"), std::string::npos) << line;
}

// Four frames of a square stepping right, 40 pixels a frame.
class PageClock : public PagePlayer {
 protected:
  // The square is centred on x = 240, 280, 320 and 360 and reaches 15 to each side. Less the
  // offset of 200, its left edge stands at canvas column 25, 65, 105 and 145, so the column alone
  // tells which frame is shown.
  void SetUp() override {
    Keys(0, 4, {1, 2, 3, 4});
    for (int f = 1; f <= 4; ++f) AddPath(f, 0, {TOOL_RECT, float(240 + 40 * (f - 1)), 300, 15, 15, RGB(255, 0, 0)});
    Regenerate();
  }
  // The column of the square's left edge on row 100 (-1 when none).
  static int SquareAt(const QImage& img) {
    // Row 100 is y = 300 of the drawing, through the middle of the square. Only pure red counts,
    // so a blended edge pixel would be passed over.
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, 100) == qRgb(255, 0, 0)) return x;
    return -1;
  }
};

TEST_F(PageClock, frames_follow_the_clock_in_a_loop_and_a_late_frame_is_skipped_not_slowed) {
  // These numbers count intervals since the start and not movie frames. Number n should show movie
  // frame (n - 1) % 4 + 1, so 5 gives 1, 6 gives 2 and 9 gives 1 again.
  swftools::PageJob job = Job({1, 2, 5, 6, 9});
  // After frame 2 the browser comes back three intervals later.
  job.lag = swftools::PageJob::Lag{2, 3};
  swftools::Playback played = swftools::play(job);
  // Intervals 3 and 4 pass during the lag. A player that merely stepped on once per callback would
  // show frame 3 at interval 5, whereas one that reads the clock is back at frame 1.
  const std::map<int, int> shown{{1, 1}, {2, 2}, {5, 1}, {6, 2}, {9, 1}};
  EXPECT_EQ(played.shown, shown);
  for (auto [frame, movieFrame] : shown) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(SquareAt(played.frame(frame)), SquareAt(EditorFrame(movieFrame)));
  }
  // Ties one frame to a fixed column. The comparisons above would also hold if neither picture had
  // a square, as both would then give -1.
  EXPECT_EQ(SquareAt(played.frame(2)), 25 + 40);
}

TEST_F(PageClock, three_plays_show_the_end_frame_at_every_capture_after_the_third_pass_also_after_a_late_step) {
  // Passes of frames 1 to 4, the third up to frame 3: frames 1..4, 5..8,
  // then 9..11 of the clock, frame 3 showing from the 11th on.
  editor.m_nPlays = 3;
  editor.m_nEndFrame = 3;
  swftools::PageJob job = Job({1, 4, 5, 10, 11, 12, 13, 40});
  job.click = swftools::Click{120, 80, 40};
  swftools::Playback played = swftools::play(job);
  EXPECT_EQ(played.shown, (std::map<int, int>{{1, 1}, {4, 4}, {5, 1}, {10, 2}, {11, 3}, {12, 3}, {13, 3}, {40, 3}}));
  EXPECT_EQ(played.asking, (std::map<int, bool>{
                               {1, true}, {4, true}, {5, true}, {10, true}, {11, false}, {12, false}, {13, false}, {40, false}}))
      << "a banner that has stopped asks for no more frames";
  for (int f : {11, 13, 40}) EXPECT_EQ(SquareAt(played.frame(f)), SquareAt(EditorFrame(3))) << f;
  EXPECT_EQ(played.popups, std::vector<std::string>{editor.m_strURL}) << "a press still opens the movie's address";
  EXPECT_EQ(played.requests, std::vector<std::string>{});
  EXPECT_EQ(played.console, std::vector<std::string>{});

  // The browser comes back only after the end frame's time: the end shows,
  // and nothing after it.
  job = Job({1, 9, 15, 16, 30});
  job.lag = swftools::PageJob::Lag{9, 6};
  played = swftools::play(job);
  EXPECT_EQ(played.shown, (std::map<int, int>{{1, 1}, {9, 1}, {15, 3}, {16, 3}, {30, 3}}));
  EXPECT_FALSE(played.asking.at(15));
  // Played once, the last frame is the end: it stays from the fourth on.
  editor.m_nPlays = 1;
  editor.m_nEndFrame = 0;
  played = swftools::play(Job({3, 4, 5, 9}));
  EXPECT_EQ(played.shown, (std::map<int, int>{{3, 3}, {4, 4}, {5, 4}, {9, 4}}));
}

TEST_F(PageClock, a_movie_of_rate_zero_plays_at_twelve_frames_a_second) {
  // Has to be set before Job, which exports the page and works out the playing rate from the
  // editor as it then stands.
  editor.m_nRate = 0;
  swftools::PageJob job = Job({1, 2, 3});
  ASSERT_EQ(job.rate, 12);
  swftools::Playback played = swftools::play(job);
  EXPECT_EQ(played.shown, (std::map<int, int>{{1, 1}, {2, 2}, {3, 3}}));
  EXPECT_EQ(played.console, std::vector<std::string>{});
}

// Guards the other tests against passing for nothing: they expect an empty list of requests, which
// a harness that noticed none would also give. The page claims frame 7 while frame 1 is asked for,
// so the 7 can only come from the page itself.
TEST(PageHarness, sees_what_a_page_requests_and_what_it_says_it_shows) {
  swftools::PageJob job;
  job.html =
      "<!DOCTYPE html><canvas data-frame=\"7\"></canvas><img src=\"https://tracker.example/pixel.gif\">"
      "<script>requestAnimationFrame(function f() { requestAnimationFrame(f); });</script>";
  job.rate = 12, job.width = 20, job.height = 20;
  job.frames = {1};
  swftools::Playback played = swftools::play(job);
  EXPECT_EQ(played.requests, std::vector<std::string>{"https://tracker.example/pixel.gif"});
  EXPECT_EQ(played.shown.at(1), 7);
}

class PagePress : public PagePlayer {
 protected:
  void SetUp() override {
    Keys(0, 2, {1});
    AddPath(1, 0, {TOOL_RECT, 300, 300, 40, 25});
    Regenerate();
    editor.m_strURL = "https://click.example.net/landing";
  }
  // What a press on the page opened, with query after the page's address
  // and hostScript run before the page's own.
  std::vector<std::string> Press(const std::string& query, const std::string& html = {},
                                 const std::string& hostScript = {}) {
    SCOPED_TRACE(query + " " + hostScript);
    swftools::PageJob job = Job({1}, html);
    job.query = query;
    job.hostScript = hostScript;
    job.click = swftools::Click{120, 80, 1};
    swftools::Playback played = swftools::play(job);
    EXPECT_EQ(played.windows, int(played.popups.size())) << "a window opened on nothing";
    EXPECT_EQ(played.requests, std::vector<std::string>{});
    return played.popups;
  }
  using Urls = std::vector<std::string>;
};

// The address in the query takes precedence over the movie's own. The third case also writes the
// name in other capitals and percent-encodes the value, where %3A stands for a colon and %3F for a
// question mark; the fourth puts another parameter first and uses plain http.
TEST_F(PagePress, a_press_opens_the_movies_address_or_the_clicktag_given_to_the_page) {
  EXPECT_EQ(Press(""), Urls{"https://click.example.net/landing"});
  EXPECT_EQ(Press("?clickTag=https://example.org/x"), Urls{"https://example.org/x"});
  EXPECT_EQ(Press("?clickTAG=https%3A%2F%2Fexample.org%2Fy%3Fa%3D1%26b%3D2"), Urls{"https://example.org/y?a=1&b=2"});
  EXPECT_EQ(Press("?other=1&clickTag=http://example.org/plain"), Urls{"http://example.org/plain"});
}

// A refused clickTag does not fall back to the movie's own address, which SetUp has made a valid
// one. The second query hides its scheme behind mixed case and an encoded colon, so the value must
// be judged after decoding. The last has no scheme, and a browser would lend it the page's own.
TEST_F(PagePress, a_clicktag_that_is_no_web_address_opens_nothing) {
  for (const char* query : {"?clickTag=javascript:alert(1)", "?clickTag=JavaScript%3Aalert(document.domain)",
                            "?clickTag=data:text/html,%3Cscript%3Ealert(1)%3C/script%3E",
                            "?clickTag=file:///etc/passwd", "?clickTag=//example.org/no-scheme"})
    EXPECT_EQ(Press(query), Urls{});
}

// The page as the package makes it for a network that declares the clickTag.
class PageClickTag : public PagePress {
 protected:
  std::string Declared() {
    std::vector<std::string> warnings;
    return html5::BannerPage(html5::BannerFromView(editor, warnings), "t", {.declareClickTag = true});
  }
  // The page with the declared address replaced, as an ad server fills in its own.
  std::string Replaced(const std::string& by) {
    std::string page = Declared();
    const std::string declared = "var clickTag = \"" + editor.m_strURL + "\";";
    page.replace(page.find(declared), declared.size(), "var clickTag = \"" + by + "\";");
    return page;
  }
};

TEST_F(PageClickTag, the_declaration_runs_by_its_digest_and_gives_the_movies_address) {
  const std::string page = Declared();
  std::vector<std::string> warnings;
  const std::string script = html5::ClickTagScript(html5::BannerFromView(editor, warnings));
  const QByteArray digest =
      QCryptographicHash::hash(QByteArray::fromStdString(script), QCryptographicHash::Sha256).toBase64();
  EXPECT_NE(page.find("'sha256-" + digest.toStdString() + "'"), std::string::npos);
  swftools::PageJob job = Job({1}, page);
  job.probe = "window.clickTag";
  swftools::Playback played = swftools::play(job);
  EXPECT_EQ(played.probed, editor.m_strURL) << "the policy let the declaration run";
  EXPECT_EQ(played.console, std::vector<std::string>{});
  EXPECT_EQ(played.requests, std::vector<std::string>{});
}

TEST_F(PageClickTag, a_press_opens_the_hosts_clicktag_then_the_querys_then_the_movies_address) {
  const std::string host = "https://adserver.example/click?c=1&adurl=https%3A%2F%2Flanding.example%2F";
  const std::string query = "?clickTag=https://example.org/q";
  // The host's address first, whichever way it was given.
  EXPECT_EQ(Press(query, Replaced(host)), Urls{host});
  EXPECT_EQ(Press(query, Page(), "window.clickTag = '" + host + "';"), Urls{host});
  // Else the query's, else the movie's.
  EXPECT_EQ(Press(query, Declared()), Urls{"https://example.org/q"});
  EXPECT_EQ(Press("", Declared()), Urls{"https://click.example.net/landing"});
  EXPECT_EQ(Press("", Page(), "window.clickTag = 'https://click.example.net/landing';"),
            Urls{"https://click.example.net/landing"});
}

TEST_F(PageClickTag, a_hosts_clicktag_that_is_no_web_address_opens_nothing) {
  for (const char* bad : {"javascript:alert(1)", "JavaScript:alert(document.domain)", "data:text/html,x"}) {
    EXPECT_EQ(Press("?clickTag=https://example.org/q", Replaced(bad)), Urls{}) << bad;
    EXPECT_EQ(Press("", Page(), std::string("window.clickTag = '") + bad + "';"), Urls{}) << bad;
  }
}

TEST_F(PagePress, a_movie_whose_address_is_no_web_address_opens_only_a_clicktag) {
  editor.m_strURL = "javascript:alert(1)";
  std::vector<std::string> warnings;
  // Exported here and not through Page(), which turns each warning into a failure; this movie is
  // expected to give exactly one.
  const std::string html = html5::BannerPage(html5::BannerFromView(editor, warnings), "t");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(Press("", html), Urls{});
  EXPECT_EQ(Press("?clickTag=https://example.org/x", html), Urls{"https://example.org/x"});
}

}  // namespace
