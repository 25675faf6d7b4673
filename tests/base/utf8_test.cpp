// The one UTF-8 check: the drawing file, the movie's texts and the banner
// page all take the same text as well-formed, and the page shows each byte of
// anything else as U+FFFD.
#include <gtest/gtest.h>

#include "base/utf8.h"

namespace {

TEST(Utf8, the_edges_of_each_form_are_well_formed_and_what_lies_past_them_is_not) {
  const struct {
    const char* name;
    std::string bytes;
    std::u32string lenient;  // as the page shows it
  } rows[] = {
      {"ascii and a zero byte", std::string("a\0z", 3), {U'a', 0, U'z'}},
      {"two bytes, lowest", "\xC2\x80", {0x80}},
      {"three bytes, lowest", "\xE0\xA0\x80", {0x800}},
      {"last before the surrogates", "\xED\x9F\xBF", {0xD7FF}},
      {"first after the surrogates", "\xEE\x80\x80", {0xE000}},
      {"four bytes, lowest", "\xF0\x90\x80\x80", {0x10000}},
      {"the last code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
      {"overlong two bytes", "\xC1\xBF", {0xFFFD, 0xFFFD}},
      {"overlong three bytes", "\xE0\x9F\xBF", {0xFFFD, 0xFFFD, 0xFFFD}},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
      {"a surrogate half", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
      {"a lead byte no character has", "\xF5\x80\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
      {"a lone continuation byte", "a\x80z", {U'a', 0xFFFD, U'z'}},
      {"a character cut short", "\xE2\x82", {0xFFFD, 0xFFFD}},
      {"a character cut by the next", "\xE2\x82" "a", {0xFFFD, 0xFFFD, U'a'}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const bool wellFormed = row.lenient.find(0xFFFD) == std::u32string::npos;
    std::u32string strict;
    EXPECT_EQ(DecodeUtf8(row.bytes, &strict), wellFormed);
    EXPECT_EQ(IsUtf8(row.bytes), wellFormed);
    if (wellFormed) {
      EXPECT_EQ(strict, row.lenient);
    }
    EXPECT_EQ(DecodeUtf8Lenient(row.bytes), row.lenient);
  }
}

}  // namespace
