// Where a gradient path's stops land: the brush a path builds, sampled at
// the places its gradient and stop handles mark. Stops sit where the blend is
// steep, so every sample is taken exactly on a stop.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "scene/pathobject.h"
#include "tests/support/recording_dc.h"
#include "tests/view/render_fixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

std::unique_ptr<CPathObject> GradientPath(CPathObject::Gradient kind, float x, float y, float angle = 0,
                                          float scale = 1, FPoint press = FPoint(0, 0)) {
  auto p = std::make_unique<CPathObject>();
  p->m_x = x, p->m_y = y;
  p->m_fAngle = angle, p->m_fScale = scale;
  p->UpdateTransform();
  p->SetControlPoints(ToolOutline(TOOL_RECT, 150, 60));
  p->ApplyGradientPreset(kind, FPoint(float(x + press.x), float(y + press.y)));
  return p;
}

PathGradient BrushOf(CPathObject& p) {
  RecordingDC dc;
  p.Draw(&dc);
  auto fills = dc.Calls("FillPolygonGradient");
  EXPECT_EQ(fills.size(), 1u);
  return fills.empty() ? PathGradient{} : *fills[0].gradient;
}

ARGB ColourAt(const PathGradient& g, double x, double y) {
  auto c = g.ColorAt(x, y);
  EXPECT_TRUE(c.has_value()) << "nothing painted at " << x << "," << y;
  return c.value_or(0);
}

TEST(GradientGeometry, linear_stops_lie_where_their_handles_are) {
  for (float scale : {1.0f, 0.5f, 2.0f}) {
    auto p = GradientPath(CPathObject::Gradient::Linear, 300, 250, 0, scale);
    PathGradient g = BrushOf(*p);
    const double gx = 300, gy = 250;  // gradient handle: the press point
    EXPECT_EQ(ColourAt(g, gx, gy), p->m_colors[1]) << "a stop at 0.5 sits on the gradient handle";
    for (int i = 1; i <= 8; ++i) {
      double x = gx + (double(p->m_positions[i]) - 0.5) * scale * 2 * 1000.0;
      EXPECT_EQ(ColourAt(g, x, gy), p->m_colors[i]) << "stop " << i << " at scale " << scale;
    }
  }
}

TEST(GradientGeometry, radial_centre_lies_75_px_left_of_the_gradient_handle) {
  auto p = GradientPath(CPathObject::Gradient::Radial, 300, 250);
  PathGradient g = BrushOf(*p);
  const double gx = 300, gy = 250, cx = gx - 75;
  // The handle itself lies inside the flat centre (blend 0.925, past stop 8).
  EXPECT_EQ(ColourAt(g, gx, gy), p->m_colors[8]);
  EXPECT_EQ(ColourAt(g, cx, gy), p->m_colors[9]);
  for (int i = 1; i <= 8; ++i) {
    double r = (1.0 - double(p->m_positions[i])) * 1000.0;
    EXPECT_EQ(ColourAt(g, cx + r, gy), p->m_colors[i]) << "stop " << i << " to the right";
    EXPECT_EQ(ColourAt(g, cx, gy - r), p->m_colors[i]) << "stop " << i << " above";
  }
  // A stop handle sits (1 - p) * 1000 right of the gradient handle, so the
  // ring of its colour passes 75 px left of it: at stop 3's handle (180 px
  // right) the blend is 0.745, still stop 1's cyan.
  EXPECT_EQ(ColourAt(g, gx + 180, gy), p->m_colors[1]);
}

TEST(GradientGeometry, radial_rings_scale_with_the_shape) {
  auto p = GradientPath(CPathObject::Gradient::Radial, 300, 250, 0, 0.5f);
  PathGradient g = BrushOf(*p);
  const double cx = 300 - 75 * 0.5;
  for (int i = 1; i <= 8; ++i) {
    double r = (1.0 - double(p->m_positions[i])) * 1000.0 * 0.5;
    EXPECT_EQ(ColourAt(g, cx + r, 250), p->m_colors[i]) << "stop " << i;
  }
}

TEST(GradientGeometry, linear_gradient_turns_with_the_shape) {
  // A quarter turn: the gradient's axis points down the screen, and its
  // centre, 40 px right of the position, turns to 40 px below it.
  auto p = GradientPath(CPathObject::Gradient::Linear, 300, 250, float(kPi / 2), 1, FPoint(40, 0));
  PathGradient g = BrushOf(*p);
  const double gx = 300, gy = 290;
  EXPECT_EQ(ColourAt(g, gx, gy), p->m_colors[1]);
  for (int i = 2; i <= 8; ++i) {
    double d = (double(p->m_positions[i]) - 0.5) * 2 * 1000.0;
    EXPECT_EQ(ColourAt(g, gx, gy + d), p->m_colors[i]) << "stop " << i;
  }
  EXPECT_NE(ColourAt(g, 340 + 20, 250), p->m_colors[2]) << "the unturned axis no longer carries the stops";
}

TEST(GradientGeometry, radial_gradient_centre_stays_put_when_the_shape_turns) {
  // A quarter turn keeps the gradient handle 40 px right of the position;
  // only the 75 px offset of the circle turns, to 75 px above the handle.
  auto p = GradientPath(CPathObject::Gradient::Radial, 300, 250, float(kPi / 2), 1, FPoint(40, 0));
  PathGradient g = BrushOf(*p);
  const double gx = 340, gy = 250;
  EXPECT_EQ(ColourAt(g, gx, gy), p->m_colors[8]);
  for (int i = 1; i <= 8; ++i) {
    double r = (1.0 - double(p->m_positions[i])) * 1000.0;
    EXPECT_EQ(ColourAt(g, gx, gy - 75 + r), p->m_colors[i]) << "stop " << i << " below the centre";
    EXPECT_EQ(ColourAt(g, gx + r, gy - 75), p->m_colors[i]) << "stop " << i << " right of the centre";
  }
}

// The Qt surface paints exactly the brush's colours inside the polygon, for
// the preset stops and for stops of all different colours, on outlines
// whose rows differ in width.
using GradientOnSurface = RenderedView;

TEST_F(GradientOnSurface, interior_pixels_have_the_brush_colour_at_their_centre) {
  const ARGB distinct[10] = {0xFF102030, 0xFF405060, 0xFFF0A000, 0xFF00C0F0, 0xFF808080,
                             0xFFFF00FF, 0xFF00FF00, 0xFF204080, 0xFFA0A0FF, 0xFFFFFFFF};
  for (int tool : {TOOL_RECT, TOOL_ELLIPSE, TOOL_OVAL}) {
    for (auto kind : {CPathObject::Gradient::Radial, CPathObject::Gradient::Linear}) {
      for (float angle : {0.0f, 0.6f}) {
        for (bool preset : {true, false}) {
          auto p = GradientPath(kind, 400.5f, 300.5f, angle, 1, FPoint(20, 10));
          p->SetControlPoints(ToolOutline(tool, 150, 60));
          if (!preset) std::copy(std::begin(distinct), std::end(distinct), p->m_colors);
          PathGradient g = BrushOf(*p);
          window.Surface().fill(Qt::white);
          p->Draw(window.GetClientDC().get());
          CRect b = p->GetBounds();
          int checked = 0;
          // The outlines are convex: a row's inside lies between its
          // outermost edge crossings.
          auto inside = [&](int y) {
            double lo = 1e9, hi = -1e9, yc = y + 0.5;
            const auto& q = p->m_poly;
            for (size_t i = 0; i < q.size(); ++i) {
              CPoint a = q[i], c = q[(i + 1) % q.size()];
              if ((a.y > yc) == (c.y > yc)) continue;
              double x = a.x + double(c.x - a.x) * (yc - a.y) / double(c.y - a.y);
              lo = std::min(lo, x), hi = std::max(hi, x);
            }
            return std::pair{lo, hi};
          };
          for (int y = b.top; y <= b.bottom; ++y) {
            auto [lo1, hi1] = inside(y - 2);
            auto [lo2, hi2] = inside(y + 2);
            const double lo = std::max(lo1, lo2) + 2, hi = std::min(hi1, hi2) - 2;
            for (int x = b.left; x <= b.right; ++x) {
              // Only pixels two pixels clear of the outline.
              if (!(lo < x + 0.5 && x + 0.5 < hi)) continue;
              ++checked;
              auto want = g.ColorAt(x + 0.5, y + 0.5);
              ASSERT_TRUE(want.has_value());
              ASSERT_EQ(At(x, y), *want & 0xFFFFFF)
                  << x << "," << y << " tool " << tool << " angle " << angle << " preset " << preset;
            }
          }
          EXPECT_GT(checked, 5000);
        }
      }
    }
  }
}

}  // namespace
