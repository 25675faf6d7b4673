// Scenes seen three ways: the editor's picture of each frame as stepping
// shows it, the exported movie in the player and the banner page in
// Chromium. Gradients turned and scaled by tweens, gradients of many stops
// and a layer past its span must look the same in all three.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>

#include "html5/bannerfromview.h"
#include "scene/textobject.h"
#include "html5/bannerpage.h"
#include "tests/support/framecompare.h"
#include "tests/support/surface_editor.h"
#include "tests/support/swftools.h"
#include "tests/support/view_fixture.h"

namespace {

using namespace framecompare;

// Two pictures agree at a pixel when no channel is off by more than this.
constexpr int kTolerance = 24;
// At least this share of the canvas away from every edge agrees.
constexpr double kMinAgreement = 0.99;

class ThreePictures : public SurfaceEditorTest {
 protected:
  std::map<int, QImage> editor_;  // the editor's frames, as stepping shows them
  swftools::Playback movie, page;

  void Play(const std::vector<int>& frames) {
    Regenerate();
    swftools::PlayJob job;
    job.swf = MovieBytes(editor, 9);
    ASSERT_FALSE(job.swf.empty());
    job.frames = frames;
    movie = swftools::play(job);
    std::vector<std::string> warnings;
    swftools::PageJob pageJob;
    pageJob.html = html5::BannerPage(html5::BannerFromView(editor, warnings), "scene");
    for (const auto& w : warnings) ADD_FAILURE() << "page warning: " << w;
    pageJob.rate = CZoltView::PlayedRate(editor.m_nRate);
    pageJob.width = editor.m_nMovieWidth, pageJob.height = editor.m_nMovieHeight;
    pageJob.frames = frames;
    page = swftools::play(pageJob);
    for (int f : frames) editor_[f] = EditorFrame(f);
  }

  // Canvas pixels at least 2 pixels from every outline of the frame's paths
  // (their anti-aliased edges are drawn differently by each renderer), and
  // off the canvas's one-pixel frame.
  std::vector<QPoint> AwayFromEdges(int frame) {
    std::vector<const CPathObject*> paths;
    for (const auto& o : editor.FrameList(frame))
      if (o->m_type == OT_PATH) paths.push_back(static_cast<const CPathObject*>(o.get()));
    std::vector<QPoint> out;
    for (int y = 1; y < editor.m_nMovieHeight - 1; ++y)
      for (int x = 1; x < editor.m_nMovieWidth - 1; ++x) {
        const double wx = x + editor.m_nCanvasX + 0.5, wy = y + editor.m_nCanvasY + 0.5;
        bool edge = false;
        for (const CPathObject* p : paths) {
          int inside = 0;
          for (int dy = -2; dy <= 2; dy += 2)
            for (int dx = -2; dx <= 2; dx += 2)
              inside += PointInPolygon(float(wx + dx), float(wy + dy), p->m_poly.data(), int(p->m_poly.size()));
          edge = edge || (inside != 0 && inside != 9);
        }
        if (!edge) out.emplace_back(x, y);
      }
    return out;
  }

  static double Agreement(const QImage& a, const QImage& b, const std::vector<QPoint>& pixels) {
    int agree = 0;
    for (const QPoint& p : pixels) agree += Near(a.pixel(p), b.pixel(p), kTolerance);
    return pixels.empty() ? 0 : double(agree) / double(pixels.size());
  }

  // Each frame of the movie and of the page against the editor's, away from
  // edges; the figures printed, the pictures kept side by side.
  void ExpectAgreement(const std::string& scene, const std::vector<int>& frames) {
    for (int f : frames) {
      SCOPED_TRACE(scene + ", frame " + std::to_string(f));
      const QImage& mine = editor_.at(f);
      const std::vector<QPoint> pixels = AwayFromEdges(f);
      ASSERT_GT(pixels.size(), 100000u);
      const double withMovie = Agreement(mine, movie.frame(f), pixels);
      const double withPage = Agreement(mine, page.frame(f), pixels);
      std::printf("[ figures  ] %s frame %d: editor~movie %.4f, editor~page %.4f of %zu pixels\n", scene.c_str(), f,
                  withMovie, withPage, pixels.size());
      const std::string base = std::string(ZOLT_TEST_OUTPUT_DIR "/three_") + scene + "_frame" + std::to_string(f);
      SaveSideBySide(mine, movie.frame(f), QString::fromStdString(base + "_movie.png"));
      SaveSideBySide(mine, page.frame(f), QString::fromStdString(base + "_page.png"));
      EXPECT_GE(withMovie, kMinAgreement);
      EXPECT_GE(withPage, kMinAgreement);
    }
  }

  static constexpr COLORREF kBlack = RGB(0, 0, 0);
  // A shape and its gradient's centre (window pixels).
  struct GradientShape {
    Shape shape;
    FPoint centre;
  };
  // The shape with a gradient of that kind: eight stops of eight colours at
  // the positions given.
  CPathObject* AddGradientPath(int frame, int layer, const GradientShape& g, CPathObject::Gradient kind,
                               const float (&positions)[8]) {
    static const ARGB colours[8] = {0xFF00FFFF, 0xFFFF0000, 0xFFFFFF00, 0xFFFF8000,
                                    0xFF0000FF, 0xFF800080, 0xFFFFFFFF, 0xFF00C000};
    CPathObject* p = AddPath(frame, layer, g.shape);
    p->ApplyGradientPreset(kind, g.centre);
    for (int i = 0; i < 8; ++i) p->m_positions[i + 1] = positions[i], p->m_colors[i + 1] = colours[i];
    return p;
  }
  // Layer 0 tweens from `from` at frame 1 to `to` at frame `last`, both
  // with those stops.
  void AddGradientTween(int last, CPathObject::Gradient kind, const GradientShape& from, const GradientShape& to,
                        const float (&positions)[8]) {
    Keys(0, last, {1, last}, true);
    AddGradientPath(1, 0, from, kind, positions);
    AddGradientPath(last, 0, to, kind, positions);
  }
};

// Texts drawn from their outlines: how far each pixel of a line, in the
// text's own colour on white, is inked (0 to 1), and the box of the pixels
// at least half inked.
struct Ink {
  QRect box;
  std::vector<float> weight;  // canvas pixels, row by row
  int count = 0;              // pixels at least half inked
};

Ink InkOf(const QImage& img, QRgb colour, int top, int bottom) {
  Ink ink;
  ink.weight.assign(std::size_t(img.width() * img.height()), 0.0f);
  const int want[3] = {qRed(colour), qGreen(colour), qBlue(colour)};
  for (int y = std::max(1, top); y < std::min(img.height() - 1, bottom); ++y)
    for (int x = 1; x < img.width() - 1; ++x) {
      const QRgb p = img.pixel(x, y);
      const int got[3] = {qRed(p), qGreen(p), qBlue(p)};
      double w = 1;
      for (int k = 0; k < 3; ++k)
        w = std::min(w, want[k] == 255 ? (got[k] >= 247 ? 1.0 : 0.0) : double(255 - got[k]) / (255 - want[k]));
      w = std::clamp(w, 0.0, 1.0);
      ink.weight[std::size_t(y * img.width() + x)] = float(w);
      if (w < 0.5) continue;
      ink.box |= QRect(x, y, 1, 1);
      ++ink.count;
    }
  return ink;
}

// Of the pixels at least half inked in either picture, the share inked
// alike in both: within a quarter (64 of 255 levels, as frames are
// compared everywhere), the edges of stems the two renderers' anti-aliasing
// cuts a little otherwise included.
double InkAgreement(const Ink& a, const Ink& b) {
  int ink = 0, alike = 0;
  for (std::size_t i = 0; i < a.weight.size(); ++i) {
    if (a.weight[i] < 0.5f && b.weight[i] < 0.5f) continue;
    ++ink;
    alike += std::fabs(a.weight[i] - b.weight[i]) <= 0.25f;
  }
  return ink ? double(alike) / ink : 0;
}

int BoxOffset(const QRect& a, const QRect& b) {
  return std::max({std::abs(a.left() - b.left()), std::abs(a.right() - b.right()), std::abs(a.top() - b.top()),
                   std::abs(a.bottom() - b.bottom())});
}

class ThreePicturesOfTexts : public ThreePictures {
 protected:
  // Each line of each text, in the movie and in the page: its ink box
  // within a pixel of the editor's on every side, and at least 97% of its
  // ink where the editor's is.
  void ExpectTextsAlike(const std::string& scene, int frame) {
    const QImage& mine = editor_.at(frame);
    const std::string base = std::string(ZOLT_TEST_OUTPUT_DIR "/three_") + scene + "_frame" + std::to_string(frame);
    SaveSideBySide(mine, movie.frame(frame), QString::fromStdString(base + "_movie.png"));
    SaveSideBySide(mine, page.frame(frame), QString::fromStdString(base + "_page.png"));
    for (const auto& o : editor.FrameList(frame)) {
      if (o->m_type != OT_TEXT) continue;
      const auto& t = static_cast<const CTextObject&>(*o);
      const QRgb colour = qRgb(GetRValue(t.m_crLine), GetGValue(t.m_crLine), GetBValue(t.m_crLine));
      const std::size_t lines = t.Lines().size();
      for (std::size_t i = 0; i < lines; ++i) {
        auto top = [&](std::size_t n) {
          return Trunc(double(t.m_y) + double(n) * t.m_fFontSize * 3.6) - editor.m_nCanvasY;
        };
        const int from = top(i) - 4, to = i + 1 < lines ? top(i + 1) - 4 : top(i) + int(t.m_fFontSize * 3);
        const Ink want = InkOf(mine, colour, from, to);
        if (want.count == 0) continue;  // an empty line
        SCOPED_TRACE(scene + ", frame " + std::to_string(frame) + ": \"" + std::string(t.Lines()[i]) + "\"");
        for (const auto& [name, picture] : {std::pair{"movie", &movie.frame(frame)}, {"page", &page.frame(frame)}}) {
          const Ink got = InkOf(*picture, colour, from, to);
          const int offset = BoxOffset(want.box, got.box);
          const double agree = InkAgreement(want, got);
          std::printf("[ figures  ] %s frame %d \"%s\" (%s %g pt) in the %s: box within %d px, ink %.3f alike "
                      "(%d editor ink pixels)\n",
                      scene.c_str(), frame, std::string(t.Lines()[i]).c_str(),
                      t.m_strFont.empty() ? "default face" : t.m_strFont.c_str(), double(t.m_fFontSize), name, offset,
                      agree, want.count);
          EXPECT_LE(offset, 1) << name;
          EXPECT_GE(agree, 0.97) << name;
        }
      }
    }
  }
};

// Texts in several faces and sizes, of one and two lines.
TEST_F(ThreePicturesOfTexts, texts_in_several_faces_and_sizes_ink_where_the_editor_inks_them) {
  Keys(0, 1, {1});
  AddText(1, 0, "SALE -50%", "Liberation Sans", 30, 215, 205, RGB(200, 0, 0));
  AddText(1, 0, "Zolt 1902", "DejaVu Serif", 14, 430, 210, RGB(0, 0, 200));
  AddText(1, 0, "Big\r\nDeal", "Liberation Serif", 20, 220, 270, RGB(0, 130, 0));
  AddText(1, 0, "Two lines\r\nof the default face", "", 11, 380, 280, RGB(150, 0, 150));
  AddText(1, 0, "Wavy Typo AV", "DejaVu Sans", 18, 215, 420, RGB(0, 0, 0));
  Play({1});
  ExpectTextsAlike("texts", 1);
}

// A text that grows threefold and moves on its way, and one that only moves.
TEST_F(ThreePicturesOfTexts, a_text_that_grows_in_a_tween_inks_each_in_between_where_the_editor_does) {
  Keys(0, 9, {1, 9}, true);
  AddText(1, 0, "Grow\r\nbig", "Liberation Sans", 10, 230, 220, RGB(200, 0, 0));
  AddText(1, 0, "glide", "DejaVu Serif", 16, 420, 410, RGB(0, 0, 200));
  AddText(9, 0, "Grow\r\nbig", "Liberation Sans", 30, 260, 230, RGB(200, 0, 0));
  AddText(9, 0, "glide", "DejaVu Serif", 16, 500, 430, RGB(0, 0, 200));
  Play({1, 3, 5, 7, 9});
  for (int f : {1, 3, 5, 7, 9}) ExpectTextsAlike("text_tween", f);
}

// An ellipse whose radial gradient's centre lies well off its position,
// turned by 1.4 radians and grown by half on its way: the movie's in-betweens
// keep the centre where the editor's keep it.
TEST_F(ThreePictures, an_off_centre_radial_gradient_turned_and_scaled_by_a_tween) {
  AddGradientTween(11, CPathObject::Gradient::Radial,
                   {{TOOL_ELLIPSE, 380, 340, 150, 90, kBlack, kBlack, 0.2f, 1.0f}, {440, 300}},
                   {{TOOL_ELLIPSE, 420, 350, 150, 90, kBlack, kBlack, 1.6f, 1.5f}, {480, 310}},
                   {0.80f, 0.83f, 0.86f, 0.89f, 0.92f, 0.95f, 0.97f, 0.99f});
  Play({1, 4, 6, 9, 11});
  ExpectAgreement("radial_turned", {1, 4, 6, 9, 11});
}

// The same ellipse with its outline changing as well: a morph, whose
// in-betweens blend the two gradients straight where the editor's turn.
TEST_F(ThreePictures, an_off_centre_radial_gradient_on_a_turning_morph) {
  AddGradientTween(9, CPathObject::Gradient::Radial,
                   {{TOOL_ELLIPSE, 390, 340, 140, 90, kBlack, kBlack, 0.0f, 1.0f}, {450, 320}},
                   {{TOOL_ELLIPSE, 410, 350, 120, 100, kBlack, kBlack, 1.2f, 1.2f}, {470, 330}},
                   {0.85f, 0.87f, 0.89f, 0.91f, 0.93f, 0.95f, 0.97f, 0.99f});
  Play({1, 3, 5, 7, 9});
  ExpectAgreement("radial_morph", {1, 3, 5, 7, 9});
}

// Linear gradients of many stops across wide paths, one turned and shrunk
// by a tween, one of stops crowded at one end: each band where the editor
// draws it.
TEST_F(ThreePictures, many_stop_linear_gradients_turned_and_scaled) {
  AddGradientTween(7, CPathObject::Gradient::Linear,
                   {{TOOL_RECT, 330, 300, 110, 70, kBlack, kBlack, 0.0f, 1.0f}, {300, 300}},
                   {{TOOL_RECT, 360, 320, 110, 70, kBlack, kBlack, 0.9f, 0.8f}, {330, 320}},
                   {0.40f, 0.43f, 0.46f, 0.49f, 0.52f, 0.55f, 0.58f, 0.61f});
  Keys(1, 7, {1});
  AddGradientPath(1, 1, {{TOOL_ELLIPSE, 510, 400, 80, 60, kBlack, kBlack, -0.3f, 1.0f}, {470, 400}},
                  CPathObject::Gradient::Linear, {0.47f, 0.475f, 0.48f, 0.485f, 0.49f, 0.495f, 0.50f, 0.505f});
  Play({1, 4, 7});
  ExpectAgreement("linear_many_stops", {1, 4, 7});
}

// Of the pixels that are not the background in either picture, the share
// where the two agree.
double InkAlike(const QImage& a, const QImage& b) {
  int ink = 0, alike = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (p == qRgb(255, 255, 255) && q == qRgb(255, 255, 255)) continue;
      ++ink;
      alike += Near(p, q, kTolerance);
    }
  return ink ? double(alike) / ink : 0;
}

// The in-betweens the movie makes its own characters for (a gradient's
// centre kept where the editor puts it, a text of another size) fade as the
// editor's do: an off-centre radial gradient turned and fading to a fifth,
// and a growing text fading to a third on a layer of its own.
TEST_F(ThreePictures, in_betweens_of_their_own_fade_as_the_editors_do) {
  AddGradientTween(5, CPathObject::Gradient::Radial,
                   {{TOOL_ELLIPSE, 380, 340, 150, 90, kBlack, kBlack, 0.2f, 1.0f}, {440, 300}},
                   {{TOOL_ELLIPSE, 420, 350, 150, 90, kBlack, kBlack, 1.6f, 1.5f}, {480, 310}},
                   {0.80f, 0.83f, 0.86f, 0.89f, 0.92f, 0.95f, 0.97f, 0.99f});
  List(5).back()->m_fOpacity = 20;
  Keys(1, 5, {1, 5}, true);
  AddText(1, 1, "Fade", "Liberation Sans", 14, 220, 410, RGB(200, 0, 0));
  AddText(5, 1, "Fade", "Liberation Sans", 28, 220, 400, RGB(200, 0, 0))->m_fOpacity = 30;
  Play({1, 3, 5});
  ExpectAgreement("fades", {1, 3, 5});
  for (int f : {3, 5}) {
    SCOPED_TRACE(f);
    // The text's rows, below the ellipse.
    const QRect rows(0, 400 - editor.m_nCanvasY - 4, editor.m_nMovieWidth, 50);
    const QImage mine = editor_.at(f).copy(rows);
    for (const QImage* theirs : {&movie.frame(f), &page.frame(f)}) EXPECT_GE(InkAlike(mine, theirs->copy(rows)), 0.95);
  }
}

// A layer whose span ends at frame 3 while another plays on to frame 8:
// stepping to the frames after 3 shows what the movie and the page keep on
// stage there, the layer's last frame, and nothing of it after the movie's
// last frame.
TEST_F(ThreePictures, a_layer_past_its_span_shows_its_last_frame_while_stepping) {
  Keys(0, 3, {1, 3}, true);
  AddPath(1, 0, {TOOL_RECT, 300, 300, 40, 25, RGB(255, 0, 0), RGB(255, 0, 0)});
  AddPath(3, 0, {TOOL_RECT, 360, 320, 40, 25, RGB(255, 0, 0), RGB(255, 0, 0), 0.4f});
  Keys(1, 8, {1, 8}, true);
  AddPath(1, 1, {TOOL_ELLIPSE, 460, 420, 40, 25, RGB(0, 0, 255), RGB(0, 0, 255)});
  AddPath(8, 1, {TOOL_ELLIPSE, 520, 380, 40, 25, RGB(0, 0, 255), RGB(0, 0, 255)});
  Play({3, 4, 6, 8});
  for (int f : {3, 4, 6, 8}) {
    SCOPED_TRACE(f);
    const QImage& mine = editor_.at(f);
    for (const QImage* theirs : {&movie.frame(f), &page.frame(f)}) {
      EXPECT_LE(DifferingShare(mine, *theirs), kMaxDifferingShare);
      for (QRgb colour : {qRgb(255, 0, 0), qRgb(0, 0, 255)}) {
        const Centre a = CentreOf(mine, colour), b = CentreOf(*theirs, colour);
        ASSERT_GT(a.count, 100);
        ASSERT_GT(b.count, 100);
        EXPECT_LE(std::hypot(a.x - b.x, a.y - b.y), kMaxCentreShift);
      }
    }
  }
  EXPECT_EQ(EditorFrame(9).pixel(160, 110), qRgb(255, 255, 255)) << "beyond the movie's end nothing is on stage";
}

}  // namespace
