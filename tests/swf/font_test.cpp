#include "swf/font.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/swf/test_support.h"

namespace {

using namespace swftest;
using swf::SWFGlyph;

std::string shapeOf(const SWFGlyph& g) { return hex(swf::detail::encodeGlyph(g).shape); }

// A size x size square standing on (x, y), drawn from that corner
// counter-clockwise on a y-down screen (the ink on its left) or clockwise.
void square(SWFGlyph& g, double x, double y, double size, bool ccw, bool close = true) {
  g.movePenTo(x, y);
  if (ccw) {
    g.drawLineTo(x + size, y);
    g.drawLineTo(x + size, y - size);
    g.drawLineTo(x, y - size);
  } else {
    g.drawLineTo(x, y - size);
    g.drawLineTo(x + size, y - size);
    g.drawLineTo(x + size, y);
  }
  if (close) g.drawLineTo(x, y);
}

TEST(Glyph, outline_is_one_fill_style_no_lines_and_edges_from_its_contours) {
  SWFGlyph box;
  square(box, 0, 0, 10, true);
  SWFGlyph empty, arch;  // arch: along the baseline, then back over an arch
  arch.drawLineTo(20, 0);
  arch.drawCurveTo(10, -20, 0, 0);
  struct Row {
    const char* name;
    const SWFGlyph& glyph;
    const char* bytes;
  };
  const Row rows[] = {
      {"nothing drawn", empty, "10 00"},
      // 1 fill bit, 0 line bits; move to (0, 0) selecting fill style 0 = 1;
      // four 5-bit straight edges.
      {"square", box, "10 0C 1C C5 66 DB 32 D9 AA 00"},
      {"line and curve", arch, "10 0C 1D 05 24 DA CD 94 00"},
  };
  for (const Row& row : rows) EXPECT_EQ(shapeOf(row.glyph), row.bytes) << row.name;
  EXPECT_EQ(swf::detail::encodeGlyph(box).bounds, (swf::Rect{0, 10, -10, 0}));
  EXPECT_EQ(swf::detail::encodeGlyph(arch).bounds, (swf::Rect{0, 20, -10, 0}));  // the arch's top, not its control
}

TEST(Glyph, contours_are_turned_so_the_ink_is_on_their_left_whichever_way_they_were_drawn) {
  // A square ring with a dot in its hole: outer counter-clockwise, hole
  // clockwise, dot (inside two contours) counter-clockwise again.
  auto ring = [](bool outer, bool hole, bool dot, bool close = true) {
    SWFGlyph g;
    square(g, 0, 0, 100, outer, close);
    square(g, 25, -25, 50, hole, close);
    square(g, 45, -45, 10, dot, close);
    return shapeOf(g);
  };
  const std::string canonical = ring(true, false, true);
  for (int drawn = 0; drawn < 8; ++drawn)
    EXPECT_EQ(ring(drawn & 1, drawn & 2, drawn & 4), canonical) << "drawn " << drawn;
  EXPECT_EQ(ring(false, true, false, false), canonical) << "contours left open are closed";
}

TEST(Glyph, cubics_are_drawn_as_quadratics) {
  SWFGlyph quadratic, raised, bent, straight;
  quadratic.drawCurveTo(100, -200, 300, 0);
  // The same curve as a cubic: exactly the one quadratic again.
  raised.drawCubicTo(200.0 / 3, -400.0 / 3, 500.0 / 3, -400.0 / 3, 300, 0);
  EXPECT_EQ(shapeOf(raised), shapeOf(quadratic));
  // A real cubic: several curved edges, within half a unit by default.
  bent.drawCubicTo(0, -300, 300, -300, 300, 0);
  straight.drawCubicTo(0, -300, 300, -300, 300, 0, 1000);
  ASSERT_EQ(bent.contours().size(), 1u);
  EXPECT_EQ(bent.contours()[0].edges.size(), 4u);
  EXPECT_EQ(straight.contours()[0].edges.size(), 1u);
}

TEST(Font, define_font2_holds_the_glyphs_by_code_and_their_layout) {
  auto font = swf::SWFFont::create("Z");
  ASSERT_TRUE(font.ok()) << font.error();
  SWFGlyph i;
  square(i, 0, 0, 10, true);
  ASSERT_TRUE((*font)->addGlyph('I', i, 300).ok());
  ASSERT_TRUE((*font)->addGlyph(' ', SWFGlyph{}, 250.4).ok());  // added later, sorted first
  ASSERT_TRUE((*font)->setMetrics(900, 200, 50).ok());
  EXPECT_EQ((*font)->glyphIndex(' '), 0);
  EXPECT_EQ((*font)->glyphIndex('I'), 1);
  EXPECT_EQ((*font)->glyphIndex('J'), -1);
  EXPECT_EQ(hex(defineBytes(**font)),
            "2F 0C 01 00 "
            "84 "             // layout, wide codes
            "00 01 5A "       // no language; "Z"
            "02 00 "          // two glyphs
            "06 00 08 00 12 00 "  // their offsets and the code table's, from the first offset
            "10 00 "          // the space: no edges
            "10 0C 1C C5 66 DB 32 D9 AA 00 "
            "20 00 49 00 "    // codes, ascending
            "84 03 C8 00 32 00 "  // ascent 900, descent 200, leading 50
            "FA 00 2C 01 "    // advances 250, 300
            "00 "             // the space's bounds: none
            "28 15 60 00 "    // 0..10 x -10..0
            "00 00");         // no kerning
}

TEST(Font, offsets_widen_once_the_glyphs_pass_64_kib) {
  auto font = swf::SWFFont::create("big");
  ASSERT_TRUE(font.ok());
  SWFGlyph zigzag;  // about 1.5 KiB of edges
  for (int k = 0; k < 300; ++k) zigzag.drawLineTo(k * 100 % 30000, k % 2 ? -9000 : 9000);
  const std::size_t shapeSize = swf::detail::encodeGlyph(zigzag).shape.size();
  const int glyphs = int(0x10000 / shapeSize) + 1;
  for (int c = 0; c < glyphs; ++c) ASSERT_TRUE((*font)->addGlyph(std::uint32_t(c), zigzag, 500).ok());
  Bytes body = defineTags(**font)[0].body;
  EXPECT_EQ(body[2], 0x8C);  // layout, wide offsets, wide codes
  BitReader r(body.data() + 10, body.size() - 10);  // after id, flags, language, "big", count
  EXPECT_EQ(r.u32(), 4u * std::uint32_t(glyphs + 1));
  EXPECT_EQ(r.u32(), 4u * std::uint32_t(glyphs + 1) + shapeSize);
}

TEST(Font, refuses_what_the_file_cannot_hold_and_keeps_its_glyphs) {
  auto font = swf::SWFFont::create("F");
  ASSERT_TRUE(font.ok());
  SWFGlyph ok, far, badCubic;
  square(ok, 0, 0, 10, true);
  far.drawLineTo(40000, 0);
  badCubic.drawCubicTo(1, 1, 2, 2, 3, 0, 0);
  ASSERT_TRUE((*font)->addGlyph('a', ok, 500).ok());
  struct Row {
    std::uint32_t code;
    const SWFGlyph& glyph;
    double advance;
    const char* says;
  };
  const Row rows[] = {
      {0x1F600, ok, 500, "glyph code U+1F600 is beyond U+FFFF"},
      {'a', ok, 500, "the font has a glyph for U+0061 already"},
      {'b', far, 500, "glyph U+0062: glyph point out of range"},
      {'c', badCubic, 500, "glyph U+0063: glyph cubic curve tolerance 0 is not above 0"},
      {'d', ok, 32768, "glyph U+0064: advance out of range"},
      {'e', ok, std::nan(""), "glyph U+0065: advance out of range"},
  };
  for (const Row& row : rows) {
    swf::Status s = (*font)->addGlyph(row.code, row.glyph, row.advance);
    ASSERT_FALSE(s.ok()) << row.says;
    EXPECT_EQ(s.error(), row.says);
  }
  EXPECT_EQ((*font)->glyphCount(), 1u);
  EXPECT_FALSE((*font)->setMetrics(-1, 0, 0).ok());
  EXPECT_FALSE((*font)->setMetrics(0, 65536, 0).ok());
  EXPECT_FALSE((*font)->setMetrics(0, 0, std::nan("")).ok());
  EXPECT_FALSE(swf::SWFFont::create(std::string(256, 'x')).ok());
}

}  // namespace
