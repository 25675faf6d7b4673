/*
 * Pins down how two shapes become one morph definition. The tests draw into the start and end
 * shape held by an SWFMorph and then ask for its definition. Two of them look at the result, one
 * as exact bytes and one decoded bit by bit, with the end records matched to the start records.
 * The last goes through defineError, where the definition has to fail with a telling message and
 * leave the output empty.
 */
#include "swf/morph.h"

#include <gtest/gtest.h>

#include "tests/swf/test_support.h"

namespace {

using namespace swftest;

// Hands back the message of a definition that should fail. If it succeeds after all, the empty
// string comes back, so the caller's search for its text fails as well as the check here.
std::string defineError(const swf::SWFCharacter& c) {
  swf::BitWriter out;
  swf::detail::Definer d(out);
  auto id = d.require(c);
  EXPECT_FALSE(id.ok());
  EXPECT_TRUE(out.take().empty()) << "a failed definition wrote bytes";
  return id.ok() ? "" : id.error();
}

TEST(Morph, straight_edge_paired_with_a_curve_is_written_as_a_curve) {
  auto m = swf::SWFMorph::create();
  swf::SWFShape& a = m->getShape1();
  a.setRightFill(a.addSolidFill(255, 0, 0));
  a.drawLine(2, 0);
  swf::SWFShape& b = m->getShape2();
  b.setRightFill(b.addSolidFill(0, 0, 255));
  // With control (1, 1) and anchor (2, 0) the middle of the curve lies at half the control's
  // height: 20 twips / 2 = 10, the yMax of the end bounds.
  b.drawCurveTo(1, 1, 2, 0);
  // The header word 0x0BA9 is code 46 shifted left by 6, plus 41 body bytes. The 18 counts 10
  // bytes of fills, 1 of line count and 7 of start edges. The 40 twip line turns into a curve with
  // control delta (20, 0) and anchor delta (20, 0).
  EXPECT_EQ(hex(defineBytes(*m)),
            "A9 0B 01 00 "
            "38 05 00 00 00 "                 // start bounds 0..40 x 0..0
            "38 05 00 05 00 "                 // end bounds: the curve peaks at y = 10
            "12 00 00 00 "                    // 18 bytes to the end edges
            "01 00 FF 00 00 FF 00 00 FF FF "  // red to blue
            "00 "                             // no lines
            "10 14 19 14 01 40 00 "           // fill 1 + move (0,0); the line as a curve
            "00 04 12 28 A2 96 00");          // move (0,0); the curve
}

TEST(Morph, start_and_end_lists_pair_record_for_record) {
  auto m = swf::SWFMorph::create();
  swf::SWFShape& a = m->getShape1();
  swf::SWFFill f = a.addSolidFill(1, 2, 3);
  a.setRightFill(f);
  a.movePenTo(1, 1);
  a.drawLine(4000, 0);  // too long for one record: split in both lists
  a.drawLine(0, 1);
  a.drawLine(-4000, -1);
  swf::SWFShape& b = m->getShape2();
  b.movePenTo(2, 2);
  b.drawLine(1, 0);
  b.movePenTo(7, 7);  // a move the start shape doesn't make
  b.drawCurveTo(8, 8, 9, 7);
  b.drawLine(-7, -5);

  auto tags = defineTags(*m);
  ASSERT_EQ(tags.size(), 1u);
  BitReader r(tags[0].body);
  r.u16();
  readRect(r);
  readRect(r);
  // Counted from the byte after this field, so stylesAt + offset is where the end edges must
  // start.
  std::uint32_t offset = r.u32();
  std::size_t stylesAt = r.bytePos();
  ASSERT_EQ(r.u8(), 1);   // the start shape's one fill, the end having none
  EXPECT_EQ(r.u8(), 0);   // solid
  EXPECT_EQ(r.u32(), r.u32());  // same colour at both ends
  EXPECT_EQ(r.u8(), 0);
  int fillBits = int(r.ub(4)), lineBits = int(r.ub(4));
  auto start = readShapeRecords(r, fillBits, lineBits);
  EXPECT_EQ(r.bytePos(), stylesAt + offset);
  EXPECT_EQ(r.u8(), 0);  // the end edges carry no style index widths
  auto end = readShapeRecords(r, 0, 0);
  EXPECT_EQ(r.bytePos(), tags[0].body.size());

  ASSERT_EQ(start.size(), end.size());
  std::vector<std::string> kinds;
  for (std::size_t i = 0; i < start.size(); ++i) {
    EXPECT_EQ(start[i].kind, end[i].kind) << i;
    EXPECT_EQ(start[i].hasMove, end[i].hasMove) << i;
    EXPECT_FALSE(end[i].hasFill0 || end[i].hasFill1 || end[i].hasLine) << i;
    kinds.push_back(start[i].kind == ShapeRec::Style ? "style" : start[i].kind == ShapeRec::Line ? "line"
                    : start[i].kind == ShapeRec::Curve                                          ? "curve"
                                                                                                : "end");
  }
  // 4000 px is 80000 twips, past the 65535 one record holds, so both long lines take two records
  // and so do their short partners. The style in the middle stands for the end shape's extra move;
  // the curve pairs with the line (0, 1).
  EXPECT_EQ(kinds, (std::vector<std::string>{"style", "line", "line", "style", "curve", "line", "line", "end"}));
  EXPECT_TRUE(start[0].hasFill1);
  EXPECT_EQ(std::make_pair(start[3].moveX, start[3].moveY), std::make_pair(80020, 20));  // where the pen is
  EXPECT_EQ(std::make_pair(end[3].moveX, end[3].moveY), std::make_pair(140, 140));
}

TEST(Morph, shapes_that_do_not_pair_up_are_refused) {
  struct Row {
    const char* name;
    std::function<void(swf::SWFShape&, swf::SWFShape&)> draw;
    const char* says;
  };
  const Row rows[] = {
      {"edge counts differ",
       [](swf::SWFShape& a, swf::SWFShape& b) {
         for (int i = 0; i < 4; ++i) a.drawLine(1, 0);
         for (int i = 0; i < 3; ++i) b.drawLine(1, 0);
       },
       "start shape has 4 edges, end shape 3"},
      {"fill style counts differ",
       [](swf::SWFShape& a, swf::SWFShape& b) {
         a.addSolidFill(1, 1, 1), a.addSolidFill(2, 2, 2), b.addSolidFill(3, 3, 3);
         a.drawLine(1, 0), b.drawLine(1, 0);
       },
       "2 fill styles"},
      {"fill kinds differ",
       [](swf::SWFShape& a, swf::SWFShape& b) {
         swf::SWFGradient g;
         (void)g.addEntry(0, 0, 0, 0);
         a.addSolidFill(1, 1, 1), b.addGradientFillStyle(g, swf::kFillRadialGradient);
         a.drawLine(1, 0), b.drawLine(1, 0);
       },
       "differs in kind"},
      {"gradient lengths differ",
       [](swf::SWFShape& a, swf::SWFShape& b) {
         swf::SWFGradient g1, g2;
         (void)g1.addEntry(0, 0, 0, 0), (void)g2.addEntry(0, 0, 0, 0), (void)g2.addEntry(1, 0, 0, 0);
         a.addGradientFillStyle(g1, swf::kFillRadialGradient), b.addGradientFillStyle(g2, swf::kFillRadialGradient);
         a.drawLine(1, 0), b.drawLine(1, 0);
       },
       "different lengths"},
      {"end shape out of range", [](swf::SWFShape& a, swf::SWFShape& b) { a.drawLine(1, 0), b.drawLine(1e12, 0); },
       "end shape"},
  };
  for (const auto& row : rows) {
    auto m = swf::SWFMorph::create();
    row.draw(m->getShape1(), m->getShape2());
    std::string e = defineError(*m);
    EXPECT_NE(e.find(row.says), std::string::npos) << row.name << ": " << e;
  }
}

}  // namespace
