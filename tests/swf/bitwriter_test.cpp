/*
 * Checks BitWriter's output byte for byte: calls go into a fresh writer, take() hands over its
 * bytes and hex() turns them into text to compare. The last test covers the two functions that
 * tell how narrow a field can be for a value.
 */
#include "swf/bitwriter.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "tests/swf/test_support.h"

namespace {

using swf::BitWriter;
using swftest::hex;

struct BitCase {
  const char* name;
  std::function<void(BitWriter&)> write;
  const char* bytes;
};

// Bits left over in the last byte are zeros at its low end: -2 and 3 in 4 bits each are 1110 and
// 0011, so E3, while 0xABC in 12 bits ends in a half-filled C0.
TEST(BitWriter, packs_fields_most_significant_bit_first) {
  const BitCase cases[] = {
      {"three flags, padded", [](BitWriter& w) { w.ub(1, 1), w.ub(0, 1), w.ub(1, 1); }, "A0"},
      {"fields filling a byte", [](BitWriter& w) { w.ub(0x1F, 5), w.ub(7, 3); }, "FF"},
      {"negative in 3 bits", [](BitWriter& w) { w.sb(-1, 3); }, "E0"},
      {"-2 then 3 in 4 bits each", [](BitWriter& w) { w.sb(-2, 4), w.sb(3, 4); }, "E3"},
      {"12 bits across bytes", [](BitWriter& w) { w.ub(0xABC, 12); }, "AB C0"},
      {"a zero-width field writes nothing", [](BitWriter& w) { w.ub(3, 2), w.ub(0, 0), w.ub(1, 2); }, "D0"},
      {"32 bits after one", [](BitWriter& w) { w.ub(0, 1), w.ub(0xFFFFFFFF, 32); }, "7F FF FF FF 80"},
      {"byte value closes the bit run", [](BitWriter& w) { w.ub(1, 1), w.u8(0x7F); }, "80 7F"},
      {"little-endian integers", [](BitWriter& w) { w.u16(0x1234), w.u32(0x01020304); }, "34 12 04 03 02 01"},
      {"zero-terminated string", [](BitWriter& w) { w.string("ab"); }, "61 62 00"},
      {"later alignment is a no-op", [](BitWriter& w) { w.u8(1), w.align(), w.align(); }, "01"},
  };
  for (const auto& c : cases) {
    BitWriter w;
    c.write(w);
    EXPECT_EQ(hex(w.take()), c.bytes) << c.name;
  }
}

// The open byte counts already: 1 + 2 + 1 = 4. The patch replaces offsets 1 and 2, low byte first,
// and leaves the open bits 001 to come out as 20.
TEST(BitWriter, patches_a_written_u16_and_counts_a_partial_byte) {
  BitWriter w;
  w.u8(9);
  w.u16(0);
  w.ub(1, 3);
  EXPECT_EQ(w.size(), 4u);
  w.patchU16(1, 0xBEEF);
  EXPECT_EQ(hex(w.take()), "09 EF BE 20");
}

TEST(BitWriter, counts_the_fewest_bits_of_a_value) {
  struct Row {
    std::int64_t v;
    int signedBits;
  };
  // Signed widths include the sign bit: 1 is 01 and takes two bits, -1 is a single 1, and -4 is
  // 100.
  const Row signedRows[] = {{0, 0},      {1, 2},      {-1, 1},     {2, 3},         {-2, 2},
                            {3, 3},      {-3, 3},     {-4, 3},     {4, 4},         {127, 8},
                            {-128, 8},   {128, 9},    {65535, 17}, {-65536, 17},   {65536, 18},
                            {INT32_MAX, 32}, {INT32_MIN, 32}};
  for (const auto& r : signedRows) EXPECT_EQ(swf::signedBits(r.v), r.signedBits) << r.v;

  struct URow {
    std::uint64_t v;
    int bits;
  };
  const URow unsignedRows[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {255, 8}, {256, 9}};
  for (const auto& r : unsignedRows) EXPECT_EQ(swf::unsignedBits(r.v), r.bits) << r.v;
}

}  // namespace
