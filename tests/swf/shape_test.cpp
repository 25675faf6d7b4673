#include "swf/shape.h"

#include <gtest/gtest.h>

#include <cmath>

#include <cstdlib>

#include "tests/swf/test_support.h"

namespace {

using namespace swftest;

// The body of the one DefineShape3 that defining s writes.
Bytes shapeBody(const swf::SWFShape& s) {
  auto tags = defineTags(s);
  EXPECT_EQ(tags.size(), 1u);
  if (tags.empty()) return {};
  EXPECT_EQ(tags[0].code, swf::kTagDefineShape3);
  return tags[0].body;
}

std::unique_ptr<swf::SWFShape> box(double x, double y, double w, double h) {
  auto s = swf::SWFShape::create();
  s->movePenTo(x, y);
  s->drawLine(w, 0);
  s->drawLine(0, h);
  s->drawLine(-w, 0);
  s->drawLine(0, -h);
  return s;
}

TEST(Shape, filled_square_is_written_byte_for_byte) {
  auto s = swf::SWFShape::create();
  s->setRightFill(s->addSolidFill(255, 0, 0));
  s->drawLine(10, 0);
  s->drawLine(0, 10);
  s->drawLine(-10, 0);
  s->drawLine(0, -10);
  EXPECT_EQ(hex(defineBytes(*s)),
            "1B 08 01 00 "                          // header, id 1
            "48 01 90 00 64 00 "                    // bounds 0..200 x 0..200
            "01 00 FF 00 00 FF 00 "                 // one solid red fill, no lines
            "10 "                                   // 1 fill bit, 0 line bits
            "13 B8 C8 DD 64 6E 4E 37 67 00 00");    // fill 1, four edges, end
}

TEST(Shape, long_straight_edge_is_split_into_fitting_pieces) {
  auto s = swf::SWFShape::create();
  s->drawLine(4000, 0);  // 80000 twips: two edges of 40000
  EXPECT_EQ(hex(defineBytes(*s)),
            "16 08 01 00 90 00 00 9C 40 00 00 00 00 00 00 00 00 "
            "FC 4E 20 7E 27 10 00");
}

TEST(Shape, long_edges_split_so_the_pieces_still_meet_the_end_point) {
  struct Row {
    const char* name;
    std::function<void(swf::SWFShape&)> draw;
    int x, y;  // where the pen ends, twips
  };
  const Row rows[] = {
      {"diagonal line", [](swf::SWFShape& s) { s.drawLine(10000, -7777.7); }, 200000, -155554},
      {"line from a moved pen", [](swf::SWFShape& s) { s.movePenTo(-5000, 3); s.drawLine(9999.95, 0); }, 99999, 60},
      {"wide curve", [](swf::SWFShape& s) { s.drawCurveTo(6000, 9000, 12000.05, 1); }, 240001, 20},
      {"curve turning back", [](swf::SWFShape& s) { s.drawCurveTo(-8000, 0, 0, -8000); }, 0, -160000},
  };
  for (const auto& row : rows) {
    auto s = swf::SWFShape::create();
    row.draw(*s);
    PlainShape p = readStylelessShape(shapeBody(*s));
    std::int64_t x = 0, y = 0;
    int edges = 0;
    for (const ShapeRec& r : p.records) {
      if (r.kind == ShapeRec::Style && r.hasMove) x = r.moveX, y = r.moveY;
      if (r.kind == ShapeRec::Line) x += r.dx, y += r.dy, ++edges;
      if (r.kind == ShapeRec::Curve) x += r.cdx + r.adx, y += r.cdy + r.ady, ++edges;
      if (r.kind == ShapeRec::Line || r.kind == ShapeRec::Curve) {
        EXPECT_LE(r.numBits, 17) << row.name;
      }
    }
    EXPECT_GT(edges, 1) << row.name;
    EXPECT_EQ(x, row.x) << row.name;
    EXPECT_EQ(y, row.y) << row.name;
  }
}

TEST(Shape, outline_drawn_with_fractional_steps_closes_exactly) {
  auto s = swf::SWFShape::create();
  s->movePenTo(0.37, 0.81);
  const double steps[][2] = {{10.013, 0.031}, {0.049, 7.977}, {-3.3333, 3.3333}, {-6.7287, -11.3413}};
  for (auto& d : steps) s->drawLine(d[0], d[1]);
  PlainShape p = readStylelessShape(shapeBody(*s));
  ASSERT_EQ(p.records.front().kind, ShapeRec::Style);
  std::int32_t x = p.records.front().moveX, y = p.records.front().moveY;
  for (const ShapeRec& r : p.records) x += r.dx, y += r.dy;
  EXPECT_EQ(x, p.records.front().moveX);
  EXPECT_EQ(y, p.records.front().moveY);
}

TEST(Shape, style_changes_are_emitted_only_when_a_style_changes) {
  auto s = swf::SWFShape::create();
  swf::SWFFill red = s->addSolidFill(255, 0, 0);
  swf::SWFFill blue = s->addSolidFill(0, 0, 255);
  s->setLine(20, 0, 0, 0);
  s->setRightFill(red);
  s->movePenTo(1, 1);
  s->drawLine(1, 0);
  s->setRightFill(red);  // unchanged: no record
  s->drawLine(1, 0);
  s->setLeftFill(blue);
  s->setRightFill(swf::SWFFill());
  s->drawLine(1, 0);
  s->setLine(0, 0, 0, 0);  // no line
  s->movePenTo(5, 5);
  s->drawLine(1, 0);
  s->movePenTo(9, 9);  // nothing drawn after it: dropped

  Bytes body = shapeBody(*s);
  BitReader r(body);
  r.u16();
  readRect(r);
  ASSERT_EQ(r.u8(), 2);
  for (int i = 0; i < 2; ++i) r.u8(), r.u32();
  ASSERT_EQ(r.u8(), 1);
  r.u16(), r.u32();
  int fillBits = int(r.ub(4)), lineBits = int(r.ub(4));
  EXPECT_EQ(fillBits, 2);
  EXPECT_EQ(lineBits, 1);
  auto recs = readShapeRecords(r, fillBits, lineBits);
  std::vector<std::string> seen;
  for (const ShapeRec& rec : recs) {
    std::string t;
    if (rec.kind == ShapeRec::Style) {
      t = "style";
      if (rec.hasMove) t += " move " + std::to_string(rec.moveX) + "," + std::to_string(rec.moveY);
      if (rec.hasFill0) t += " fill0=" + std::to_string(rec.fill0);
      if (rec.hasFill1) t += " fill1=" + std::to_string(rec.fill1);
      if (rec.hasLine) t += " line=" + std::to_string(rec.line);
    } else {
      t = rec.kind == ShapeRec::End ? "end" : "edge";
    }
    seen.push_back(t);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"style move 20,20 fill1=1 line=1", "edge", "edge",
                                            "style fill0=2 fill1=0", "edge", "style move 100,100 line=0",
                                            "edge", "end"}));
}

TEST(Shape, bounds_cover_curve_extrema_and_half_the_line_width) {
  struct Row {
    const char* name;
    std::function<void(swf::SWFShape&)> draw;
    swf::Rect edges, bounds;
  };
  const Row rows[] = {
      // Peak at t = 1/2: y = 10 twips below the chord, not at the control point's 20.
      {"curve bulging down", [](swf::SWFShape& s) { s.drawCurveTo(1, 1, 2, 0); }, {0, 40, 0, 10}, {0, 40, 0, 10}},
      {"curve with an inner control point", [](swf::SWFShape& s) { s.drawCurveTo(1, 0.5, 2, 1); },
       {0, 40, 0, 20}, {0, 40, 0, 20}},
      {"stroked line", [](swf::SWFShape& s) { s.setLine(30, 0, 0, 0); s.movePenTo(1, 1); s.drawLine(1, 0); },
       {20, 40, 20, 20}, {5, 55, 5, 35}},
      // Only lines actually stroking an edge count.
      {"line chosen after drawing", [](swf::SWFShape& s) { s.drawLine(1, 0); s.setLine(200, 0, 0, 0); },
       {0, 20, 0, 0}, {0, 20, 0, 0}},
      {"pen move alone", [](swf::SWFShape& s) { s.movePenTo(50, 50); }, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const auto& row : rows) {
    auto s = swf::SWFShape::create();
    row.draw(*s);
    EXPECT_EQ(s->edgeBounds(), row.edges) << row.name;
    EXPECT_EQ(s->bounds(), row.bounds) << row.name;
  }
}

// The matrix of the shape's first fill style.
Matrix firstFillMatrix(const swf::SWFShape& s) {
  Bytes body = shapeBody(s);
  BitReader r(body);
  r.u16();
  readRect(r);
  EXPECT_EQ(r.u8(), 1);
  EXPECT_EQ(r.u8(), 0x12);
  return readMatrix(r);
}

TEST(Shape, radial_fill_is_fitted_to_the_edge_bounds_then_scaled_and_moved) {
  struct Row {
    double x, y, w, h;  // the box, pixels
    double sx, sy, mx, my;
    Matrix m;
  };
  const Row rows[] = {
      // 2000 x 1000 twips: 2000/32768 in 16.16 is 4000; centre (1000, 500).
      {0, 0, 100, 50, 1, 1, 0, 0, {4000, 0, 0, 2000, 1000, 500}},
      {10, 10, 20, 40, 1, 1, 0, 0, {800, 0, 0, 1600, 400, 600}},
      {0, 0, 100, 50, 1.5, 2, 10, -5, {6000, 0, 0, 4000, 1200, 400}},
      {0, 0, 100, 50, 0.3, 1, 0, 0, {1200, 0, 0, 2000, 1000, 500}},
  };
  for (const auto& row : rows) {
    auto s = box(row.x, row.y, row.w, row.h);
    swf::SWFGradient g;
    ASSERT_TRUE(g.addEntry(0, 255, 255, 255).ok());
    ASSERT_TRUE(g.addEntry(1, 0, 0, 0).ok());
    swf::SWFFill f(s->addGradientFillStyle(g, swf::kFillRadialGradient));
    // Added after the edges: the placement is settled when the shape is written.
    f.scaleXY(row.sx, row.sy);
    f.move(row.mx, row.my);
    EXPECT_EQ(firstFillMatrix(*s), row.m) << row.x << "," << row.y << " " << row.sx << "x" << row.sy;
  }
}

TEST(Shape, gradient_placed_by_its_own_matrix_ignores_bounds_scale_and_move) {
  // A unit of the square is 16384 twips, a shape pixel 20: one unit per
  // pixel is 20/16384, 80 in 16.16.
  struct Row {
    double a, b, c, d, tx, ty;
    Matrix m;
  };
  const Row rows[] = {
      {100, 10, -10, 100, 50, 25, {8000, 800, -800, 8000, 1000, 500}},
      {-3.5, 0, 0, 2, -0.05, 0.04, {-280, 0, 0, 160, -1, 1}},
  };
  for (const auto& row : rows) {
    auto s = box(0, 0, 100, 50);
    swf::SWFGradient g;
    ASSERT_TRUE(g.addEntry(0, 255, 255, 255).ok());
    swf::SWFFill f(s->addGradientFillStyle(g, swf::kFillRadialGradient));
    f.scaleXY(3, 3);
    f.move(7, 7);
    f.setMatrix(row.a, row.b, row.c, row.d, row.tx, row.ty);
    EXPECT_EQ(firstFillMatrix(*s), row.m) << row.a;
  }
  auto huge = box(0, 0, 10, 10);
  swf::SWFGradient g;
  ASSERT_TRUE(g.addEntry(0, 0, 0, 0).ok());
  swf::SWFFill f(huge->addGradientFillStyle(g, swf::kFillRadialGradient));
  f.setMatrix(1e8, 0, 0, 1, 0, 0);
  swf::BitWriter out;
  swf::detail::Definer d(out);
  auto id = d.require(*huge);
  ASSERT_FALSE(id.ok());
  EXPECT_NE(id.error().find("gradient fill scale out of range"), std::string::npos) << id.error();
}

TEST(Shape, gradient_fill_style_bytes) {
  auto s = box(0, 0, 100, 50);
  swf::SWFGradient g;
  ASSERT_TRUE(g.addEntry(1, 0, 0, 255, 128).ok());
  ASSERT_TRUE(g.addEntry(0, 255, 0, 0).ok());
  swf::SWFFill f(s->addGradientFillStyle(g, swf::kFillRadialGradient));
  f.scaleXY(1.5, 2);
  f.move(10, -5);
  Bytes body = shapeBody(*s);
  BitReader r(body);
  r.u16();
  readRect(r);
  std::size_t at = r.bytePos();
  // Count, type, matrix, two stops in order.
  EXPECT_EQ(hex(body.data() + at, 21), "01 12 B9 77 03 E8 0C 4B 01 90 02 00 FF 00 00 FF FF 00 00 FF 80");
}

TEST(Shape, refuses_values_it_cannot_write) {
  struct Row {
    const char* name;
    std::function<void(swf::SWFShape&)> draw;
  };
  const Row rows[] = {
      {"pen beyond range", [](swf::SWFShape& s) { s.movePenTo(1e9, 0); }},
      {"line to nan", [](swf::SWFShape& s) { s.drawLine(std::nan(""), 0); }},
      {"curve point infinite", [](swf::SWFShape& s) { s.drawCurveTo(0, 1e300 * 1e10, 1, 1); }},
      {"unknown gradient kind", [](swf::SWFShape& s) { s.addGradientFillStyle(swf::SWFGradient(), 0x13); }},
      {"fill of another shape", [](swf::SWFShape& s) {
         static auto other = swf::SWFShape::create();
         s.setRightFill(other->addSolidFill(1, 2, 3));
       }},
  };
  for (const auto& row : rows) {
    auto s = swf::SWFShape::create();
    row.draw(*s);
    EXPECT_FALSE(s->error().empty()) << row.name;
    swf::BitWriter out;
    swf::detail::Definer d(out);
    EXPECT_FALSE(d.require(*s).ok()) << row.name;
  }
  // A gradient fill must have a stop.
  auto s = box(0, 0, 1, 1);
  s->setRightFill(swf::SWFFill(s->addGradientFillStyle(swf::SWFGradient(), swf::kFillLinearGradient)));
  swf::BitWriter out;
  swf::detail::Definer d(out);
  auto id = d.require(*s);
  ASSERT_FALSE(id.ok());
  EXPECT_NE(id.error().find("no entries"), std::string::npos) << id.error();
}

TEST(Gradient, holds_eight_entries_and_refuses_a_ninth) {
  swf::SWFGradient g;
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(g.addEntry(i / 7.0, 0, 0, 0).ok());
  swf::Status s = g.addEntry(0.5, 1, 1, 1);
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.error().find("8"), std::string::npos) << s.error();
  EXPECT_EQ(g.entries().size(), 8u);
}

TEST(Gradient, ratios_round_to_255ths_and_out_of_range_ones_are_refused) {
  struct Row {
    double ratio;
    int stored;  // -1: refused
  };
  const Row rows[] = {{0, 0},        {1, 255},     {0.5, 128},  {0.25, 64}, {0.2, 51},
                      {1.0000001, 255}, {-0.001, 0}, {1.5, -1},   {-0.5, -1}, {std::nan(""), -1}};
  for (const auto& row : rows) {
    swf::SWFGradient g;
    swf::Status s = g.addEntry(row.ratio, 0, 0, 0);
    if (row.stored < 0) {
      EXPECT_FALSE(s.ok()) << row.ratio;
      EXPECT_TRUE(g.entries().empty());
    } else {
      ASSERT_TRUE(s.ok()) << row.ratio << ": " << s.error();
      EXPECT_EQ(g.entries()[0].ratio, row.stored) << row.ratio;
    }
  }
}

TEST(Gradient, entries_stay_in_ratio_order_ties_in_the_order_added) {
  swf::SWFGradient g;
  ASSERT_TRUE(g.addEntry(0.8, 1, 0, 0).ok());
  ASSERT_TRUE(g.addEntry(0.2, 2, 0, 0).ok());
  ASSERT_TRUE(g.addEntry(0.8, 3, 0, 0).ok());
  ASSERT_TRUE(g.addEntry(0.0, 4, 0, 0).ok());
  std::vector<std::pair<int, int>> got;
  for (const auto& e : g.entries()) got.emplace_back(e.ratio, e.color.r);
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{0, 4}, {51, 2}, {204, 1}, {204, 3}}));
}

}  // namespace
