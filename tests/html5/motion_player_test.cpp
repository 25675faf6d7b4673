// Eased tweens and fades agree in the three pictures of a movie: the
// editor's in-betweens, the movie's placements (read back with the parser)
// and played frames, and the banner page played in Chromium. Positions are
// held against the curve solved here by plain halving, apart from the
// solvers under test.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdio>

#include "tests/html5/page_fixture.h"
#include "tests/support/framecompare.h"
#include "tests/support/swftools.h"
#include "tests/support/view_fixture.h"
#include "timeline/easing.h"

namespace {

using namespace framecompare;
using json = nlohmann::json;

// y of the curve where its x is t, by halving s 100 times.
double Reference(const EasingCurve& c, double t) {
  auto at = [](double a, double b, double s) { return 3 * (1 - s) * (1 - s) * s * a + 3 * (1 - s) * s * s * b + s * s * s; };
  double lo = 0, hi = 1;
  for (int i = 0; i < 100; ++i) (at(c.x1, c.x2, (lo + hi) / 2) < t ? lo : hi) = (lo + hi) / 2;
  return at(c.y1, c.y2, (lo + hi) / 2);
}

// The leftmost column showing the colour exactly, or -1.
int LeftEdge(const QImage& img, QRgb colour) {
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y)
      if (img.pixel(x, y) == colour) return x;
  return -1;
}

class MotionPlayer : public PageTest {};

constexpr int kFrom = 1, kTo = 13;           // the tween's keyframes
constexpr float kStartX = 300, kTravel = 100;  // window pixels; the stage starts at 200

TEST_F(MotionPlayer, eased_tweens_place_every_in_between_on_the_curve_in_the_editor_the_movie_and_the_page) {
  const struct {
    const char* name;
    Easing easing;
  } cases[] = {
      {"ease-in", {Easing::kEaseIn}},
      {"ease-out", {Easing::kEaseOut}},
      {"ease-in-out", {Easing::kEaseInOut}},
      {"custom, overshooting both ends", CustomEasing(0.3f, -0.4f, 0.7f, 1.5f)},
  };
  const QRgb red = qRgb(255, 0, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Keys(0, kTo, {kFrom, kTo}, true);
    editor.GetCell(0, kFrom).m_easing = c.easing;
    for (int f = 1; f < editor.m_nFrameCount; ++f) List(f).clear();
    AddPath(kFrom, 0, {TOOL_RECT, kStartX, 300, 20, 20, RGB(255, 0, 0), RGB(255, 0, 0)});
    AddPath(kTo, 0, {TOOL_RECT, kStartX + kTravel, 300, 20, 20, RGB(255, 0, 0), RGB(255, 0, 0)});
    Regenerate();

    const json clip = swftools::tagsNamed(swftools::parseBytes(MovieBytes(editor)).at("tags"), "DefineSprite").at(0);
    const auto movieFrames = swftools::clipFrames(clip);
    std::vector<int> frames;
    for (int f = kFrom; f <= kTo; ++f) frames.push_back(f);
    const swftools::Playback page = swftools::play(Job(frames));
    // Where the page draws the square's left edge relative to its position:
    // its outline's offset, truncated to a pixel as the editor truncates it.
    const int offset = LeftEdge(page.frame(kFrom), red) - int(kStartX - editor.m_nCanvasX);

    double worstEditor = 0, worstMovie = 0;
    for (int f = kFrom + 1; f < kTo; ++f) {
      SCOPED_TRACE("frame " + std::to_string(f));
      const double x = kStartX + kTravel * Reference(Curve(c.easing), double(f - kFrom) / (kTo - kFrom));
      ASSERT_EQ(List(f).size(), 1u);
      const double editorX = List(f).front()->m_x;
      EXPECT_NEAR(editorX, x, 0.5);
      worstEditor = std::max(worstEditor, std::fabs(editorX - x));

      const auto& placed = movieFrames.at(std::size_t(f - 1));
      ASSERT_EQ(placed.size(), 1u);
      const double movieX = placed[0].at("matrix").at("translateX").get<double>() / 20 + editor.m_nCanvasX;
      EXPECT_NEAR(movieX, x, 0.5);
      worstMovie = std::max(worstMovie, std::fabs(movieX - x));

      // The page draws whole pixels: its edge is the solved position's, truncated.
      const double stageX = x - editor.m_nCanvasX + offset;
      if (std::fabs(stageX - std::round(stageX)) > 1e-3) {
        EXPECT_EQ(LeftEdge(page.frame(f), red), int(std::floor(stageX))) << "the curve puts it at " << stageX;
      }
      EXPECT_EQ(LeftEdge(page.frame(f), red), LeftEdge(EditorFrame(f), red));
    }
    std::printf("[ figures  ] %s: editor within %.2g px, movie within %.2g px of the curve; page on its pixel\n",
                c.name, worstEditor, worstMovie);
  }
}

// A red disc fading out over a blue block: the three pictures agree, and
// halfway the overlap is half red, half blue.
TEST_F(MotionPlayer, a_fade_over_a_coloured_shape_looks_alike_in_the_editor_the_player_and_the_page) {
  Keys(0, 5, {1});
  AddPath(1, 0, {TOOL_RECT, 330, 330, 90, 60, RGB(0, 0, 255), RGB(0, 0, 255)});
  Keys(1, 5, {1, 5}, true);
  AddPath(1, 1, {TOOL_ELLIPSE, 360, 340, 60, 45, RGB(255, 0, 0), RGB(255, 0, 0)});
  CPathObject* gone = AddPath(5, 1, {TOOL_ELLIPSE, 360, 340, 60, 45, RGB(255, 0, 0), RGB(255, 0, 0)});
  gone->m_fOpacity = 0;
  Regenerate();
  ASSERT_EQ(List(3).size(), 2u);
  EXPECT_FLOAT_EQ(List(3).back()->m_fOpacity, 50);

  swftools::PlayJob movie;
  movie.swf = MovieBytes(editor, 9);
  movie.frames = {1, 3, 5};
  const swftools::Playback player = swftools::play(movie);
  const swftools::Playback page = swftools::play(Job({1, 3, 5}));
  const QPoint overlap(360 - editor.m_nCanvasX, 340 - editor.m_nCanvasY);
  const QRgb expected[] = {qRgb(255, 0, 0), qRgb(128, 0, 127), qRgb(0, 0, 255)};
  for (int i = 0; i < 3; ++i) {
    const int f = 1 + 2 * i;
    SCOPED_TRACE("frame " + std::to_string(f));
    const QImage mine = EditorFrame(f);
    for (const auto& [name, theirs] : {std::pair{"player", player.frame(f)}, std::pair{"page", page.frame(f)}}) {
      SCOPED_TRACE(name);
      SaveSideBySide(mine, theirs, QString(ZOLT_TEST_OUTPUT_DIR "/fade_%1_frame%2.png").arg(name).arg(f));
      int differing = 0;
      const double share = DifferingShare(mine, theirs, &differing);
      EXPECT_LE(share, kMaxDifferingShare) << differing << " pixels differ";
      EXPECT_TRUE(Near(theirs.pixel(overlap), expected[i], 3)) << std::hex << theirs.pixel(overlap);
      std::printf("[ figures  ] fade frame %d, %s: %.2f%% of the pixels differ, overlap #%06x\n", f, name,
                  share * 100, theirs.pixel(overlap) & 0xFFFFFF);
    }
    EXPECT_TRUE(Near(mine.pixel(overlap), expected[i], 3)) << std::hex << mine.pixel(overlap);
  }
}

}  // namespace
