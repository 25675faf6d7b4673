// A path's gradient cut to the eight stops a movie's gradient may hold.
#include "export/moviegradient.h"

#include <gtest/gtest.h>

#include <cmath>

#include "scene/pathobject.h"

namespace {

constexpr ARGB kColours[8] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00,
                              0xFF00FFFF, 0xFFFF00FF, 0xFF808080, 0xFF000000};

// A radial-gradient ellipse centred on its gradient, with these user stops.
struct GradientPath {
  CPathObject p;
  GradientPath(int a, int b, const float (&positions)[8]) {
    p.m_x = 300, p.m_y = 300;
    p.UpdateTransform();
    p.SetControlPoints(ToolOutline(TOOL_ELLIPSE, a, b));
    p.ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(375.0f, 300.0f));  // ramp centre on the path's
    for (int i = 0; i < 8; ++i) p.m_positions[i + 1] = positions[i], p.m_colors[i + 1] = kColours[i];
  }
};

// Stops dragged past each other: the editor's blend then has 13 pieces.
constexpr float kCrossed[8] = {0.05f, 0.40f, 0.35f, 0.85f, 0.10f, 0.95f, 0.60f, 0.45f};

int Gap(ARGB a, ARGB b) {
  int most = 0;
  for (int shift = 0; shift < 24; shift += 8)
    most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  return most;
}

double MeanError(const std::vector<RampStop>& stops, const GradientRamp& full, double lo, double hi) {
  GradientRamp cut;
  cut.stops = stops;
  double sum = 0;
  const int n = 1000;
  for (int k = 0; k <= n; ++k) {
    const double x = lo + (hi - lo) * k / n;
    sum += Gap(RampColorAt(cut, x), RampColorAt(full, x));
  }
  return sum / (n + 1);
}

TEST(MovieGradient, stops_in_order_are_the_eight_user_stops_exactly) {
  GradientPath g(100, 80, {0.2f, 0.3f, 0.3f, 0.5f, 0.6f, 0.8f, 0.9f, 1.0f});
  MovieGradient m = MovieGradientOf(g.p, 0);
  EXPECT_FALSE(m.linear);
  ASSERT_EQ(m.stops.size(), 8u);
  for (int e = 0; e < 8; ++e) {
    EXPECT_NEAR(m.stops[std::size_t(e)].offset, 1.0 - g.p.m_positions[8 - e], 1e-6) << e;
    EXPECT_EQ(m.stops[std::size_t(e)].color, kColours[7 - e]) << e;
  }
}

TEST(MovieGradient, crossed_stops_on_a_large_path_keep_the_ends_and_the_most_visible_inner_stops) {
  GradientPath g(1200, 1200, kCrossed);  // the whole gradient lies inside
  const GradientRamp full = GradientRampOf(g.p);
  ASSERT_GT(full.stops.size(), 8u);
  MovieGradient m = MovieGradientOf(g.p, 0);
  ASSERT_EQ(m.stops.size(), 8u);
  for (std::size_t k = 1; k < m.stops.size(); ++k) EXPECT_LE(m.stops[k - 1].offset, m.stops[k].offset);
  // The ends: where the colour stops changing, each way.
  std::vector<RampStop> trimmed = full.stops;
  while (trimmed.size() > 1 && trimmed[0].color == trimmed[1].color) trimmed.erase(trimmed.begin());
  while (trimmed.size() > 1 && trimmed.back().color == trimmed[trimmed.size() - 2].color) trimmed.pop_back();
  EXPECT_EQ(m.stops.front().offset, trimmed.front().offset);
  EXPECT_EQ(m.stops.back().offset, trimmed.back().offset);
  // Closer to the editor's picture than keeping the first seven and the last.
  std::vector<RampStop> naive(trimmed.begin(), trimmed.begin() + 7);
  naive.push_back(trimmed.back());
  EXPECT_LT(MeanError(m.stops, full, 0, 1), MeanError(naive, full, 0, 1) / 2);
}

TEST(MovieGradient, crossed_stops_on_a_small_path_keep_what_its_outline_shows_exactly) {
  GradientPath g(150, 120, kCrossed);  // offsets up to 0.15 show
  const GradientRamp full = GradientRampOf(g.p);
  MovieGradient m = MovieGradientOf(g.p, 0);
  ASSERT_LE(m.stops.size(), 8u);
  EXPECT_LE(m.stops.back().offset, 0.16);
  GradientRamp cut;
  cut.stops = m.stops;
  for (int k = 0; k <= 150; ++k) {
    const double x = k / 1000.0;
    EXPECT_LE(Gap(RampColorAt(cut, x), RampColorAt(full, x)), 1) << x;
  }
}

TEST(MovieGradient, matched_ends_get_stops_that_change_nothing) {
  MovieGradient a, b;
  a.stops = {{0.0, 0xFF000000}, {1.0, 0xFFC8C8C8}};
  b.stops = {{0.0, 0xFF000000}, {0.2, 0xFFFF0000}, {0.4, 0xFF00FF00}, {1.0, 0xFF0000FF}};
  const GradientRamp before{false, {}, 0, 0, 0, 0, 0, a.stops};
  MatchStops(a, b);
  ASSERT_EQ(a.stops.size(), 4u);
  EXPECT_EQ(b.stops.size(), 4u);
  GradientRamp after;
  after.stops = a.stops;
  for (int k = 0; k <= 100; ++k) EXPECT_LE(Gap(RampColorAt(after, k / 100.0), RampColorAt(before, k / 100.0)), 1);
}

}  // namespace

namespace {

// The colour a gradient of the file shows at a point of the shape: its
// square's units by the inverse of its matrix, the offset there, the ramp's
// colour at it (padded beyond the end stops).
ARGB ShownAt(const MovieGradient& g, double x, double y) {
  const double det = g.a * g.d - g.c * g.b, dx = x - g.tx, dy = y - g.ty;
  const double u = (g.d * dx - g.c * dy) / det, v = (-g.b * dx + g.a * dy) / det;
  GradientRamp ramp;
  ramp.stops = g.stops;
  return RampColorAt(ramp, g.linear ? (u + 1) / 2 : std::hypot(u, v));
}

MovieGradient Blend(const MovieGradient& a, const MovieGradient& b, double t) {
  MovieGradient m = a;
  auto mix = [t](double p, double q) { return p + (q - p) * t; };
  m.a = mix(a.a, b.a), m.b = mix(a.b, b.b), m.c = mix(a.c, b.c), m.d = mix(a.d, b.d);
  m.tx = mix(a.tx, b.tx), m.ty = mix(a.ty, b.ty);
  for (std::size_t i = 0; i < m.stops.size(); ++i) m.stops[i].offset = mix(a.stops[i].offset, b.stops[i].offset);
  return m;
}

}  // namespace

// Stops using a small part of the ramp, as the editor's brush leaves them,
// spread over the file's whole ratio range: the same colour everywhere (the
// ends pad), on a gradient turned, scaled and moved off the shape's origin.
TEST(MovieGradient, the_stops_span_fills_the_ratio_range_and_the_picture_stays) {
  for (bool linear : {false, true}) {
    SCOPED_TRACE(linear ? "linear" : "radial");
    MovieGradient g;
    g.linear = linear;
    g.stops = {{0.31, 0xFFFF0000}, {0.33, 0xFF00FF00}, {0.34, 0xFF0000FF}, {0.41, 0xFFFFFF00}};
    const double r = 0.6, s = 900;
    g.a = s * std::cos(r), g.b = s * std::sin(r), g.c = -s * std::sin(r), g.d = s * std::cos(r);
    g.tx = -140, g.ty = 35;
    MovieGradient wide = g;
    UseWholeRatioRange(wide);
    EXPECT_EQ(wide.stops.front().offset, linear ? 0.0 : 0.31 / 0.41);
    EXPECT_DOUBLE_EQ(wide.stops.back().offset, 1.0);
    int differing = 0;
    for (int y = -200; y <= 200; y += 7)
      for (int x = -300; x <= 300; x += 7) differing += Gap(ShownAt(g, x, y), ShownAt(wide, x, y)) > 1;
    EXPECT_EQ(differing, 0);

    // A morph's two ends keep their blend: one span for both.
    MovieGradient end = g;
    end.stops = {{0.2, 0xFF000000}, {0.25, 0xFFFFFFFF}, {0.3, 0xFF808080}, {0.5, 0xFF00FFFF}};
    end.tx = 60, end.a *= 1.3, end.d *= 1.3;
    MovieGradient a = g, b = end;
    UseWholeRatioRange(a, b);
    EXPECT_DOUBLE_EQ(b.stops.back().offset, 1.0);
    EXPECT_LT(a.stops.back().offset, 1.0);
    differing = 0;
    for (double t : {0.0, 0.3, 0.5, 1.0})
      for (int y = -200; y <= 200; y += 11)
        for (int x = -300; x <= 300; x += 11)
          differing += Gap(ShownAt(Blend(g, end, t), x, y), ShownAt(Blend(a, b, t), x, y)) > 1;
    EXPECT_EQ(differing, 0);
  }
}
