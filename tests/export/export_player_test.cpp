// The exported movie played in a real player looks like the editor's own
// picture of the same frames, and its button opens the click-through address.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include <QTemporaryDir>
#include <vector>

#include "tests/support/framecompare.h"
#include "tests/support/surface_editor.h"
#include "tests/support/swftools.h"
#include "tests/support/view_fixture.h"

namespace {

using namespace framecompare;

// An editor drawing on a real surface, its movie played in the player, and
// the two pictures of a frame side by side.
class PlayedScene : public SurfaceEditorTest {
 protected:
  swftools::Playback played;

  // Regenerates what follows every keyframe, then exports and plays.
  void Play(std::vector<int> frames, std::optional<swftools::Click> click = std::nullopt) {
    Regenerate();
    swftools::PlayJob job;
    job.swf = MovieBytes(editor, 9);
    ASSERT_FALSE(job.swf.empty());
    job.frames = std::move(frames);
    job.click = click;
    played = swftools::play(job);
  }
  // Both pictures side by side in the build folder, for a person to look at.
  static void Keep(const std::string& name, const QImage& mine, const QImage& theirs) {
    SaveSideBySide(mine, theirs, QString::fromStdString(std::string(ZOLT_TEST_OUTPUT_DIR "/") + name + ".png"));
  }
  // At most kMaxDifferingShare of the pixels inside the editor's canvas
  // frame differ.
  static void ExpectAlike(const QImage& mine, const QImage& theirs) {
    int differing = 0;
    EXPECT_LE(DifferingShare(mine, theirs, &differing), kMaxDifferingShare) << differing << " pixels differ";
  }
  // Each colour shows in both pictures, over at least minCount pixels, its
  // centre within kMaxCentreShift; the largest shift.
  static double ExpectCentresAlike(const QImage& mine, const QImage& theirs, const std::vector<QRgb>& colours,
                                   int minCount) {
    double worst = 0;
    for (QRgb color : colours) {
      Centre a = CentreOf(mine, color), b = CentreOf(theirs, color);
      EXPECT_GT(a.count, minCount) << std::hex << color;
      EXPECT_GT(b.count, minCount) << std::hex << color;
      const double shift = std::hypot(a.x - b.x, a.y - b.y);
      worst = std::max(worst, shift);
      EXPECT_LE(shift, kMaxCentreShift) << std::hex << color << std::dec << ": editor (" << a.x << ", " << a.y
                                        << ") player (" << b.x << ", " << b.y << ")";
    }
    return worst;
  }
};

TEST_F(PlayedScene, played_frames_match_the_editors_frames_and_a_press_opens_the_address) {
  // layer 0: a still rectangle, span 1..11
  Keys(0, 11, {1});
  AddPath(1, 0, {TOOL_RECT, 300, 300, 40, 25, RGB(255, 0, 0), RGB(255, 0, 0)});
  // layer 1: an ellipse moving right and turning, keyframes 1 and 11, tween on
  Keys(1, 11, {1, 11}, true);
  AddPath(1, 1, {TOOL_ELLIPSE, 260, 420, 40, 25, RGB(0, 0, 255), RGB(0, 0, 255)});
  AddPath(11, 1, {TOOL_ELLIPSE, 500, 300, 40, 25, RGB(0, 0, 255), RGB(0, 0, 255), 1.2f});
  editor.m_strURL = "https://click.example.net/landing";
  Play({1, 6, 11}, swftools::Click{10, 10, 11});

  for (int frame : {1, 6, 11}) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    QImage mine = EditorFrame(frame);
    const QImage& theirs = played.frame(frame);
    ASSERT_EQ(theirs.size(), mine.size());
    Keep("export_vs_player_frame" + std::to_string(frame), mine, theirs);
    ExpectAlike(mine, theirs);
    ExpectCentresAlike(mine, theirs, {qRgb(255, 0, 0), qRgb(0, 0, 255)}, 100);
  }
  EXPECT_EQ(played.popups, (std::vector<std::string>{"https://click.example.net/landing"}));
}

// A PNG with transparency over a shape and the background, moved by a
// tween: its opaque band, its half-black band over the red and over the
// background, and the red seen through its clear band stand alike in both
// pictures, and the clear band's colour shows nowhere.
TEST_F(PlayedScene, a_png_with_transparency_shows_what_lies_under_it_as_in_the_editor) {
  QTemporaryDir dir;
  ASSERT_TRUE(AddPngOverShape(dir.filePath("logo.png")));
  Play({1, 2, 3});
  for (int frame : {1, 2, 3}) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    QImage mine = EditorFrame(frame);
    const QImage& theirs = played.frame(frame);
    ASSERT_EQ(theirs.size(), mine.size());
    Keep("png_vs_player_frame" + std::to_string(frame), mine, theirs);
    ExpectAlike(mine, theirs);
    const double worst = ExpectCentresAlike(mine, theirs, PngOverShapeColours(), 300);
    int differing = 0;
    const double share = DifferingShare(mine, theirs, &differing);
    std::printf("[ figures  ] png frame %d: %d pixels (%.2f%%) differ, colour centres within %.2f px\n", frame,
                differing, share * 100, worst);
    EXPECT_EQ(CentreOf(mine, qRgb(255, 0, 255)).count, 0);
    EXPECT_EQ(CentreOf(theirs, qRgb(255, 0, 255)).count, 0);
  }
}

// Gradients. The player keeps a gradient's stop positions in 255ths of its
// radius or length (here about 2 pixels), so a band's edge may land a pixel
// away and the colours there differ by up to a few dozen. Inside each path,
// away from its anti-aliased edge, at least 98% of the pixels must agree
// within 24 per channel (measured: all of them; today's movie 0.1-5%), and
// every stop's colour must cover about the same area (within a factor of
// 1.2; measured within 7%) and lie about the same place (centres within 2
// pixels; measured 1.4 at most) in both pictures.
constexpr int kGradientTolerance = 24;
constexpr double kMinGradientAgreement = 0.98;
constexpr double kMaxStopAreaRatio = 1.2;
constexpr double kMaxStopShift = 2.0;

struct Region {
  std::vector<QPoint> pixels;  // canvas pixels inside the path, 2 pixels from its edge at least
};

Region Inside(const CPathObject& path, QPoint origin, QSize size) {
  Region r;
  auto in = [&](double x, double y) {
    return PointInPolygon(float(x), float(y), path.m_poly.data(), int(path.m_poly.size()));
  };
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) {
      const double wx = x + origin.x() + 0.5, wy = y + origin.y() + 0.5;
      bool all = true;
      for (int dy = -2; dy <= 2 && all; dy += 2)
        for (int dx = -2; dx <= 2 && all; dx += 2) all = in(wx + dx, wy + dy);
      if (all) r.pixels.emplace_back(x, y);
    }
  return r;
}

double Agreement(const QImage& a, const QImage& b, const Region& r, int tol) {
  int agree = 0;
  for (const QPoint& p : r.pixels) agree += Near(a.pixel(p), b.pixel(p), tol);
  return r.pixels.empty() ? 0 : double(agree) / double(r.pixels.size());
}

Centre CentreIn(const QImage& img, const Region& r, QRgb color) {
  Centre c;
  for (const QPoint& p : r.pixels)
    if (Near(img.pixel(p), color, kGradientTolerance)) c.x += p.x(), c.y += p.y(), ++c.count;
  if (c.count) c.x /= c.count, c.y /= c.count;
  return c;
}

// Eight user stops of eight colours, spread so that each shows as a band.
void SpreadStops(CPathObject& p, const float (&positions)[8]) {
  static const ARGB colours[8] = {0xFF00FFFF, 0xFFFF0000, 0xFFFFFF00, 0xFFFF8000,
                                  0xFF0000FF, 0xFF800080, 0xFFFFFFFF, 0xFF00C000};
  for (int i = 0; i < 8; ++i) p.m_positions[i + 1] = positions[i], p.m_colors[i + 1] = colours[i];
}

TEST_F(PlayedScene, radial_and_linear_gradients_on_moved_scaled_and_turned_paths_play_as_drawn) {
  // Keyframe 1: a radial gradient, shown again in the generated frame 2;
  // keyframe 3: a linear one. Both paths moved, turned and at half scale.
  Keys(0, 3, {1, 3});
  const COLORREF yellow = RGB(255, 255, 0), black = RGB(0, 0, 0);
  CPathObject* radial = AddPath(1, 0, {TOOL_ELLIPSE, 410, 350, 260, 200, yellow, black, 0.5f, 0.5f});
  radial->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(440.0f, 330.0f));
  SpreadStops(*radial, {0.72f, 0.76f, 0.80f, 0.84f, 0.87f, 0.90f, 0.93f, 0.96f});
  CPathObject* linear = AddPath(3, 0, {TOOL_ELLIPSE, 390, 360, 260, 180, yellow, black, -0.4f, 0.5f});
  linear->ApplyGradientPreset(CPathObject::Gradient::Linear, FPoint(0, 0));
  linear->m_ptGradient = CPoint{-100, 0};
  SpreadStops(*linear, {0.45f, 0.48f, 0.51f, 0.54f, 0.57f, 0.60f, 0.63f, 0.66f});
  Play({1, 2, 3});

  const QPoint origin(editor.m_nCanvasX, editor.m_nCanvasY);
  const QSize size(editor.m_nMovieWidth, editor.m_nMovieHeight);
  for (int frame : {1, 2, 3}) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    QImage mine = EditorFrame(frame);
    const QImage& theirs = played.frame(frame);
    Keep("gradients_vs_player_frame" + std::to_string(frame), mine, theirs);
    const CPathObject& path = frame == 3 ? *linear : *radial;
    const Region region = Inside(path, origin, size);
    ASSERT_GT(region.pixels.size(), 20000u);
    EXPECT_GE(Agreement(mine, theirs, region, kGradientTolerance), kMinGradientAgreement);
    for (int i = 1; i <= 8; ++i) {
      const ARGB c = path.m_colors[i];
      const QRgb color = qRgb(int(c >> 16) & 0xFF, int(c >> 8) & 0xFF, int(c) & 0xFF);
      Centre a = CentreIn(mine, region, color), b = CentreIn(theirs, region, color);
      SCOPED_TRACE("stop " + std::to_string(i));
      ASSERT_GT(a.count, 50);
      EXPECT_GE(b.count, a.count / kMaxStopAreaRatio);
      EXPECT_LE(b.count, a.count * kMaxStopAreaRatio);
      EXPECT_LE(std::hypot(a.x - b.x, a.y - b.y), kMaxStopShift)
          << "editor (" << a.x << ", " << a.y << ") player (" << b.x << ", " << b.y << ")";
    }
  }
}

// A morph's colours at its middle frame: the player blends fill and line
// from one keyframe's to the next's; the editor's in-between must show the
// same blend. The fill's centre pixel within 12 per channel of the halfway
// colour in both (measured: 1 apart; today's editor shows the start's red),
// and the canvas otherwise as in the first test.
TEST_F(PlayedScene, a_morph_changes_colour_in_the_editor_as_in_the_movie) {
  Keys(0, 11, {1, 11}, true);
  AddPath(1, 0, {TOOL_ELLIPSE, 330, 330, 60, 40, RGB(255, 0, 0), RGB(0, 0, 255)});
  AddPath(11, 0, {TOOL_ELLIPSE, 470, 360, 100, 50, RGB(0, 0, 255), RGB(255, 0, 0)});
  Play({6});
  QImage mine = EditorFrame(6);
  const QImage& theirs = played.frame(6);
  Keep("morph_vs_player_frame6", mine, theirs);
  const QPoint centre(400 - editor.m_nCanvasX, 345 - editor.m_nCanvasY);
  for (const QImage* img : {static_cast<const QImage*>(&mine), &theirs})
    EXPECT_TRUE(Near(img->pixel(centre), qRgb(128, 0, 128), 12)) << std::hex << img->pixel(centre);
  ExpectAlike(mine, theirs);
}

// Rows of a picture holding ink of a colour, grouped into runs (a line of
// text each): their first rows.
std::vector<int> InkRuns(const QImage& img, QRgb color) {
  std::vector<int> starts;
  bool before = false;
  for (int y = 0; y < img.height(); ++y) {
    bool ink = false;
    for (int x = 0; x < img.width() && !ink; ++x) ink = Near(img.pixel(x, y), color, 100);
    if (ink && !before) starts.push_back(y);
    before = ink;
  }
  return starts;
}

// Texts of several lines, in three faces and sizes, one with an empty line,
// one broken by a bare line feed and a bare carriage return:
// each line lands where the editor draws it. Glyphs come from different
// fonts in the two renderers, so the tops of the inked rows are compared:
// the first within 6 pixels (measured 5 at most: the fonts' ascents differ),
// every later line's distance from the first within 3 (measured 1 at most;
// at size 20 a field that breaks twice at CR LF puts the second line 8
// pixels too low, and one on the player's own line height with the usual
// 2-pixel leading 32 too high).
TEST_F(PlayedScene, the_lines_of_a_text_land_where_the_editor_draws_them) {
  struct Row {
    const char* text;
    const char* face;
    float size, x, y;
    QRgb ink;
    std::size_t lines;  // inked ones
  };
  const Row rows[] = {
      {"Sale\r\nNow", "Liberation Sans", 20, 230, 220, qRgb(0, 0, 160), 2},
      {"Big\r\n\r\nDeal", "", 12, 390, 215, qRgb(160, 0, 0), 2},
      {"One\r\nTwo\r\nThree", "DejaVu Sans", 8, 500, 230, qRgb(0, 120, 0), 3},
      {"Bare\nfeeds\rtoo", "DejaVu Sans", 16, 260, 320, qRgb(255, 0, 255), 3},  // as a hand-edited file may have them
  };
  Keys(0, 1, {1});
  for (const Row& row : rows)
    AddText(1, 0, row.text, row.face, row.size, row.x, row.y, RGB(qRed(row.ink), qGreen(row.ink), qBlue(row.ink)));
  Play({1});
  QImage mine = EditorFrame(1);
  const QImage& theirs = played.frame(1);
  Keep("text_vs_player_frame1", mine, theirs);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    std::vector<int> a = InkRuns(mine.copy(1, 1, mine.width() - 2, mine.height() - 2), row.ink);
    std::vector<int> b = InkRuns(theirs.copy(1, 1, mine.width() - 2, mine.height() - 2), row.ink);
    ASSERT_EQ(a.size(), row.lines);
    ASSERT_EQ(b.size(), row.lines);
    EXPECT_LE(std::abs(a[0] - b[0]), 6) << a[0] << " vs " << b[0];
    std::printf("[ figures  ] %s: first line %d (editor) %d (player)", *row.face ? row.face : "default face", a[0], b[0]);
    for (std::size_t i = 1; i < a.size(); ++i) {
      EXPECT_LE(std::abs((a[i] - a[0]) - (b[i] - b[0])), 3)
          << "line " << i << ": editor " << a[i] - a[0] << ", player " << b[i] - b[0];
      std::printf(", line %zu at +%d / +%d", i, a[i] - a[0], b[i] - b[0]);
    }
    std::printf("\n");
  }
}

}  // namespace
