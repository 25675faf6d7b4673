#include "swf/records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include "tests/swf/test_support.h"

namespace {

using swf::BitWriter;
using swftest::hex;

template <class F>
std::string bytesOf(F write) {
  BitWriter w;
  write(w);
  return hex(w.take());
}

TEST(Records, rect_uses_one_field_width_for_all_four_values) {
  struct Row {
    swf::Rect r;
    const char* bytes;
  };
  const Row rows[] = {
      {{0, 0, 0, 0}, "00"},
      // The 550 x 400 pixel stage.
      {{0, 11000, 0, 8000}, "78 00 05 5F 00 00 0F A0 00"},
      // A 100 x 20 text box grown by 40 twips on every side.
      {{-40, 2040, -40, 440}, "67 EC 3F C7 EC 0D C0"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(bytesOf([&](BitWriter& w) { swf::writeRect(w, row.r); }), row.bytes);
}

TEST(Records, matrix_leaves_out_identity_scale_and_zero_rotation) {
  struct Row {
    const char* name;
    swf::Matrix m;
    const char* bytes;
  };
  const Row rows[] = {
      {"identity", {}, "00"},
      {"translation only", {65536, 0, 0, 65536, 200, -100}, "12 C8 CE 00"},
      {"scale 2 x 0.5", {131072, 0, 0, 32768, 0, 0}, "CD 00 00 08 00 00 00"},
      // Quarter turn: zero scale terms still need HasScale, with no bits.
      {"rotation 90 and translation", {0, -65536, 65536, 0, 20, 20}, "83 2C 00 01 00 00 32 8A 00"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(bytesOf([&](BitWriter& w) { swf::writeMatrix(w, row.m); }), row.bytes) << row.name;
}

TEST(Records, colour_transform_writes_only_the_terms_that_change_something) {
  struct Row {
    const char* name;
    swf::Cxform c;
    const char* bytes;
  };
  const Row rows[] = {
      {"identity", {}, "00"},
      // 10-bit fields, for the 256 of the untouched channels.
      {"half transparent", {256, 256, 256, 128, 0, 0, 0, 0}, "69 00 40 10 02 00"},
      {"black: multiply by 0, alpha kept", {0, 0, 0, 256, 0, 0, 0, 0}, "68 00 00 00 04 00"},
      {"red taken away", {256, 256, 256, 256, -255, 0, 0, 0}, "A6 02 00 00 00 00"},
      // Multiply terms first, then add terms, all in one width.
      {"halfway to white", {128, 128, 128, 256, 127, 127, 127, 0}, "E8 80 20 08 04 00 7F 1F C7 F0 00"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(bytesOf([&](BitWriter& w) { swf::writeCxformWithAlpha(w, row.c); }), row.bytes) << row.name;
}

TEST(Records, tag_header_is_short_below_63_bytes_and_long_otherwise) {
  struct Row {
    std::uint16_t code;
    std::size_t length;
    bool forceLong;
    const char* bytes;
  };
  const Row rows[] = {
      {swf::kTagEnd, 0, false, "00 00"},
      {swf::kTagShowFrame, 0, false, "40 00"},
      {swf::kTagSetBackgroundColor, 3, false, "43 02"},
      {swf::kTagPlaceObject2, 62, false, "BE 06"},
      {swf::kTagPlaceObject2, 63, false, "BF 06 3F 00 00 00"},
      {swf::kTagDefineBitsJPEG2, 10, true, "7F 05 0A 00 00 00"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(bytesOf([&](BitWriter& w) { swf::writeTagHeader(w, row.code, row.length, row.forceLong); }),
              row.bytes)
        << row.code << " " << row.length;
}

TEST(Records, style_change_writes_only_the_fields_that_change) {
  struct Row {
    const char* name;
    swf::StyleChange s;
    int fillBits, lineBits;
    const char* bytes;
  };
  swf::StyleChange move;
  move.moveTo = true, move.x = 20, move.y = 20;
  swf::StyleChange fillAndLine;
  fillAndLine.fill1 = 1, fillAndLine.line = 1;
  swf::StyleChange swap;
  swap.fill0 = 2, swap.fill1 = 0;
  swf::StyleChange all;
  all.moveTo = true, all.x = -1, all.y = 0, all.fill0 = 1, all.fill1 = 1, all.line = 1;
  const Row rows[] = {
      {"move to (20, 20)", move, 1, 1, "04 CA 28"},
      {"fill 1 and line", fillAndLine, 1, 1, "33"},
      {"fill 0 set, fill 1 cleared, 2-bit indices", swap, 2, 0, "1A 00"},
      {"move to (-1, 0) in 1-bit fields, all styles", all, 1, 1, "3C 37"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(bytesOf([&](BitWriter& w) { swf::writeStyleChange(w, row.s, row.fillBits, row.lineBits); }),
              row.bytes)
        << row.name;
}

TEST(Records, straight_edges_take_the_shortest_form) {
  struct Row {
    std::int32_t dx, dy;
    const char* bytes;
  };
  const Row rows[] = {
      {100, 0, "D8 64"},                 // horizontal
      {0, -100, "D9 9C"},                // vertical
      {1, -1, "C2 E0"},                  // general, at the 2-bit minimum
      {0, 0, "C0 00"},                   // empty: horizontal
      {65535, -65536, "FE FF FF 80 00 00"},  // the largest a record holds
  };
  for (const auto& row : rows)
    EXPECT_EQ(bytesOf([&](BitWriter& w) { swf::writeStraightEdge(w, row.dx, row.dy); }), row.bytes)
        << row.dx << "," << row.dy;
}

TEST(Records, curved_edge_deltas_share_one_field_width) {
  struct Row {
    std::int32_t cdx, cdy, adx, ady;
    const char* bytes;
  };
  const Row rows[] = {
      {10, 0, 10, 20, "90 A0 0A 50"},
      {-1, -1, 1, 1, "83 D4"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(bytesOf([&](BitWriter& w) { swf::writeCurvedEdge(w, row.cdx, row.cdy, row.adx, row.ady); }),
              row.bytes);
  EXPECT_EQ(bytesOf([](BitWriter& w) { swf::writeEndShape(w); }), "00");
}

TEST(Records, fixed_point_rounds_down_but_keeps_exact_angles) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double deg = std::numbers::pi / 180;
  struct Row {
    double v;
    std::optional<std::int32_t> fixed;
  };
  const Row rows[] = {
      {1.0, 65536},
      {-0.5, -32768},
      {1.0 / 3, 21845},
      {-1.0 / 3, -21846},               // down, not towards zero
      {std::sin(30 * deg), 32768},      // 0.49999999999999994 in doubles
      {std::cos(90 * deg), 0},          // 6e-17
      {std::sin(360 * deg), 0},         // -2.4e-16: not -1
      {-std::sin(45 * deg), -46341},    // -46340.95
      {32767.99, 2147482992},
      {32768.0, std::nullopt},
      {nan, std::nullopt},
  };
  for (const auto& row : rows) EXPECT_EQ(swf::toFixed16(row.v), row.fixed) << row.v;
}

TEST(Records, pixels_round_to_the_nearest_twip) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    double px;
    std::optional<std::int32_t> twips;
  };
  const Row rows[] = {{1.0, 20},   {0.75, 15},  {-0.75, -15}, {0.024, 0},         {0.026, 1},
                      {-0.026, -1}, {5e7, 1e9}, {6e7, std::nullopt}, {inf, std::nullopt}};
  for (const auto& row : rows) EXPECT_EQ(swf::toTwips(row.px), row.twips) << row.px;
}

}  // namespace
