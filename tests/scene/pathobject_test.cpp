/*
 * Checks path objects from their control points to the calls they make when drawn. ToolOutline
 * gives control points relative to the shape's position, SetControlPoints turns them into the
 * pixel polygon m_poly, and Draw hands that polygon to a RecordingDC whose list of calls is then
 * inspected. A test that changes angle or scale calls UpdateTransform before it sets the control
 * points, since the polygon depends on the transform. ApplyGradientPreset turns a solid path into
 * a gradient one, which changes the calls Draw makes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene/pathobject.h"
#include "tests/support/recording_dc.h"

namespace {

FPointArray Points(std::initializer_list<std::pair<float, float>> xy) {
  FPointArray out;
  for (auto [x, y] : xy) out.push_back(FPoint(x, y));
  return out;
}

TEST(ToolOutline, rectangle_sides_are_straight_cubics_in_integer_thirds) {
  // Each side gives its starting corner and two controls. Its end is the start of the next side,
  // and the last side closes on the first point, so four sides make 12 points.
  EXPECT_EQ(ToolOutline(TOOL_RECT, 3, 3),
            Points({{3, 3}, {1, 3}, {-1, 3}, {-3, 3}, {-3, 1}, {-3, -1}, {-3, -3}, {-1, -3}, {1, -3}, {3, -3},
                    {3, -1}, {3, 1}}));
  FPointArray left = ToolOutline(TOOL_RECT, -7, 6);
  // -7 / 3 is -2, where rounding down would give -3.
  EXPECT_EQ(left[1], FPoint(-2.0f, 6.0f));  // a/3 truncates towards zero
  EXPECT_EQ(left[2], FPoint(2.0f, 6.0f));
}

TEST(ToolOutline, ellipse_controls_sit_at_nine_tenths_and_oval_has_two_segments) {
  FPointArray e = ToolOutline(TOOL_ELLIPSE, 10, 20);
  ASSERT_EQ(e.size(), 12u);
  EXPECT_EQ(e[1], FPoint(10.0f, 18.0f));
  EXPECT_EQ(e[2], FPoint(9.0f, 20.0f));
  // Computed in double and then narrowed, because the comparison is exact and 0.9 has no exact
  // binary form.
  EXPECT_EQ(e[7], FPoint(-10.0f, float(0.9 * -20)));
  EXPECT_EQ(ToolOutline(TOOL_OVAL, -4, 2), Points({{-4, 0}, {-4, 2}, {4, 2}, {4, 0}, {4, -2}, {-4, -2}}));
  EXPECT_TRUE(ToolOutline(TOOL_TEXT, 1, 1).empty());
}

TEST(PathObject, starts_solid_with_the_default_gradient_table) {
  CPathObject p;
  EXPECT_EQ(p.m_type, OT_PATH);
  // No stops means a solid fill, although the colour and position tables are already filled.
  EXPECT_EQ(p.m_nStops, 0);
  EXPECT_EQ(p.m_fScale, 1.0f);
  EXPECT_EQ(p.m_colors[4], 0xFF000000u);
  EXPECT_EQ(p.m_positions[8], 0.5f);
  EXPECT_EQ(p.m_positions[9], 1.0f);
}

TEST(PathObject, move_by_shifts_outline_exactly_and_leaves_control_points) {
  CPathObject p;
  p.m_x = 10.5f, p.m_y = 20;
  p.SetControlPoints(ToolOutline(TOOL_ELLIPSE, 30, 20));
  auto poly = p.m_poly;
  auto ctrl = p.m_ctrl;
  p.MoveBy(5, -2);
  EXPECT_EQ(p.m_x, 15.5f);
  // Control points are relative to the position, so a move changes only the position and the
  // finished polygon.
  EXPECT_EQ(p.m_ctrl, ctrl);
  for (std::size_t i = 0; i < poly.size(); ++i) EXPECT_EQ(p.m_poly[i], (CPoint{poly[i].x + 5, poly[i].y - 2}));
}

TEST(GradientPreset, radial_and_linear_tables_are_applied_once) {
  CPathObject p;
  p.m_x = 100, p.m_y = 100;
  p.ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(120.7f, 90.2f));
  // The handle is stored relative to the position and cut towards zero: 20.7 becomes 20 and -9.8
  // becomes -9, not -10.
  EXPECT_EQ(p.m_ptGradient, (CPoint{20, -9}));
  EXPECT_EQ(p.m_nStops, 9);
  EXPECT_FALSE(p.m_bLinear);
  EXPECT_EQ(p.m_positions[8], 0.88f);
  EXPECT_EQ(p.m_positions[3], 0.82f);
  EXPECT_EQ(p.m_colors[6], 0xFF320037u);
  // A second preset on a gradient path switches only kind and centre.
  p.ApplyGradientPreset(CPathObject::Gradient::Linear, FPoint(100.0f, 100.0f));
  EXPECT_TRUE(p.m_bLinear);
  // The count and the positions are still those of the radial table. A fresh path given the linear
  // preset gets 8 stops, as q shows below.
  EXPECT_EQ(p.m_nStops, 9);
  EXPECT_EQ(p.m_positions[1], 0.8f);
  EXPECT_EQ(p.m_ptGradient, (CPoint{0, 0}));

  CPathObject q;
  q.ApplyGradientPreset(CPathObject::Gradient::Linear, FPoint(0.0f, 0.0f));
  EXPECT_EQ(q.m_nStops, 8);
  EXPECT_EQ(q.m_positions[8], 0.58f);
  EXPECT_EQ(q.m_positions[2], 0.51f);
}

TEST(PathDraw, solid_fill_is_one_plain_polygon_in_the_swatch_colours) {
  CPathObject p;
  p.m_crFill = RGB(255, 0, 0), p.m_crLine = RGB(0, 0, 255);
  p.SetControlPoints(ToolOutline(TOOL_RECT, 10, 10));
  RecordingDC dc;
  p.Draw(&dc);
  ASSERT_EQ(dc.calls.size(), 1u);
  EXPECT_EQ(dc.calls[0].op, "Polygon");
  EXPECT_EQ(dc.calls[0].brush, CBrush::Solid(RGB(255, 0, 0)));
  EXPECT_EQ(dc.calls[0].pen, CPen::Solid(1, RGB(0, 0, 255)));
  // Two arguments for each vertex, x and y.
  EXPECT_EQ(dc.calls[0].args.size(), 2 * p.m_poly.size());
}

TEST(PathDraw, gradient_fill_is_anti_aliased_with_flat_ends_and_the_brush_transform) {
  CPathObject p;
  p.m_x = 300, p.m_y = 250, p.m_crLine = RGB(10, 20, 30);
  p.m_fAngle = 0.5f, p.m_fScale = 2.0f;
  p.UpdateTransform();
  p.SetControlPoints(ToolOutline(TOOL_ELLIPSE, 40, 40));
  p.ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(310.0f, 250.0f));
  // Changed after the preset, so that the end entry differs from its neighbour until Draw copies
  // the colour over.
  p.m_colors[1] = 0xFFFF0000;
  RecordingDC dc;
  p.Draw(&dc);
  EXPECT_EQ(p.m_colors[0], 0xFFFF0000u);  // end colours follow their neighbours
  EXPECT_EQ(p.m_colors[9], p.m_colors[8]);
  ASSERT_EQ(dc.calls.size(), 2u);
  EXPECT_EQ(dc.calls[0].op, "FillPolygonGradient");
  EXPECT_EQ(dc.calls[1].op, "DrawPolygonAA");
  // RGB keeps red in its lowest byte and ARGB has it above green and blue, so 10, 20, 30 becomes
  // 0A, 14, 1E behind an opaque alpha.
  EXPECT_EQ(dc.calls[1].argb, 0xFF0A141Eu);
  const PathGradient& g = *dc.calls[0].gradient;
  EXPECT_EQ(g.boundary, PathGradient::Boundary::Ellipse);
  double x, y;
  g.transform.Map(0, 0, x, y);  // the gradient's origin lands on the gradient centre, unrotated
  // If the handle turned with the shape, its 10 units to the right would put x near 308.8.
  EXPECT_NEAR(x, 310, 1e-6);
  EXPECT_NEAR(y, 250, 1e-6);
  EXPECT_EQ(g.x + g.width / 2, -75);  // the circle's own centre lies 75 units left of it
  g.transform.Map(100, 0, x, y);  // scaled by 2, then turned by the angle
  // 100 units become 200 and are turned by 0.5 radians, which gives about (485.5, 345.9).
  EXPECT_NEAR(x, 310 + 200 * std::cos(0.5), 1e-3);
  EXPECT_NEAR(y, 250 + 200 * std::sin(0.5), 1e-3);
}

TEST(PathDraw, linear_gradient_centre_turns_with_the_shape) {
  CPathObject p;
  p.m_x = 100, p.m_y = 100;
  // The angle is a float and so not exactly a quarter turn, which the tolerance of 1e-3 below
  // allows for.
  p.m_fAngle = float(3.14159265 / 2);
  p.UpdateTransform();
  p.SetControlPoints(ToolOutline(TOOL_RECT, 50, 50));
  p.ApplyGradientPreset(CPathObject::Gradient::Linear, FPoint(130.0f, 100.0f));
  RecordingDC dc;
  p.Draw(&dc);
  const PathGradient& g = *dc.calls[0].gradient;
  EXPECT_EQ(g.boundary, PathGradient::Boundary::Rectangle);
  EXPECT_EQ(g.focusX, 0.5);
  double x, y;
  g.transform.Map(0, 0, x, y);
  EXPECT_NEAR(x, 100, 1e-3);  // (30, 0) turned a quarter clockwise is (0, 30)
  EXPECT_NEAR(y, 130, 1e-3);
}

}  // namespace
