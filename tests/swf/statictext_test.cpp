#include "swf/statictext.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/swf/test_support.h"

namespace {

using namespace swftest;

// "Z": a 10-unit square 'I' (advance 300) and a space (advance 250).
std::shared_ptr<swf::SWFFont> squareFont() {
  auto font = swf::SWFFont::create("Z");
  EXPECT_TRUE(font.ok());
  swf::SWFGlyph i;
  i.drawLineTo(10, 0);
  i.drawLineTo(10, -10);
  i.drawLineTo(0, -10);
  EXPECT_TRUE((*font)->addGlyph('I', i, 300).ok());
  EXPECT_TRUE((*font)->addGlyph(' ', swf::SWFGlyph{}, 250).ok());
  return *font;
}

// A text record as read back: where it starts, its style fields, its glyphs.
struct Record {
  std::uint8_t flags = 0;
  std::int32_t x = 0, y = 0;
  std::vector<std::pair<std::uint32_t, std::int32_t>> glyphs;
};

std::vector<Record> records(const Bytes& body) {
  BitReader r(body);
  r.u16();
  readRect(r);
  readMatrix(r);
  int glyphBits = r.u8(), advanceBits = r.u8();
  std::vector<Record> out;
  while (std::uint8_t flags = r.u8()) {
    Record rec;
    rec.flags = flags;
    if (flags & 0x08) r.u16();
    if (flags & 0x04) r.u32();
    if (flags & 0x01) rec.x = std::int16_t(r.u16());
    if (flags & 0x02) rec.y = std::int16_t(r.u16());
    if (flags & 0x08) r.u16();
    for (int n = r.u8(); n > 0; --n) {
      std::uint32_t index = r.ub(glyphBits);
      rec.glyphs.emplace_back(index, r.sb(advanceBits));
    }
    r.align();
    out.push_back(rec);
    if (r.overrun()) break;
  }
  EXPECT_FALSE(r.overrun());
  return out;
}

TEST(StaticText, records_give_each_run_its_place_and_only_the_style_that_changes) {
  auto text = swf::SWFText::create();
  text->setFont(squareFont());
  text->setHeight(51.2);  // 1024 twips: a font unit is a twip
  text->setColor(0x11, 0x22, 0x33);
  text->moveTo(10, 20);
  ASSERT_TRUE(text->addString("I I").ok());
  text->setColor(0x44, 0x55, 0x66);
  ASSERT_TRUE(text->addString("I").ok());  // on from where the pen stands
  text->moveTo(10, 40);
  ASSERT_TRUE(text->addGlyph('I', 20).ok());  // its own advance, 400 twips
  std::vector<Tag> tags = defineTags(*text);
  ASSERT_EQ(codes(tags), (std::vector<std::uint16_t>{swf::kTagDefineFont2, swf::kTagDefineText2}));
  EXPECT_EQ(hex(defineBytes(*text)).substr(3 * 49),
            "74 08 02 00 "
            "60 64 21 20 C3 19 00 "  // ink of the three I's: 200..1060 x 390..800
            "00 "                    // no matrix
            "01 0A "                 // 1 glyph bit, 10 advance bits
            // font 1, colour, x 200, y 400, height 1024; I, space, I: 300, 250, 300
            "8F 01 00 11 22 33 FF C8 00 90 01 00 04 03 A5 83 EA 96 00 "
            // the new colour from x 1050
            "87 44 55 66 FF 1A 04 90 01 01 A5 80 "
            // the second line's baseline, y 800
            "83 C8 00 20 03 01 B2 00 "
            "00");
}

TEST(StaticText, glyphs_land_on_the_twip_nearest_their_exact_place) {
  auto text = swf::SWFText::create();
  text->setFont(squareFont());
  text->moveTo(0.01, 0);
  for (int k = 0; k < 300; ++k) ASSERT_TRUE(text->addGlyph('I', 1.0 / 3).ok());
  std::vector<Record> recs = records(defineTags(*text).back().body);
  // 255 glyphs to a record; the next starts where the pen stands.
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0].glyphs.size(), 255u);
  EXPECT_EQ(recs[1].glyphs.size(), 45u);
  EXPECT_EQ(recs[1].flags, 0x83);
  std::int32_t x = recs[0].x;
  EXPECT_EQ(x, 0);
  int k = 0;
  for (const Record& rec : recs) {
    EXPECT_EQ(rec.x, x);
    for (auto [index, advance] : rec.glyphs) {
      x += advance;
      ++k;
      EXPECT_EQ(x, std::lround((0.01 + k / 3.0) * 20)) << "glyph " << k;
    }
  }
}

TEST(StaticText, refuses_glyphs_it_cannot_show_and_places_it_cannot_reach) {
  auto text = swf::SWFText::create();
  EXPECT_EQ(text->addGlyph('I', 1).error(), "text: no font set");
  text->setFont(squareFont());
  EXPECT_EQ(text->addGlyph('A', 1).error(), "text: the font \"Z\" has no glyph for U+0041");
  EXPECT_EQ(text->addString("I\xF0\x9F\x98\x80").error(), "text: the font \"Z\" has no glyph for U+1F600");
  EXPECT_EQ(text->addString("I\xC3").error(), "text is not UTF-8");
  EXPECT_EQ(text->addGlyph('I', INFINITY).error(), "text: glyph advance is not finite");
  std::vector<Tag> tags = defineTags(*text);
  EXPECT_TRUE(records(tags.back().body).empty()) << "a refused string adds none of its glyphs";

  struct Row {
    const char* name;
    double height, x, advance;
    const char* says;
  };
  const Row rows[] = {
      {"too tall", 3300, 0, 1, "text: height out of range"},
      {"too far right", 12, 1640, 1, "text: position out of range"},
      {"runs past the reach", 12, 1630, 10, "text: position out of range"},
  };
  for (const Row& row : rows) {
    auto t = swf::SWFText::create();
    t->setFont(squareFont());
    t->setHeight(row.height);
    t->moveTo(row.x, 0);
    ASSERT_TRUE(t->addGlyph('I', row.advance).ok());
    t->setLabel("the text \"Sale\"");
    swf::BitWriter out;
    swf::detail::Definer d(out);
    auto id = d.require(*t);
    ASSERT_FALSE(id.ok()) << row.name;
    EXPECT_EQ(id.error(), std::string("the text \"Sale\": ") + row.says) << row.name;
  }
}

}  // namespace
