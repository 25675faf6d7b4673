// Freehand stroke fitting: arcs for the pen, midpoint smoothing for the pencil.
#include <gtest/gtest.h>

#include <cmath>

#include "view/strokefit.h"

namespace {

constexpr double kPi = 3.14159265358979;

FPoint Bezier(const FPointArray& q, std::size_t seg, double t) {
  const std::size_t n = q.size();
  const FPoint &a = q[3 * seg], &b = q[3 * seg + 1], &c = q[3 * seg + 2], &d = q[(3 * seg + 3) % n];
  const double u = 1 - t;
  return FPoint(float(u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x),
                float(u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y));
}

// The stroke as the pen samples it: one point each time the pointer is more
// than 3 pixels from the last one.
FPointArray Sampled(const std::vector<FPoint>& pointer) {
  FPointArray out{pointer.front()};
  for (const FPoint& p : pointer) {
    const float dx = out.back().x - p.x, dy = out.back().y - p.y;
    if (dx * dx + dy * dy > 9) out.push_back(p);
  }
  return out;
}

FPointArray Circle(double cx, double cy, double r, double turns, int moves) {
  std::vector<FPoint> pointer;
  for (int i = 0; i <= moves; ++i) {
    const double t = turns * 2 * kPi * i / moves;
    pointer.push_back(FPoint(float(std::lround(cx + r * std::cos(t))), float(std::lround(cy + r * std::sin(t)))));
  }
  return Sampled(pointer);
}

TEST(FitArcs, a_sampled_circle_becomes_a_few_quarter_turn_arcs_that_follow_the_samples) {
  // Whole turns: the closing segment then joins the stroke's ends smoothly.
  for (double turns : {1.0, 2.0}) {
    const FPointArray P = Circle(300, 300, 50, turns, int(120 * turns));
    const FPointArray Q = FitArcs(P);
    ASSERT_EQ(Q.size() % 3, 0u);
    ASSERT_GE(Q.size(), 6u);
    EXPECT_EQ(Q.front(), P.front());
    const std::size_t arcs = Q.size() / 3 - 1;  // the last segment closes the figure
    EXPECT_LE(arcs, std::size_t(8 * turns));
    for (std::size_t s = 0; s < arcs; ++s) {
      // A quarter turn at most about the circle's centre.
      const FPoint a = Q[3 * s], e = Q[3 * s + 3];
      const double turn = std::fabs(std::remainder(std::atan2(e.y - 300, e.x - 300) - std::atan2(a.y - 300, a.x - 300),
                                                   2 * kPi));
      EXPECT_LE(turn, kPi / 2 + 0.15) << turns << " arc " << s;
    }
    // Every sample lies near the curve, and the curve near the samples.
    for (const FPoint& p : P) {
      double best = 1e9;
      for (std::size_t s = 0; s < Q.size() / 3; ++s)
        for (int k = 0; k <= 40; ++k) {
          const FPoint b = Bezier(Q, s, k / 40.0);
          best = std::min(best, std::hypot(double(b.x) - p.x, double(b.y) - p.y));
        }
      EXPECT_LE(best, 3.0) << turns << " (" << p.x << ", " << p.y << ")";
    }
  }
}

TEST(FitArcs, collinear_samples_make_a_practically_straight_segment) {
  const FPointArray P = {FPoint(100, 200), FPoint(104, 200), FPoint(108, 200)};
  const FPointArray Q = FitArcs(P);
  ASSERT_EQ(Q.size(), 6u);
  EXPECT_EQ(Q[0], P[0]);
  EXPECT_NEAR(Q[3].x, 108, 0.01);
  EXPECT_NEAR(Q[3].y, 200, 0.01);
  // The centre 10000 pixels away: a flat arc (the tangents at the two cusps
  // bend it by about a pixel).
  for (int k = 0; k <= 20; ++k) EXPECT_NEAR(Bezier(Q, 0, k / 20.0).y, 200, 1.5) << k;
}

TEST(FitArcs, one_or_two_points_give_three_points_at_the_first) {
  for (const FPointArray& P : {FPointArray{FPoint(7, 8)}, FPointArray{FPoint(7, 8), FPoint(20, 30)}}) {
    const FPointArray Q = FitArcs(P);
    ASSERT_EQ(Q.size(), 3u);
    for (const FPoint& q : Q) EXPECT_EQ(q, FPoint(7, 8));
  }
  EXPECT_TRUE(FitArcs({}).empty());
}

TEST(FitArcs, stores_no_infinity_or_nan_whatever_the_samples) {
  const FPointArray cases[] = {
      {FPoint(0, 0), FPoint(0, 4), FPoint(0, 0), FPoint(4, 0), FPoint(0, 0)},  // back on itself
      {FPoint(1e5f, 1e5f), FPoint(-1e5f, 1e5f), FPoint(1e5f, -1e5f), FPoint(-1e5f, -1e5f)},
      {FPoint(5, 5), FPoint(5, 9), FPoint(5, 5), FPoint(5, 9)},
  };
  for (const FPointArray& P : cases)
    for (const FPoint& q : FitArcs(P)) {
      EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
      EXPECT_LE(std::fabs(q.x), 1e5f);
    }
}

TEST(AlignTangents, puts_both_control_points_on_a_line_through_their_anchor) {
  FPointArray q = {FPoint(10, 10), FPoint(14, 2), FPoint(0, 0), FPoint(20, 0), FPoint(0, 0), FPoint(2, 20)};
  AlignTangents(q);
  for (std::size_t k : {0u, 3u}) {
    const FPoint u = q[k == 0 ? 5 : k - 1], v = q[k + 1], a = q[k];
    EXPECT_NEAR((v.x - u.x) * (a.y - u.y) - (v.y - u.y) * (a.x - u.x), 0, 1e-2) << k;
  }
  EXPECT_EQ(q[0], FPoint(10, 10));  // anchors stay
  EXPECT_EQ(q[3], FPoint(20, 0));
  // Both on one vertical: onto the anchor's vertical, keeping their y.
  FPointArray v = {FPoint(5, 5), FPoint(9, 1), FPoint(0, 0)};
  v[2] = FPoint(9, 30);
  AlignTangents(v);
  EXPECT_EQ(v[1], FPoint(5, 1));
  EXPECT_EQ(v[2], FPoint(5, 30));
}

TEST(SmoothStroke, rounds_a_square_into_a_diamond_through_its_side_midpoints) {
  const FPointArray P = {FPoint(0, 0), FPoint(100, 0), FPoint(100, 100), FPoint(0, 100)};
  const FPointArray Q = SmoothStroke(P);
  ASSERT_EQ(Q.size(), 12u);
  EXPECT_EQ(Q[0], FPoint(50, 0));
  EXPECT_EQ(Q[3], FPoint(100, 50));
  EXPECT_EQ(Q[6], FPoint(50, 100));
  EXPECT_EQ(Q[9], FPoint(0, 50));
  // Each side pulled halfway towards the corner between two midpoints.
  EXPECT_EQ(Q[1], FPoint(75, 0));
  EXPECT_EQ(Q[2], FPoint(100, 25));
  EXPECT_EQ(Q[10], FPoint(0, 25));
  EXPECT_EQ(Q[11], FPoint(25, 0));
  // Two points: a lens, both anchors on the midpoint.
  const FPointArray lens = SmoothStroke({FPoint(0, 0), FPoint(80, 0)});
  ASSERT_EQ(lens.size(), 6u);
  EXPECT_EQ(lens[0], lens[3]);
  EXPECT_TRUE(SmoothStroke({FPoint(3, 3)}).empty());
}

TEST(DirAngle, adds_pi_on_the_left_half) {
  EXPECT_FLOAT_EQ(DirAngle(FPoint(1, 1)), float(kPi / 4));
  EXPECT_FLOAT_EQ(DirAngle(FPoint(-1, 1)), float(-kPi / 4 + kPi));
  EXPECT_FLOAT_EQ(DirAngle(FPoint(0, 5)), float(kPi / 2));
}

}  // namespace
