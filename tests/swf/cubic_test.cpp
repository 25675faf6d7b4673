#include "swf/cubic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using swf::CurvePoint;
using swf::QuadSegment;

CurvePoint cubicAt(const CurvePoint p[4], double t) {
  double u = 1 - t, a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x, a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

CurvePoint quadAt(CurvePoint p0, const QuadSegment& q, double t) {
  double u = 1 - t;
  return {u * u * p0.x + 2 * u * t * q.control.x + t * t * q.end.x,
          u * u * p0.y + 2 * u * t * q.control.y + t * t * q.end.y};
}

double toSegment(CurvePoint p, CurvePoint a, CurvePoint b) {
  double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Farthest any point of one dense polyline lies from the other.
double farthest(const std::vector<CurvePoint>& from, const std::vector<CurvePoint>& to) {
  double worst = 0;
  for (CurvePoint p : from) {
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < to.size(); ++i) best = std::min(best, toSegment(p, to[i - 1], to[i]));
    worst = std::max(worst, best);
  }
  return worst;
}

TEST(Cubic, a_raised_quadratic_comes_back_as_the_one_it_was) {
  // The quadratic (0, 0), (100, 200), (300, 0) as Qt's paths hold it.
  const CurvePoint c1{200.0 / 3, 400.0 / 3}, c2{500.0 / 3, 400.0 / 3};
  auto quads = swf::cubicToQuadratics({0, 0}, c1, c2, {300, 0}, 0.01);
  ASSERT_TRUE(quads.ok()) << quads.error();
  ASSERT_EQ(quads->size(), 1u);
  EXPECT_NEAR((*quads)[0].control.x, 100, 1e-9);
  EXPECT_NEAR((*quads)[0].control.y, 200, 1e-9);
  EXPECT_EQ((*quads)[0].end, (CurvePoint{300, 0}));
}

TEST(Cubic, pieces_stay_within_the_tolerance_and_end_on_the_curve) {
  const double k = 0.5522847498 * 1000;  // a quarter circle of radius 1000
  struct Row {
    const char* name;
    CurvePoint p[4];
    double tolerance;
    std::size_t pieces;  // the fewest equal steps the error bound allows
  };
  const Row rows[] = {
      {"quarter circle", {{1000, 0}, {1000, k}, {k, 1000}, {0, 1000}}, 0.5, 4},
      {"quarter circle, coarse", {{1000, 0}, {1000, k}, {k, 1000}, {0, 1000}}, 2, 3},
      {"quarter circle, fine", {{1000, 0}, {1000, k}, {k, 1000}, {0, 1000}}, 0.05, 8},
      {"S-bend through an inflection", {{0, 0}, {300, 0}, {0, 300}, {300, 300}}, 0.5, 6},
      {"loop", {{0, 0}, {1000, 800}, {0, 800}, {1000, 0}}, 0.5, 8},
      {"straight", {{0, 0}, {10, 10}, {20, 20}, {30, 30}}, 0.5, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto quads = swf::cubicToQuadratics(row.p[0], row.p[1], row.p[2], row.p[3], row.tolerance);
    ASSERT_TRUE(quads.ok()) << quads.error();
    EXPECT_EQ(quads->size(), row.pieces);
    EXPECT_EQ(quads->back().end, row.p[3]);
    std::vector<CurvePoint> cubic, approx;
    for (int i = 0; i <= 4000; ++i) cubic.push_back(cubicAt(row.p, i / 4000.0));
    CurvePoint start = row.p[0];
    for (const QuadSegment& q : *quads) {
      for (int i = 0; i <= 500; ++i) approx.push_back(quadAt(start, q, i / 500.0));
      start = q.end;
    }
    EXPECT_LE(farthest(cubic, approx), row.tolerance);
    EXPECT_LE(farthest(approx, cubic), row.tolerance);
  }
}

TEST(Cubic, refuses_what_it_cannot_follow) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    CurvePoint c2;
    double tolerance;
    const char* says;
  };
  const Row rows[] = {
      {{2, 0}, 0, "tolerance"},
      {{2, 0}, std::nan(""), "tolerance"},
      {{inf, 0}, 1, "not finite"},
      {{1e7, -1e7}, 1e-6, "more than 1024 pieces"},
  };
  for (const Row& row : rows) {
    auto quads = swf::cubicToQuadratics({0, 0}, {1, 1}, row.c2, {3, 0}, row.tolerance);
    ASSERT_FALSE(quads.ok()) << row.says;
    EXPECT_NE(quads.error().find(row.says), std::string::npos) << quads.error();
  }
}

}  // namespace
