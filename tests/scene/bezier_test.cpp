#include <gtest/gtest.h>

#include <cmath>

#include "scene/pathobject.h"

namespace {

double Dist(FPoint a, FPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

TEST(FlattenCubic, a_point_segment_emits_its_start_and_two_midpoints) {
  FPoint p(5.0f, 7.0f);
  FPointArray pts = FlattenCubic(p, p, p, p);
  ASSERT_EQ(pts.size(), 3u);
  for (const FPoint& q : pts) EXPECT_EQ(q, p);
}

TEST(FlattenCubic, a_straight_segment_is_sampled_about_two_pixels_apart_without_its_end) {
  FPoint p0(0.0f, 0.0f), p1(100.0f, 0.0f), p2(200.0f, 0.0f), p3(300.0f, 0.0f);
  FPointArray pts = FlattenCubic(p0, p1, p2, p3);
  ASSERT_GT(pts.size(), 100u);
  EXPECT_EQ(pts.front(), p0);
  double widest = 0;
  for (std::size_t i = 1; i < pts.size(); ++i) {
    EXPECT_EQ(pts[i].y, 0.0f);
    EXPECT_GT(pts[i].x, pts[i - 1].x) << i;  // in order along the line
    widest = std::max(widest, Dist(pts[i], pts[i - 1]));
  }
  EXPECT_LE(widest, 4.0 + 1e-3);          // about 4 across the unemitted middle point
  EXPECT_LT(pts.back().x, 300.0f);         // P3 is not emitted
  EXPECT_LE(Dist(pts.back(), p3), 2.0 + 1e-3);
}

TEST(FlattenCubic, more_curve_gives_more_points_at_the_same_spacing) {
  auto count = [](float r) {
    return FlattenCubic(FPoint(r, 0.0f), FPoint(r, 0.55f * r), FPoint(0.55f * r, r), FPoint(0.0f, r)).size();
  };
  EXPECT_LT(count(20), count(200));
  EXPECT_NEAR(double(count(200)) / double(count(100)), 2.0, 0.3);
}

TEST(SubdivideQuadratic, a_not_a_number_ends_the_recursion) {
  const float nan = std::nanf("");
  FPointArray out;
  SubdivideQuadratic(out, QuadRecord{FPoint(nan, 0.0f), FPoint(100.0f, 0.0f), FPoint(200.0f, nan)});
  EXPECT_EQ(out.size(), 1u);
}

TEST(SubdivideQuadratic, stops_at_a_squared_distance_of_exactly_four) {
  FPointArray out;
  // m = (0, 0): squared distance exactly 4 to each end, no split
  SubdivideQuadratic(out, QuadRecord{FPoint(-2.0f, 0.0f), FPoint(0.0f, 0.0f), FPoint(2.0f, 0.0f)});
  EXPECT_EQ(out.size(), 1u);
  out.clear();
  // m = (-0.005, 0): only the left half is longer than 2 pixels
  SubdivideQuadratic(out, QuadRecord{FPoint(-2.01f, 0.0f), FPoint(0.0f, 0.0f), FPoint(1.99f, 0.0f)});
  EXPECT_EQ(out.size(), 2u);
}

TEST(RebuildOutline, truncates_towards_zero_after_adding_the_position) {
  CPathObject p;
  p.m_x = 100, p.m_y = 100;
  // A degenerate segment: every emitted point is the mapped control point.
  p.SetControlPoints({FPoint(10.9f, -3.7f), FPoint(10.9f, -3.7f), FPoint(10.9f, -3.7f)});
  ASSERT_EQ(p.m_poly.size(), 3u);
  EXPECT_EQ(p.m_poly[0], (CPoint{110, 96}));
  p.m_x = -100, p.m_y = 0;
  p.RebuildOutline();
  EXPECT_EQ(p.m_poly[0], (CPoint{-89, -3}));
}

TEST(RebuildOutline, three_points_make_one_closed_segment) {
  CPathObject p;
  p.SetControlPoints({FPoint(0.0f, 0.0f), FPoint(50.0f, 0.0f), FPoint(50.0f, 50.0f)});
  ASSERT_FALSE(p.m_poly.empty());
  EXPECT_EQ(p.m_poly.front(), (CPoint{0, 0}));
  // runs out through the control points and back towards the start
  EXPECT_LE(std::hypot(p.m_poly.back().x, p.m_poly.back().y), 3.0);
}

TEST(RebuildOutline, follows_the_transform_and_reuses_its_buffer) {
  CPathObject p;
  p.m_x = 200, p.m_y = 200;
  p.SetControlPoints(ToolOutline(TOOL_ELLIPSE, 100, 50));
  CRect flat = p.GetBounds();
  EXPECT_NEAR(flat.Width(), 200, 2);
  EXPECT_NEAR(flat.Height(), 100, 25);
  const CPoint* buffer = p.m_poly.data();
  p.m_fAngle = float(3.14159265 / 2);
  p.UpdateTransform();
  p.RebuildOutline();
  CRect turned = p.GetBounds();
  EXPECT_NEAR(turned.Width(), flat.Height(), 2);
  EXPECT_NEAR(turned.Height(), flat.Width(), 2);
  EXPECT_EQ(p.m_poly.data(), buffer);  // same length outline: no reallocation
}

TEST(PointInPolygon, counts_vertex_rows_as_if_the_ray_ran_just_below) {
  const CPoint diamond[] = {{10, 0}, {20, 10}, {10, 20}, {0, 10}};
  EXPECT_TRUE(PointInPolygon(10, 10, diamond, 4));
  EXPECT_TRUE(PointInPolygon(10, 0, diamond, 4));   // top vertex row: just below is inside
  EXPECT_FALSE(PointInPolygon(10, 20, diamond, 4)); // bottom vertex row: just below is outside
  EXPECT_FALSE(PointInPolygon(-5, 10, diamond, 4)); // left of every edge
  EXPECT_FALSE(PointInPolygon(25, 10, diamond, 4));
  EXPECT_FALSE(PointInPolygon(5, 5, diamond, 0));
}

TEST(Recentre, moves_the_position_to_the_truncated_centroid) {
  CPathObject p;
  p.m_x = 50, p.m_y = 60;
  // centroid (10.6, 20.4)
  p.SetControlPoints({FPoint(0.0f, 0.0f), FPoint(21.2f, 0.0f), FPoint(10.6f, 61.2f)});
  std::vector<CPoint> before = p.m_poly;
  p.Recentre();
  EXPECT_EQ(p.m_x, 60.0f);
  EXPECT_EQ(p.m_y, 80.0f);
  float cx = 0, cy = 0;
  for (const FPoint& c : p.m_ctrl) cx += c.x, cy += c.y;
  EXPECT_NEAR(cx / 3, 0.0, 1.0);
  EXPECT_NEAR(cy / 3, 0.0, 1.0);
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(p.m_poly[i], (CPoint{before[i].x + 10, before[i].y + 20}));
}


TEST(RebuildOutline, a_huge_outline_stays_within_the_point_budget_and_ends) {
  // At this scale the 2-pixel rule alone would recurse without end.
  for (float scale : {1e5f, 1e6f, 1e12f, 3e38f}) {
    CPathObject p;
    p.m_fScale = scale;
    p.UpdateTransform();
    p.SetControlPoints(ToolOutline(TOOL_ELLIPSE, 200, 150));
    EXPECT_LE(p.m_poly.size(), std::size_t(kMaxOutlinePoints) + 12) << scale;
    if (scale < 1e30f) {
      EXPECT_GT(p.m_poly.size(), 1000u) << scale;  // beyond, the points overflow
    }
  }
  for (int segments : {1, 4, 700}) {
    EXPECT_LE(FlattenCubic(FPoint(0.0f, 0.0f), FPoint(1e9f, 0.0f), FPoint(1e9f, 1e9f), FPoint(0.0f, 1e9f)).size(),
              std::size_t(kMaxOutlinePoints));
    FPointArray out;
    FlattenCubicInto(FPoint(0.0f, 0.0f), FPoint(1e9f, 0.0f), FPoint(1e9f, 1e9f), FPoint(0.0f, 1e9f), out, segments);
    EXPECT_LE(out.size() * std::size_t(segments), std::size_t(kMaxOutlinePoints) + 3u * segments) << segments;
  }
}

TEST(RebuildOutline, shapes_of_editor_size_are_flattened_by_the_two_pixel_rule_alone) {
  // A circle of radius 2000, larger than the window, is still split until
  // pieces are within 2 pixels.
  FPointArray quarter = FlattenCubic(FPoint(2000.0f, 0.0f), FPoint(2000.0f, 1105.0f), FPoint(1105.0f, 2000.0f),
                                     FPoint(0.0f, 2000.0f));
  for (std::size_t i = 1; i < quarter.size(); ++i) EXPECT_LE(Dist(quarter[i], quarter[i - 1]), 4.0 + 1e-3) << i;
}

}  // namespace
