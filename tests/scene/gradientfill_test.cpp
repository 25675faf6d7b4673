// The plain ramp of a gradient path paints what the editor's brush paints.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "scene/gradientfill.h"
#include "scene/pathobject.h"

namespace {

// Gives the largest difference in any of the four bytes, alpha included. The bytes become int
// before the subtraction so that it can go below zero: 0xFF100000 and 0xFF0E0003 differ by 2 and
// 3, giving 3.
int ChannelGap(ARGB a, ARGB b) {
  int gap = 0;
  for (int shift = 0; shift < 32; shift += 8) gap = std::max(gap, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  return gap;
}

std::unique_ptr<CPathObject> Path(CPathObject::Gradient kind, float angle, float scale) {
  auto p = std::make_unique<CPathObject>();
  p->m_x = 300, p->m_y = 250, p->m_fAngle = angle, p->m_fScale = scale;
  // Comes after angle and scale are set and before the control points, because the outline is
  // built through this transform.
  p->UpdateTransform();
  p->SetControlPoints(ToolOutline(TOOL_RECT, 150, 60));
  p->ApplyGradientPreset(kind, FPoint(320.0f, 240.0f));
  return p;
}

// Where the editor's brush paints, the ramp gives the same colour (to the
// rounding of one channel step).
void ExpectRampMatchesBrush(const CPathObject& p, std::mt19937& rng) {
  // Both descriptions come from the same path. Each sample is chosen in gradient space and mapped
  // to the window for the brush, then mapped back through the inverse to find its offset on the
  // ramp.
  const PathGradient brush = GradientBrushOf(p);
  const GradientRamp ramp = GradientRampOf(p);
  Affine toGradient;
  ASSERT_TRUE(ramp.toWindow.Invert(toGradient));
  std::uniform_real_distribution<double> coord(-450, 450);
  int compared = 0;
  for (int i = 0; i < 4000; ++i) {
    // Gradient-space points where the linear brush is a ramp (see the header).
    double gx = coord(rng), gy = coord(rng);
    // Raises points that lie too high on the right: at gx = 400 the limit is -300. Up to gx = 100
    // it is -450 or less, so nothing moves.
    if (p.m_bLinear) gy = std::max(gy, -500 + std::clamp(gx, 0.0, 1000.0) / 2);
    double wx, wy;
    ramp.toWindow.Map(gx, gy, wx, wy);
    auto painted = brush.ColorAt(wx, wy);
    // The brush paints nothing here, so there is no colour to compare.
    if (!painted) continue;
    double ux, uy;
    toGradient.Map(wx, wy, ux, uy);
    // Linear offsets are the fraction of the way from start to end, so 0 between -1000 and 1000
    // gives 0.5. Radial ones are the distance from the centre in radii.
    const double offset = ramp.linear ? (ux - ramp.startX) / (ramp.endX - ramp.startX)
                                      : std::hypot(ux - ramp.centerX, uy - ramp.centerY) / ramp.radius;
    ASSERT_LE(ChannelGap(*painted, RampColorAt(ramp, offset)), 1) << "at gradient point " << gx << "," << gy;
    ++compared;
  }
  // Without this the check would also pass if the brush had painted hardly any sample.
  EXPECT_GT(compared, 1000);
}

TEST(GradientRamp, presets_paint_what_the_brush_paints_on_moved_turned_and_scaled_paths) {
  // A fixed seed repeats the same samples, so that a failure can be reproduced.
  std::mt19937 rng(7);
  for (auto kind : {CPathObject::Gradient::Radial, CPathObject::Gradient::Linear})
    for (float angle : {0.0f, 0.7f, -2.0f})
      for (float scale : {1.0f, 0.4f, 1.7f}) ExpectRampMatchesBrush(*Path(kind, angle, scale), rng);
}

TEST(GradientRamp, stops_dragged_out_of_order_and_onto_each_other_still_paint_alike) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> pos(0, 1);
  std::uniform_int_distribution<int> channel(0, 255);
  for (int round = 0; round < 40; ++round) {
    auto p = Path(round % 2 ? CPathObject::Gradient::Linear : CPathObject::Gradient::Radial, 0.3f, 1.0f);
    for (int i = 1; i <= 8; ++i) {
      // Every third round puts all eight stops on one spot, for radial and linear paths in turn.
      // The other rounds leave them in random order.
      p->m_positions[i] = round % 3 == 0 ? 0.5f : pos(rng);
      p->m_colors[i] = 0xFF000000u | ARGB(channel(rng)) << 16 | ARGB(channel(rng)) << 8 | ARGB(channel(rng));
    }
    ExpectRampMatchesBrush(*p, rng);
  }
}

TEST(GradientRamp, radial_centre_and_radius_follow_the_brush_circle) {
  auto p = Path(CPathObject::Gradient::Radial, 0, 1);
  GradientRamp r = GradientRampOf(*p);
  EXPECT_FALSE(r.linear);
  // The circle's centre lies 75 units left of the gradient's origin, and it is the origin that
  // maps to the handle.
  EXPECT_EQ(r.centerX, -75);
  EXPECT_EQ(r.centerY, 0);
  EXPECT_EQ(r.radius, 1000);
  double wx, wy;
  r.toWindow.Map(0, 0, wx, wy);
  EXPECT_DOUBLE_EQ(wx, 320);  // the gradient handle: the press point
  EXPECT_DOUBLE_EQ(wy, 240);
  // Innermost first: the centre shows the last user stop's colour.
  EXPECT_EQ(r.stops.front().offset, 0);
  EXPECT_EQ(r.stops.front().color, p->m_colors[8]);
  EXPECT_EQ(r.stops.back().offset, 1);
  // Neighbours may share an offset but never go back.
  for (std::size_t i = 1; i < r.stops.size(); ++i) EXPECT_LE(r.stops[i - 1].offset, r.stops[i].offset);
}

TEST(GradientRamp, linear_runs_from_1000_left_to_1000_right_of_the_centre) {
  auto p = Path(CPathObject::Gradient::Linear, 0, 1);
  GradientRamp r = GradientRampOf(*p);
  EXPECT_TRUE(r.linear);
  EXPECT_EQ(r.startX, -1000);
  EXPECT_EQ(r.endX, 1000);
  // Offset 0.5 is the middle of -1000 to 1000.
  EXPECT_EQ(RampColorAt(r, 0.5), p->m_colors[1]);  // the stop at 0.5 sits on the centre
  EXPECT_EQ(RampColorAt(r, 0.0), p->m_colors[1]);
  EXPECT_EQ(RampColorAt(r, 1.0), p->m_colors[8]);
}

}  // namespace
