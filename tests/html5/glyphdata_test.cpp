// A glyph's outline as the page's path data: whole font units, each point
// from the one before (from a contour's start after it closes), quadratics
// where the face's cubics are raised ones.
#include "html5/glyphdata.h"

#include <gtest/gtest.h>

#include "platform/glyphs.h"

namespace {

TEST(PathData, is_relative_whole_units_with_quadratics_for_raised_cubics) {
  GlyphOutline o;
  using Op = GlyphOutline::Op;
  // A square with a rounded side: a quadratic from (100, 0) through (150, -50)
  // to (100, -100), raised to a cubic; then a true cubic contour.
  o.ops = {Op::Move, Op::Line, Op::Cubic, Op::Line, Op::Line, Op::Move, Op::Cubic, Op::Line};
  o.xy = {0,     0,     100.2, 0,   // move, line
          100.2 + (150 - 100.2) * 2 / 3, -50 * 2.0 / 3, 100 + 50 * 2.0 / 3, -100 + 50 * 2.0 / 3, 100, -100,
          0,     -100,  0,     0,     // lines back
          300,   -10,                 // the second contour
          310,   -60,   360,   -70,   400, -10,
          300,   -10};
  EXPECT_EQ(html5::PathData(o), "m0 0l100 0q50-50 0-100l-100 0 0 100zm300-10c10-50 60-60 100 0l-100 0z");
  EXPECT_EQ(html5::PathData(GlyphOutline{}), "");
}

}  // namespace
