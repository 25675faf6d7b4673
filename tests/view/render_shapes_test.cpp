// A frame holding solid and gradient-filled shapes, rendered through the
// editor's redraw and checked inside and outside each shape.
#include <gtest/gtest.h>

#include "scene/pathobject.h"
#include "tests/view/render_fixture.h"

namespace {

constexpr QRgb kWhite = Rgb(255, 255, 255);
constexpr QRgb kGrey = Rgb(125, 125, 125);

QRgb ToQRgb(COLORREF c) { return Rgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
QRgb ArgbToQRgb(ARGB c) { return c & 0xFFFFFF; }

class FrameOfShapes : public RenderedView {
 protected:
  CPathObject* Add(int tool, float x, float y, int a, int b, COLORREF line, COLORREF fill) {
    return AddShape(tool, x, y, a, b, line, fill);
  }

  void SetUp() override {
    rect = Add(TOOL_RECT, 260, 260, 30, 20, RGB(0, 0, 255), RGB(255, 0, 0));
    ellipse = Add(TOOL_ELLIPSE, 380, 260, 30, 20, RGB(0, 0, 0), RGB(0, 200, 0));
    oval = Add(TOOL_OVAL, 500, 260, 30, 20, RGB(255, 0, 0), RGB(255, 0, 255));
    // Half-pixel positions put the pixel centres exactly on the stops.
    radial = Add(TOOL_RECT, 330.5f, 420.5f, 200, 50, RGB(0, 0, 0), 0);
    radial->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(330.5f, 420.5f));
    linear = Add(TOOL_RECT, 800.5f, 450.5f, 180, 40, RGB(0, 0, 0), 0);
    linear->ApplyGradientPreset(CPathObject::Gradient::Linear, FPoint(800.5f, 450.5f));
    view.Redraw();
  }

  CPathObject *rect, *ellipse, *oval, *radial, *linear;
};

TEST_F(FrameOfShapes, solid_shapes_are_filled_inside_and_outlined_in_their_line_colour) {
  EXPECT_EQ(At(260, 260), ToQRgb(rect->m_crFill));
  EXPECT_EQ(At(232, 242), ToQRgb(rect->m_crFill));
  EXPECT_EQ(At(290, 260), ToQRgb(rect->m_crLine));
  EXPECT_EQ(At(230, 260), ToQRgb(rect->m_crLine));
  EXPECT_EQ(At(260, 240), ToQRgb(rect->m_crLine));
  EXPECT_EQ(At(292, 260), kWhite);
  EXPECT_EQ(At(260, 282), kWhite);

  EXPECT_EQ(At(380, 260), ToQRgb(ellipse->m_crFill));
  EXPECT_EQ(At(380 + 25, 260 + 10), ToQRgb(ellipse->m_crFill));
  EXPECT_EQ(At(380 + 29, 260 + 19), kWhite) << "the corner of its box lies outside";
  EXPECT_EQ(At(380 + 32, 260), kWhite);

  EXPECT_EQ(At(500, 260), ToQRgb(oval->m_crFill));
  EXPECT_EQ(At(500, 260 + 6), ToQRgb(oval->m_crFill));
  EXPECT_EQ(At(500, 260 + 13), kWhite) << "the flattened oval reaches half its half-height";
  EXPECT_EQ(At(500 + 32, 260), kWhite);
}

TEST_F(FrameOfShapes, radial_fill_shows_each_stop_on_its_ring_and_the_centre_colour_at_the_handle) {
  const int gx = 330, gy = 420;  // pixel whose centre is the gradient handle
  EXPECT_EQ(At(gx, gy), ArgbToQRgb(radial->m_colors[8]));
  EXPECT_EQ(At(gx, gy), ArgbToQRgb(radial->m_colors[9]));
  for (int i = 1; i <= 8; ++i) {
    int r = int(std::lround((1.0 - double(radial->m_positions[i])) * 1000.0));
    EXPECT_EQ(At(gx - 75 + r, gy), ArgbToQRgb(radial->m_colors[i])) << "stop " << i;
  }
  EXPECT_EQ(At(gx + 180, gy), ArgbToQRgb(radial->m_colors[1])) << "stop 3's handle lies 75 px off its ring";
  EXPECT_EQ(At(120, 420), kGrey) << "left of the shape, off the canvas";
  EXPECT_EQ(At(330, 476), kWhite) << "below the shape, on the canvas";
}

TEST_F(FrameOfShapes, linear_fill_shows_each_stop_at_its_handle) {
  const int gx = 800, gy = 450;
  EXPECT_EQ(At(gx, gy), ArgbToQRgb(linear->m_colors[1]));
  for (int i = 1; i <= 8; ++i) {
    int d = int(std::lround((double(linear->m_positions[i]) - 0.5) * 2 * 1000.0));
    EXPECT_EQ(At(gx + d, gy), ArgbToQRgb(linear->m_colors[i])) << "stop " << i;
  }
  // Left of the handle the blend falls towards the boundary: flat cyan.
  EXPECT_EQ(At(gx - 150, gy), ArgbToQRgb(linear->m_colors[0]));
  EXPECT_EQ(At(gx, gy + 46), kGrey) << "below the shape";
}

TEST_F(FrameOfShapes, later_objects_cover_earlier_ones) {
  auto top = std::make_unique<CPathObject>();
  top->m_x = 260, top->m_y = 260;
  top->m_crLine = top->m_crFill = RGB(10, 20, 30);
  top->m_nDepth = 50;
  top->SetControlPoints(ToolOutline(TOOL_RECT, 5, 5));
  InsertByDepth(*view.m_pFrameList, std::move(top));
  rect->m_nDepth = 60;  // still drawn first: the list order decides
  view.Redraw();
  EXPECT_EQ(At(260, 260), Rgb(10, 20, 30));
}

}  // namespace
