// Texts with embedded outlines, in the file: a font per face holding each
// glyph the movie's texts use once, static text setting each line on the
// baseline the editor draws it on, a text of its own for an in-between only
// where its glyphs stand otherwise, and the banner page's faces and glyphs
// written once. What each costs is printed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

#include "export/exportsession.h"
#include "export/swfexport.h"
#include "html5/bannerfromview.h"
#include "html5/bannerpage.h"
#include "platform/glyphs.h"
#include "swf/swf.h"
#include "tests/support/pagedata.h"
#include "tests/support/surface_editor.h"
#include "tests/support/swftools.h"
#include "tests/support/view_fixture.h"

namespace {

using json = nlohmann::json;

class GlyphTexts : public SurfaceEditorTest {
 protected:
  json Tags() {
    Regenerate();
    return swftools::parseBytes(MovieBytes(editor)).at("tags");
  }
  // The line as the editor lays it out, and the baseline it draws it on
  // below the text's corner.
  std::shared_ptr<const GlyphLine> Laid(const CTextObject& t, std::string_view line) {
    auto dc = window.CreateMemoryDC(1, 1);
    return dc->GlyphsOf(CFont{-MulDiv(Trunc(t.m_fFontSize), 96, 72), 400, false, t.m_strFont, true}, line);
  }
  static std::size_t Inked(const GlyphLine& line) {
    std::size_t n = 0;
    for (const PlacedGlyph& g : line.glyphs) n += g.outline && !g.outline->ops.empty();
    return n;
  }
};

TEST_F(GlyphTexts, each_face_holds_the_glyphs_its_texts_use_once_and_each_line_sits_on_the_editors_baseline) {
  Keys(0, 1, {1});
  CTextObject* sale = AddText(1, 0, "SALE -50%\r\nALL SALES", "Liberation Sans", 30, 215.7f, 205.4f, RGB(200, 0, 0));
  AddText(1, 0, "LESS", "Liberation Sans", 12, 300, 300, RGB(0, 0, 0));
  AddText(1, 0, "Zolt", "DejaVu Serif", 14, 400, 350, RGB(0, 0, 200));
  const json tags = Tags();
  const auto fonts = swftools::tagsNamed(tags, "DefineFont2");
  ASSERT_EQ(fonts.size(), 2u) << "one font a face";
  EXPECT_TRUE(swftools::tagsNamed(tags, "DefineEditText").empty());
  std::map<std::string, std::set<int>> codes;
  for (const json& f : fonts) {
    EXPECT_EQ(f.at("emSquareSize"), 1024);
    for (const json& c : f.at("codeUnits")) codes[f.at("fontName")].insert(c.get<int>());
    EXPECT_EQ(f.at("codeUnits").size(), codes[f.at("fontName")].size()) << "each glyph once";
  }
  // Of "SALE -50%", "ALL SALES" and "LESS": S A L E - 5 0 %, the space no glyph.
  EXPECT_EQ(codes["Liberation Sans"], (std::set<int>{'S', 'A', 'L', 'E', '-', '5', '0', '%'}));
  EXPECT_EQ(codes["DejaVu Serif"].size(), 4u);

  // The first text's records: each line from the editor's corner, on the
  // editor's baseline, its glyphs where the editor's layout puts them.
  const auto texts = swftools::tagsNamed(tags, "DefineText2");
  ASSERT_EQ(texts.size(), 3u);
  const json& records = texts[0].at("records");
  const int px = 40;  // 30 points
  const int left = Trunc(double(sale->m_x) + 2.0), top = Trunc(double(sale->m_y));
  std::size_t at = 0;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto line = Laid(*sale, sale->Lines()[std::size_t(i)]);
    ASSERT_TRUE(line);
    const double baseline = Trunc(double(sale->m_y) + i * double(sale->m_fFontSize) * 3.6) - top +
                            GlyphBaseline(*line, px);
    // "SALE -50%" is set as two runs, the space between them left out.
    double pen = 0;
    std::size_t glyphs = 0;
    for (; at < records.size(); ++at) {
      const json& r = records[at];
      if (r.at("offsetY").get<int>() != std::lround(baseline * 20)) break;
      pen = r.at("offsetX").get<double>();
      for (const json& e : r.at("entries")) pen += e.at("advance").get<double>(), ++glyphs;
    }
    EXPECT_EQ(glyphs, Inked(*line));
    // The pen's last step is the last glyph's place, where the layout has it.
    const PlacedGlyph* last = nullptr;
    for (const PlacedGlyph& g : line->glyphs)
      if (g.outline && !g.outline->ops.empty()) last = &g;
    ASSERT_TRUE(last);
    EXPECT_NEAR(pen, std::lround(last->x * px / kGlyphEm * 20), 1.0);
  }
  EXPECT_EQ(at, records.size());
  // The item at the editor's corner in whole pixels.
  const auto frames = swftools::clipFrames(swftools::tagsNamed(tags, "DefineSprite").at(0));
  const json& place = frames.at(0).at(0);
  EXPECT_EQ(place.at("matrix").at("translateX"), (left - editor.m_nCanvasX) * 20);
  EXPECT_EQ(place.at("matrix").at("translateY"), (top - editor.m_nCanvasY) * 20);
}

// "SALE -50%" alone at 30 points: the bytes of its font and text, per glyph.
TEST_F(GlyphTexts, a_banner_line_costs_about_a_kilobyte) {
  Keys(0, 1, {1});
  AddText(1, 0, "SALE -50%", "Liberation Sans", 30, 215, 205, RGB(200, 0, 0));
  Regenerate();
  std::vector<std::string> warnings;
  auto pageBytes = [&] { return html5::BannerJson(html5::BannerFromView(editor, warnings)).size(); };
  const std::size_t with = MovieBytes(editor, 9).size(), withRaw = MovieBytes(editor, -1).size(), page = pageBytes();
  editor.m_bEmbedTextOutlines = false;
  const std::size_t without = MovieBytes(editor, 9).size(), withoutRaw = MovieBytes(editor, -1).size();
  const std::size_t devicePage = pageBytes();
  editor.m_bEmbedTextOutlines = true;
  const json tags = Tags();
  const json font = swftools::tagsNamed(tags, "DefineFont2").at(0);
  const std::size_t glyphs = font.at("codeUnits").size();
  std::printf("[ figures  ] \"SALE -50%%\": %zu glyphs; movie %zu B compressed (%zu B uncompressed) with outlines, "
              "%zu B (%zu B) with a device font: %zu B more, %.0f B a glyph uncompressed\n",
              glyphs, with, withRaw, without, withoutRaw, with - without, double(withRaw - withoutRaw) / double(glyphs));
  std::printf("[ figures  ] \"SALE -50%%\" in the page's data: %zu B with outlines, %zu B without: %.0f B a glyph\n",
              page, devicePage, double(page - devicePage) / double(glyphs));
  EXPECT_EQ(glyphs, 8u);
  EXPECT_LT(withRaw - withoutRaw, 3000u) << "a few kilobytes at most";
  EXPECT_LT(page - devicePage, 4000u) << "in the page too";
}

// A size tween sets each in-between anew, where the editor draws it; a
// text that only moves keeps its glyphs and is moved.
TEST_F(GlyphTexts, in_betweens_get_a_text_of_their_own_only_where_their_glyphs_stand_otherwise) {
  Keys(0, 9, {1, 9}, true);
  AddText(1, 0, "Grow", "Liberation Sans", 10, 230, 220, RGB(200, 0, 0));
  AddText(9, 0, "Grow", "Liberation Sans", 30, 260, 230, RGB(200, 0, 0));
  Keys(1, 9, {1, 9}, true);
  AddText(1, 1, "glide", "DejaVu Serif", 16, 420, 410, RGB(0, 0, 200));
  AddText(9, 1, "glide", "DejaVu Serif", 16, 500, 430, RGB(0, 0, 200));
  const json tags = Tags();
  // Layer 1: the keyframes' two texts and the seven in-betweens' of ten to
  // thirty points. Layer 2: the keyframes' only, moved between.
  EXPECT_EQ(swftools::tagsNamed(tags, "DefineText2").size(), 2u + 7u + 2u);
  const auto glide = swftools::clipFrames(swftools::tagsNamed(tags, "DefineSprite").at(1));
  for (int f = 1; f < 8; ++f) {
    SCOPED_TRACE(f);
    ASSERT_EQ(glide.at(std::size_t(f)).size(), 1u);
    EXPECT_FALSE(glide[std::size_t(f)][0].contains("characterId"));
  }
}

TEST_F(GlyphTexts, a_line_beyond_a_texts_reach_stops_the_export_saying_what_to_do) {
  Keys(0, 1, {1});
  AddText(1, 0, std::string(90, 'W'), "Liberation Sans", 30, 215, 205, RGB(200, 0, 0));
  Regenerate();
  ExportSession session;
  auto movie = BuildMovie(editor, session);
  ASSERT_FALSE(movie);
  EXPECT_NE(movie.error().find("beyond the 1638 a text with embedded outlines may reach"), std::string::npos)
      << movie.error();
  EXPECT_NE(movie.error().find("\"Embed text outlines\" off"), std::string::npos);
}

// The page: each face's glyphs once as path data, texts naming them with
// their places; a drawing of device-font texts keeps the page it had.
TEST_F(GlyphTexts, the_page_holds_each_faces_glyphs_once_and_texts_refer_to_them) {
  Keys(0, 1, {1});
  AddText(1, 0, "SALE\r\nSALE", "Liberation Sans", 30, 215, 205, RGB(200, 0, 0));
  AddText(1, 0, "LESS", "Liberation Sans", 12, 300, 300, RGB(0, 0, 0));
  Regenerate();
  std::vector<std::string> warnings;
  const html5::BannerData banner = html5::BannerFromView(editor, warnings);
  EXPECT_TRUE(warnings.empty());
  const json data = pagedata::Expanded(json::parse(html5::BannerJson(banner)));
  ASSERT_EQ(data.at("faces").size(), 1u);
  const json& glyphs = data["faces"][0].at("glyphs");
  EXPECT_EQ(glyphs.size(), 4u) << "S, A, L and E";
  for (const json& d : glyphs) EXPECT_EQ(d.get<std::string>().front(), 'm');
  const json& items = data["layers"][0][0]["items"];
  ASSERT_EQ(items.size(), 2u);
  // The text's own fields stay as its kind's list writes them; the glyphs come beside them.
  EXPECT_EQ(items[0].at("lines"), json({"SALE", "SALE"}));
  ASSERT_EQ(items[0].at("gl").size(), 2u);
  EXPECT_EQ(items[0]["gl"][0], items[0]["gl"][1]) << "two lines alike, glyph for glyph";
  EXPECT_EQ(items[0]["gl"][0].size(), 4u * 4u);  // face, glyph, x, y of each
  const auto line = Laid(*static_cast<CTextObject*>(List(1).front().get()), "SALE");
  EXPECT_EQ(items[0].at("asc").get<double>(), line->ascent);

  editor.m_bEmbedTextOutlines = false;
  const json device = pagedata::Expanded(json::parse(html5::BannerJson(html5::BannerFromView(editor, warnings))));
  EXPECT_FALSE(device.contains("faces"));
  EXPECT_EQ(device["layers"][0][0]["items"][0].at("lines"), json({"SALE", "SALE"}));
  EXPECT_FALSE(device["layers"][0][0]["items"][0].contains("gl"));
}

}  // namespace
