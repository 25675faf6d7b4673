#include "swf/text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/swf/test_support.h"

namespace {

using namespace swftest;

TEST(BrowserFont, is_a_define_font2_with_only_a_name) {
  auto font = swf::SWFBrowserFont::create("Arial");
  ASSERT_TRUE(font.ok()) << font.error();
  EXPECT_EQ(hex(defineBytes(**font)),
            "0E 0C 01 00 "
            "04 "               // wide codes
            "00 "               // no language
            "05 41 72 69 61 6C "  // "Arial"
            "00 00 02 00");     // no glyphs; the empty code table follows
}

TEST(BrowserFont, names_are_utf8_of_at_most_255_bytes) {
  struct Row {
    std::string name;
    const char* refusal;  // nullptr: accepted
  };
  const Row rows[] = {
      {"\xC3\x9C" "ber", nullptr},
      {std::string(255, 'a'), nullptr},
      {std::string(256, 'a'), "256 bytes"},
      {"", nullptr},  // an empty name leaves the choice of face to the player
      {std::string("Ar\0ial", 6), "zero byte"},
      {"\xC3", "not UTF-8"},
      {"\xC0\xAF", "not UTF-8"},       // overlong
      {"\xED\xA0\x80", "not UTF-8"},   // a surrogate
  };
  for (const auto& row : rows) {
    auto font = swf::SWFBrowserFont::create(row.name);
    if (!row.refusal) {
      ASSERT_TRUE(font.ok()) << font.error();
      Bytes body = defineTags(**font)[0].body;
      EXPECT_EQ(body[4], row.name.size());
      EXPECT_EQ(std::string(body.begin() + 5, body.begin() + 5 + std::ptrdiff_t(row.name.size())), row.name);
    } else {
      ASSERT_FALSE(font.ok()) << row.name;
      EXPECT_NE(font.error().find(row.refusal), std::string::npos) << font.error();
    }
  }
}

TEST(TextField, is_a_read_only_multiline_device_text_with_grown_bounds) {
  auto font = swf::SWFBrowserFont::create("Arial");
  ASSERT_TRUE(font.ok());
  auto field = swf::SWFTextField::create();
  field->setFont(*font);
  field->setColor(0x11, 0x22, 0x33);
  field->setHeight(12);
  field->setBounds(100, 20);
  field->setAlignment(swf::TextAlign::Left);
  ASSERT_TRUE(field->addString("Hi\r\n").ok());
  ASSERT_TRUE(field->addString("you").ok());
  // The font is defined first, and takes id 1.
  EXPECT_EQ(hex(defineBytes(*field)),
            "0E 0C 01 00 04 00 05 41 72 69 61 6C 00 00 02 00 "
            "65 09 02 00 "
            "67 EC 3F C7 EC 0D C0 "  // -40..2040 x -40..440
            "AD "                    // HasText Multiline ReadOnly HasTextColor HasFont
            "30 "                    // HasLayout NoSelect; no UseOutlines, WordWrap, HTML
            "01 00 F0 00 "           // font 1, 240 twips
            "11 22 33 FF "
            "00 00 00 00 00 00 00 28 00 "  // left, no margins or indent, leading 40
            "00 "                          // no variable
            "48 69 0D 0A 79 6F 75 00");
}

TEST(TextField, alignment_codes) {
  const std::pair<swf::TextAlign, int> rows[] = {
      {swf::TextAlign::Left, 0}, {swf::TextAlign::Right, 1}, {swf::TextAlign::Center, 2}, {swf::TextAlign::Justify, 3}};
  for (auto [align, code] : rows) {
    auto field = swf::SWFTextField::create();
    field->setAlignment(align);
    Bytes body = defineTags(*field)[0].body;
    // Without a font: id, bounds, flags, colour, then the layout.
    BitReader r(body);
    r.u16();
    readRect(r);
    EXPECT_EQ(r.u8(), 0xAC);  // as above, without HasFont
    r.u8();
    r.u32();
    EXPECT_EQ(r.u8(), code);
  }
}

// The leading is the layout's last field: a signed 16-bit count of twips,
// rounded from pixels.
TEST(TextField, leading_is_written_in_signed_twips_and_refused_past_their_range) {
  struct Row {
    double px;
    const char* bytes;  // nullptr: refused
  };
  const Row rows[] = {
      {0, "00 00"},           {16.932, "53 01"},      {-3, "C4 FF"},   {0.024, "00 00"},
      {1638.35, "FF 7F"},     {-1638.35, "01 80"},    {1638.4, nullptr}, {-1640, nullptr},
      {std::nan(""), nullptr}, {INFINITY, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.px);
    auto field = swf::SWFTextField::create();
    field->setLeading(row.px);
    swf::BitWriter out;
    swf::detail::Definer d(out);
    auto id = d.require(*field);
    if (!row.bytes) {
      ASSERT_FALSE(id.ok());
      EXPECT_EQ(id.error(), "text field: leading out of range");
      continue;
    }
    ASSERT_TRUE(id.ok()) << id.error();
    // Without a font: id, bounds, two flag bytes, colour, align, margins
    // and indent, then the leading.
    Bytes body = defineTags(*field)[0].body;
    BitReader r(body);
    r.u16();
    readRect(r);
    r.u16();
    r.u32();
    r.u8();
    r.u32();
    r.u16();
    const std::uint8_t lo = r.u8(), hi = r.u8();
    EXPECT_EQ(hex(Bytes{lo, hi}), row.bytes);
  }
}

TEST(TextField, refuses_text_the_file_cannot_hold) {
  auto field = swf::SWFTextField::create();
  ASSERT_TRUE(field->addString("ok ").ok());
  swf::Status zero = field->addString(std::string("a\0b", 3));
  EXPECT_FALSE(zero.ok());
  EXPECT_NE(zero.error().find("zero byte"), std::string::npos);
  EXPECT_FALSE(field->addString("caf\xE9").ok());
  EXPECT_EQ(field->text(), "ok ");

  const std::pair<double, double> badBounds[] = {{-1, 10}, {10, std::nan("")}};
  for (auto [w, h] : badBounds) {
    auto f = swf::SWFTextField::create();
    f->setBounds(w, h);
    swf::BitWriter out;
    swf::detail::Definer d(out);
    EXPECT_FALSE(d.require(*f).ok()) << w << "x" << h;
  }
  auto tall = swf::SWFTextField::create();
  tall->setHeight(4000);  // 80000 twips
  tall->setLabel("the text \"Sale\"");
  swf::BitWriter out;
  swf::detail::Definer d(out);
  auto id = d.require(*tall);
  ASSERT_FALSE(id.ok());
  // A failure names the character by its label first.
  EXPECT_EQ(id.error(), "the text \"Sale\": text field: font height out of range");
}

}  // namespace
