// The banner page's text: escaping, structure, what it takes from the model,
// pictures, sizes, and the export command.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <future>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "html5/bannerfromview.h"
#include "html5/bannerpage.h"
#include "html5/htmlexport.h"
#include "html5/jsonwriter.h"
#include "html5/picturedata.h"
#include "html5/runtime.h"
#include "base/sha256.h"
#include "scene/gradientfill.h"
#include "scene/handles.h"
#include "tests/support/pagedata.h"
#include "tests/support/scratch_files.h"
#include "tests/support/view_fixture.h"
#include "view/exporttarget.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Numbers as the page holds them: at a float's precision, which is what a
// canvas keeps of a gradient's geometry and stops.
std::vector<float> Floats(const json& numbers) {
  std::vector<float> out;
  for (const json& v : numbers) out.push_back(float(v.get<double>()));
  return out;
}
std::vector<float> Floats(std::initializer_list<double> numbers) { return {numbers.begin(), numbers.end()}; }

TEST(JsonText, strings_are_escaped_so_nothing_can_end_the_script_element_or_the_string) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain text", "\"plain text\""},
      {"</script><script>alert(1)</script>", "\"\\u003c/script\\u003e\\u003cscript\\u003ealert(1)\\u003c/script\\u003e\""},
      {"<!-- x", "\"\\u003c!-- x\""},
      {"a&b 'c' \"d\" \\e", "\"a\\u0026b \\u0027c\\u0027 \\\"d\\\" \\\\e\""},
      {"line\r\nbreak\ttab", "\"line\\u000d\\u000abreak\\u0009tab\""},
      {"\xE2\x80\xA8 and \xE2\x80\xA9", "\"\\u2028 and \\u2029\""},
      {"caf\xC3\xA9", "\"caf\\u00e9\""},
      {"\xF0\x9F\x98\x80", "\"\\ud83d\\ude00\""},
      // Not UTF-8: a lone continuation byte, a cut sequence, an overlong slash.
      {"a\x80z", "\"a\\ufffdz\""},
      {"\xE2\x80", "\"\\ufffd\\ufffd\""},
      {"\xC0\xAF", "\"\\ufffd\\ufffd\""},
      {std::string("nul\0byte", 8), "\"nul\\u0000byte\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(html5::JsonString(c.in), c.out);
    // What the browser reads back is the text itself (when it was UTF-8).
    if (c.out.find("fffd") == std::string::npos) {
      EXPECT_EQ(json::parse(c.out).get<std::string>(), c.in);
    }
  }
}

TEST(JsonText, numbers_are_the_shortest_text_that_reads_back_as_the_same_float) {
  EXPECT_EQ(html5::JsonNumber(33.3f), "33.3");
  EXPECT_EQ(html5::JsonNumber(float(0.9 * 37)), "33.3");
  EXPECT_EQ(html5::JsonNumber(-0.0f), "0");
  EXPECT_EQ(html5::JsonNumber(1e-7f), "1e-07");
  EXPECT_EQ(html5::JsonNumber(std::numeric_limits<float>::quiet_NaN()), "0");
  EXPECT_EQ(html5::JsonNumber(std::numeric_limits<float>::infinity()), "0");
  for (float v : {0.1f, 3.14159274f, 12345.678f, -0.88f, 1e30f})
    EXPECT_EQ(float(json::parse(html5::JsonNumber(v)).get<double>()), v);
  html5::JsonWriter w;
  w.BeginObject().Key("a").BeginArray().Int(1).Number(2.5).String("x").EndArray().Key("b").BeginObject().EndObject();
  w.EndObject();
  EXPECT_EQ(w.Text(), "{\"a\":[1,2.5,\"x\"],\"b\":{}}");
}

TEST(HtmlText, markup_characters_become_references) {
  EXPECT_EQ(html5::HtmlText("<b>\"Tom\" & 'Jerry'</b>"), "&lt;b&gt;&quot;Tom&quot; &amp; &#39;Jerry&#39;&lt;/b&gt;");
  EXPECT_EQ(html5::HtmlText("caf\xC3\xA9\n\x80"), "caf&#233; &#65533;");
}

TEST(Runtime, is_small_and_can_stand_inside_a_script_element) {
  const std::string_view runtime = html5::BannerRuntime();
  std::printf("[ figures  ] runtime: %zu bytes\n", runtime.size());
  // Easing and fades took it past 10 KiB; the page's budget is the
  // networks' 150 KB and more.
  EXPECT_LT(runtime.size(), 12u * 1024);
  EXPECT_GT(runtime.size(), 1000u);
  EXPECT_EQ(runtime.find("</"), std::string_view::npos);
  EXPECT_EQ(runtime.find("<!--"), std::string_view::npos);
  EXPECT_NE(runtime.find("requestAnimationFrame"), std::string_view::npos);
}

TEST(CssFontFamily, editor_faces_map_to_the_faces_the_editor_draws_with) {
  EXPECT_EQ(html5::CssFontFamily("Arial"), "\"Liberation Sans\",Arial,Helvetica,sans-serif");
  EXPECT_EQ(html5::CssFontFamily("ms sans serif"), "\"Liberation Sans\",Arial,Helvetica,sans-serif");
  EXPECT_EQ(html5::CssFontFamily(""), "\"DejaVu Sans\",sans-serif");
  EXPECT_EQ(html5::CssFontFamily("Liberation Serif"), "\"Liberation Serif\",sans-serif");
  EXPECT_EQ(html5::CssFontFamily("My \"odd\\ face\n"), "\"My \\\"odd\\\\ face\\0a \",sans-serif");
}

class BannerPage : public ViewTest {
 protected:
  json Data(std::vector<std::string>* warnings = nullptr) {
    std::vector<std::string> local;
    const std::string page = html5::BannerPage(html5::BannerFromView(view, warnings ? *warnings : local), "t");
    return pagedata::Of(page);
  }
  // A tween on the layer from each keyframe to the next.
  void Tween(int layer, int from, int to) {
    for (int f = from; f < to; ++f) view.GetCell(layer, f).m_bTween = 1;
  }
};

TEST_F(BannerPage, holds_the_movie_settings_and_nothing_that_refers_to_another_file) {
  view.m_nMovieWidth = 300, view.m_nMovieHeight = 250, view.m_nRate = 24;
  view.m_crBackground = RGB(0x12, 0x34, 0x56);
  view.m_strURL = "https://click.example.net/landing?a=1&b=2";
  SetSpan(0, 40, {1});
  std::vector<std::string> warnings;
  const std::string page = html5::BannerPage(html5::BannerFromView(view, warnings), "My <banner>");
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("<canvas id=\"zolt-banner\" width=\"300\" height=\"250\">"), std::string::npos);
  EXPECT_NE(page.find("<meta name=\"ad.size\" content=\"width=300,height=250\">"), std::string::npos);
  EXPECT_NE(page.find("<title>My &lt;banner&gt;</title>"), std::string::npos);
  EXPECT_NE(page.find("background:#123456"), std::string::npos);
  EXPECT_NE(page.find("default-src 'none'"), std::string::npos);
  // The markup and the data, apart from the runtime (which gives its
  // pictures their data: addresses).
  std::string markup = page;
  const std::string runtime(html5::BannerRuntime());
  ASSERT_NE(markup.find(runtime), std::string::npos);
  markup.erase(markup.find(runtime), runtime.size());
  for (const char* ref : {"src=", "href=", "url(", "@import", "<link", "<iframe"})
    EXPECT_EQ(markup.find(ref), std::string::npos) << ref;
  // The page's script elements: the data, then the runtime.
  std::size_t scripts = 0;
  for (std::size_t at = page.find("<script"); at != std::string::npos; at = page.find("<script", at + 1)) ++scripts;
  EXPECT_EQ(scripts, 2u);
  EXPECT_NE(page.find(std::string(html5::BannerRuntime())), std::string::npos);
  json d = pagedata::Of(page);
  EXPECT_EQ(d.at("w"), 300);
  EXPECT_EQ(d.at("h"), 250);
  EXPECT_EQ(d.at("rate"), 24);
  EXPECT_EQ(d.at("bg"), 0x123456);
  EXPECT_EQ(d.at("url"), "https://click.example.net/landing?a=1&b=2");
  EXPECT_EQ(d.at("frames"), 40);
  EXPECT_EQ(d.at("ox"), 200);
  EXPECT_EQ(d.at("oy"), 200);
  EXPECT_EQ(d.at("layers").size(), 4u);
}

TEST_F(BannerPage, hostile_texts_and_addresses_stay_inside_their_strings) {
  const std::string evil = "</script><script>alert(1)</script><!--\xE2\x80\xA8";
  view.m_strURL = "https://x.example/" + evil;
  auto* t = AddText(1, 0, evil + "\r\n" + evil);
  t->m_strFont = evil;
  std::vector<std::string> warnings;
  const std::string page = html5::BannerPage(html5::BannerFromView(view, warnings), evil);
  // Only the two script elements close.
  std::size_t closes = 0;
  for (std::size_t at = page.find("</script"); at != std::string::npos; at = page.find("</script", at + 1)) ++closes;
  EXPECT_EQ(closes, 2u);
  EXPECT_EQ(page.find("<!--"), std::string::npos);
  EXPECT_EQ(page.find("\xE2\x80\xA8"), std::string::npos);
  json item = pagedata::Of(page).at("layers").at(0).at(0).at("items").at(0);
  EXPECT_EQ(item.at("lines"), json::array({evil, evil}));
  EXPECT_EQ(item.at("font"), "\"" + evil + "\",sans-serif");
  EXPECT_EQ(pagedata::Of(page).at("url"), view.m_strURL);
}

TEST_F(BannerPage, only_web_addresses_are_written_as_the_click_through_address) {
  for (const char* url : {"javascript:alert(1)", "data:text/html,hi", "file:///etc/passwd", "", "http://"}) {
    SCOPED_TRACE(url);
    view.m_strURL = url;
    std::vector<std::string> warnings;
    EXPECT_EQ(Data(&warnings).at("url"), "");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("not an http or https address"), std::string::npos);
  }
}

TEST_F(BannerPage, plays_and_the_end_frame_go_into_the_data_only_for_a_banner_that_stops) {
  SetSpan(0, 40, {1});
  json d = Data();
  EXPECT_FALSE(d.contains("plays")) << "a banner that loops for ever reads as before";
  EXPECT_FALSE(d.contains("end"));
  const struct {
    int endFrame, end;
  } rows[] = {{0, 40}, {20, 20}, {40, 40}, {90, 40}};
  view.m_nPlays = 3;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.endFrame);
    view.m_nEndFrame = r.endFrame;
    d = Data();
    EXPECT_EQ(d.at("plays"), 3);
    EXPECT_EQ(d.at("end"), r.end);
  }
}

TEST(ScriptString, reads_as_the_text_and_nothing_in_it_ends_the_string_or_the_script) {
  const struct {
    std::string text, literal;
  } rows[] = {
      {"https://ad.example/c?a=1&b='2'", "\"https://ad.example/c?a=1&b='2'\""},
      {"q\"uote\\back", "\"q\\\"uote\\\\back\""},
      {"</script><!--", "\"\\u{3c}/script>\\u{3c}!--\""},
      {"tab\tline\xE2\x80\xA8" "end", "\"tab\\u{9}line\\u{2028}end\""},
      {"caf\xC3\xA9 \xF0\x9F\x98\x80 \xFF", "\"caf\\u{e9} \\u{1f600} \\u{fffd}\""},
  };
  for (const auto& r : rows) EXPECT_EQ(html5::ScriptString(r.text), r.literal) << r.text;
}

TEST_F(BannerPage, a_declared_clicktag_stands_in_the_head_before_the_runtime_and_the_policy_names_it) {
  view.m_strURL = "https://click.example.net/landing?a=1&b=2";
  std::vector<std::string> warnings;
  const html5::BannerData banner = html5::BannerFromView(view, warnings);
  const std::string plain = html5::BannerPage(banner, "t");
  EXPECT_EQ(plain.find("var clickTag"), std::string::npos) << "only a page for a network that wants it declares it";
  const std::string page = html5::BannerPage(banner, "t", {.declareClickTag = true});
  const std::string script = "\nvar clickTag = \"https://click.example.net/landing?a=1&b=2\";\n";
  EXPECT_EQ(html5::ClickTagScript(banner), script);
  const std::size_t declared = page.find("<script id=\"zolt-clicktag\">" + script + "</script>");
  ASSERT_NE(declared, std::string::npos) << page.substr(0, 600);
  EXPECT_LT(declared, page.find("</head>"));
  EXPECT_LT(declared, page.find("zolt-banner-data"));
  EXPECT_LT(declared, page.find(std::string(html5::BannerRuntime())));
  const std::string policy = "script-src '" + std::string(html5::BannerRuntimeHash()) + "' '" +
                             html5::ScriptHash(script) + "';";
  EXPECT_NE(page.find(policy), std::string::npos);
  EXPECT_EQ(html5::ScriptHash(html5::BannerRuntime()), html5::BannerRuntimeHash())
      << "the digest made at build time and the one made here agree";
  // A hostile address stays inside its string.
  view.m_strURL = "https://x.example/\"</script><script>alert(1)//";
  const std::string hostile = html5::BannerPage(html5::BannerFromView(view, warnings), "t", {.declareClickTag = true});
  std::size_t closes = 0;
  for (std::size_t at = hostile.find("</script"); at != std::string::npos; at = hostile.find("</script", at + 1)) ++closes;
  EXPECT_EQ(closes, 3u);
  EXPECT_NE(hostile.find("var clickTag = \"https://x.example/\\\"\\u{3c}/script>\\u{3c}script>alert(1)//\";"),
            std::string::npos);
}

TEST_F(BannerPage, rate_zero_plays_at_a_new_movies_rate) {
  view.m_nRate = 0;
  EXPECT_EQ(Data().at("rate"), 12);
}

TEST_F(BannerPage, each_layer_lists_its_keyframes_with_their_own_objects_in_depth_order) {
  SetSpan(0, 20, {1, 10});
  Tween(0, 1, 10);
  SetSpan(2, 30, {1, 5, 30});
  Tween(2, 5, 30);
  SetSpan(3, 8, {1, 4});
  for (auto [x, depth] : {std::pair{110.0f, 50}, {130.0f, 10}}) {  // the second below the first
    auto p = std::make_unique<CPathObject>();
    p->m_x = x, p->m_nDepth = depth;
    p->SetControlPoints(ToolOutline(TOOL_RECT, 10, 10));
    InsertByDepth(List(1), std::move(p));
  }
  AddPath(1, 2, 300, 310);
  AddPath(10, 0, 210, 220);
  AddText(5, 2, "two\r\nlines")->m_fFontSize = 14;
  AddPath(30, 2, 400, 410);
  // The selection's handles in a keyframe are not part of the drawing.
  auto* selected = AddPath(4, 3, 50, 60);
  InsertByDepth(List(4), std::make_unique<CRotateHandle>(selected));
  // A list that is no keyframe of the layer holds generated copies only.
  AddPath(15, 0, 999, 999);
  json layers = Data().at("layers");

  json l0 = layers.at(0);
  ASSERT_EQ(l0.size(), 2u);
  EXPECT_EQ(l0[0].at("f"), 1);
  EXPECT_EQ(l0[0].value("tw", 0), 1);
  ASSERT_EQ(l0[0].at("items").size(), 2u);
  EXPECT_EQ(l0[0].at("items")[0].at("x"), 130);
  EXPECT_EQ(l0[0].at("items")[1].at("x"), 110);
  EXPECT_EQ(l0[1].at("f"), 10);
  EXPECT_FALSE(l0[1].contains("tw"));  // the last keyframe has nothing to run to

  EXPECT_EQ(layers.at(1), json::array({json{{"f", 1}, {"items", json::array()}}}));

  json l2 = layers.at(2);
  ASSERT_EQ(l2.size(), 3u);
  EXPECT_EQ(l2[0].at("items").at(0).at("k"), "path");
  EXPECT_FALSE(l2[0].contains("tw"));
  EXPECT_EQ(l2[1].value("tw", 0), 1);
  json text = l2[1].at("items").at(0);
  EXPECT_EQ(text.at("k"), "text");
  EXPECT_EQ(text.at("lines"), json::array({"two", "lines"}));
  EXPECT_EQ(text.at("size"), 14);
  EXPECT_EQ(text.at("font"), "\"DejaVu Sans\",sans-serif");
  EXPECT_EQ(text.at("color"), 0);
  EXPECT_EQ(l2[2].at("f"), 30);

  json l3 = layers.at(3);
  ASSERT_EQ(l3.size(), 2u);
  EXPECT_EQ(l3[1].at("items").size(), 1u);
}

TEST_F(BannerPage, a_path_carries_its_outline_colours_placement_and_gradient_ramp) {
  SetSpan(0, 1, {1});
  auto* p = AddPath(1, 0, 150.5f, 160.25f);
  p->m_fAngle = 0.75f, p->m_fScale = 1.5f;
  p->m_crFill = RGB(1, 2, 3), p->m_crLine = RGB(250, 128, 0);
  p->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(170.0f, 150.0f));
  auto* q = AddPath(1, 0, 300, 300);
  q->ApplyGradientPreset(CPathObject::Gradient::Linear, FPoint(305.0f, 290.0f));
  json items = Data().at("layers").at(0).at(0).at("items");
  json a = items.at(0);
  EXPECT_EQ(a.at("x"), 150.5);
  EXPECT_EQ(a.at("y"), 160.25);
  EXPECT_EQ(a.at("a"), 0.75);
  EXPECT_EQ(a.at("s"), 1.5);
  EXPECT_EQ(a.at("fill"), 0x010203);
  EXPECT_EQ(a.at("line"), 0xFA8000);
  ASSERT_EQ(a.at("pts").size(), 2 * p->m_ctrl.size());
  for (std::size_t i = 0; i < p->m_ctrl.size(); ++i) {
    EXPECT_EQ(a.at("pts")[2 * i], p->m_ctrl[i].x);
    EXPECT_EQ(a.at("pts")[2 * i + 1], p->m_ctrl[i].y);
  }
  const GradientRamp ramp = GradientRampOf(*p);
  json g = a.at("g");
  EXPECT_FALSE(g.contains("lin"));
  EXPECT_EQ(g.at("gx"), 19);
  EXPECT_EQ(g.at("gy"), -10);
  EXPECT_EQ(Floats(g.at("circle")), Floats({ramp.centerX, ramp.centerY, ramp.radius}));
  ASSERT_EQ(g.at("stops").size(), 2 * ramp.stops.size());
  for (std::size_t i = 0; i < ramp.stops.size(); ++i) {
    EXPECT_EQ(float(g.at("stops")[2 * i].get<double>()), float(ramp.stops[i].offset));  // a canvas keeps floats
    EXPECT_EQ(g.at("stops")[2 * i + 1], ramp.stops[i].color);
  }
  json b = items.at(1);
  EXPECT_FALSE(b.contains("a"));  // angle 0 and scale 1 are the runtime's defaults
  EXPECT_FALSE(b.contains("s"));
  EXPECT_EQ(b.at("g").at("lin"), 1);
  const GradientRamp linear = GradientRampOf(*q);
  EXPECT_EQ(Floats(b.at("g").at("seg")), Floats({linear.startX, linear.endX}));
}

// A path whose outline morphs towards a solid partner lists, for each frame
// in between, the gradient of the editor's in-between there; one that only
// moves keeps its own, and lists none.
TEST_F(BannerPage, a_morphing_gradient_path_lists_the_editors_gradient_of_each_frame_in_between) {
  SetSpan(0, 4, {1, 4});
  Tween(0, 1, 4);
  auto* morphing = AddPath(1, 0, 150, 150);
  morphing->ApplyGradientPreset(CPathObject::Gradient::Linear, FPoint(140.0f, 155.0f));
  auto* moving = AddPath(1, 0, 300, 300);
  moving->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(310.0f, 290.0f));
  AddPath(4, 0, 180, 170)->SetControlPoints(ToolOutline(TOOL_RECT, 25, 12));
  AddPath(4, 0, 340, 300)->m_crFill = RGB(0, 0, 255);
  view.UpdateFrames(0, 1);
  json items = Data().at("layers").at(0).at(0).at("items");
  EXPECT_FALSE(items.at(1).contains("gm"));
  json between = items.at(0).at("gm");
  ASSERT_EQ(between.size(), 2u);
  for (int f = 2; f <= 3; ++f) {
    SCOPED_TRACE(f);
    const auto& copy = static_cast<const CPathObject&>(*List(f).front());
    ASSERT_GT(copy.m_nStops, 0);
    const GradientRamp ramp = GradientRampOf(copy);
    const json& g = between.at(std::size_t(f - 2));
    EXPECT_EQ(g.at("lin"), 1);
    EXPECT_EQ(g.at("gx"), copy.m_ptGradient.x);
    EXPECT_EQ(g.at("gy"), copy.m_ptGradient.y);
    EXPECT_EQ(Floats(g.at("seg")), Floats({ramp.startX, ramp.endX}));
    ASSERT_EQ(g.at("stops").size(), 2 * ramp.stops.size());
    for (std::size_t i = 0; i < ramp.stops.size(); ++i) {
      EXPECT_EQ(float(g.at("stops")[2 * i].get<double>()), float(ramp.stops[i].offset));  // a canvas keeps floats
      EXPECT_EQ(g.at("stops")[2 * i + 1], ramp.stops[i].color);
    }
  }
}

// Every keyframe of a layer repeats its objects' outlines, gradients and
// texts: the data holds each once, every item refers to it, and its numbers
// are no longer than a float needs.
TEST_F(BannerPage, outlines_gradients_and_texts_that_objects_share_are_written_once) {
  SetSpan(0, 40, {1, 11, 21, 31});
  Tween(0, 1, 31);
  for (int k : {1, 11, 21, 31})
    for (int i = 0; i < 3; ++i) {
      auto* p = AddPath(k, 0, 150.0f + 40 * i + k, 200.0f + k);
      p->m_fAngle = 0.02f * k, p->m_fScale = 1 + 0.03f * k;
      p->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(p->m_x + 4, p->m_y - 2));
      AddText(k, 0, "Banner line\r\nsecond line")->m_x = 100.0f + k;
    }
  std::vector<std::string> warnings;
  const html5::BannerData banner = html5::BannerFromView(view, warnings);
  const std::string text = html5::BannerJson(banner);
  const json raw = json::parse(text);
  // One outline, one gradient and its stops, one text's lines and one font.
  EXPECT_EQ(raw.at("shared").size(), 4u) << raw.at("shared").dump();
  const json d = pagedata::Expanded(raw);
  const json& first = d.at("layers").at(0).at(0).at("items");
  for (const json& key : d.at("layers").at(0)) {
    ASSERT_EQ(key.at("items").size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
      const json& item = key.at("items").at(i);
      for (const char* shared : {"pts", "g", "lines", "font"}) {
        if (item.contains(shared)) {
          EXPECT_EQ(item.at(shared), first.at(i).at(shared)) << shared;
        }
      }
    }
  }
  // A gradient's offsets come from floats: no number has more digits than
  // a colour's ten, where a double's would have 17.
  for (std::size_t at = text.find_first_of("0123456789"); at != std::string::npos;
       at = text.find_first_of("0123456789", at)) {
    std::string digits;
    for (; at < text.size() && (std::isdigit((unsigned char)text[at]) || text[at] == '.'); ++at)
      if (text[at] != '.' && (text[at] != '0' || !digits.empty())) digits += text[at];
    EXPECT_LE(digits.size(), 10u) << digits;
  }
}

// A small baseline JPEG (2 x 1 pixels), with a comment and an Exif segment
// before its tables.
std::vector<std::uint8_t> JpegWithMetadata() {
  std::vector<std::uint8_t> b{0xFF, 0xD8,  // SOI
                              0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0,
                              0xFF, 0xE1, 0x00, 0x08, 'E', 'x', 'i', 'f', 0, 0,  // APP1
                              0xFF, 0xFE, 0x00, 0x05, 'h', 'i', '!',            // COM
                              0xFF, 0xEE, 0x00, 0x04, 'A', 'd',                 // APP14
                              0xFF, 0xDB, 0x00, 0x04, 0x00, 0x01,               // DQT (cut short: not decoded here)
                              0xFF, 0xDA, 0x00, 0x02, 0x12, 0x34, 0xFF, 0xD9};
  return b;
}

TEST(PictureData, jpeg_metadata_segments_are_dropped_and_the_rest_kept_in_order) {
  const std::vector<std::uint8_t> plain = html5::StripJpegMetadata(JpegWithMetadata());
  const std::vector<std::uint8_t> want{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1,
                                       0, 0, 0xFF, 0xEE, 0x00, 0x04, 'A', 'd', 0xFF, 0xDB, 0x00, 0x04, 0x00, 0x01,
                                       0xFF, 0xDA, 0x00, 0x02, 0x12, 0x34, 0xFF, 0xD9};
  EXPECT_EQ(plain, want);
  // A header that cannot be walked is left alone.
  std::vector<std::uint8_t> cut = JpegWithMetadata();
  cut[23] = 0x7F;  // the Exif segment's length runs past the end
  EXPECT_EQ(html5::StripJpegMetadata(cut), cut);
}

TEST(PictureData, jpeg_and_png_become_data_uris_and_other_files_a_reason) {
  EXPECT_EQ(Base64({reinterpret_cast<const std::uint8_t*>("Man"), 3}), "TWFu");
  EXPECT_EQ(Base64({reinterpret_cast<const std::uint8_t*>("Ma"), 2}), "TWE=");
  EXPECT_EQ(Base64({reinterpret_cast<const std::uint8_t*>("M"), 1}), "TQ==");
  const auto jpeg = html5::PictureDataUri(JpegWithMetadata());
  ASSERT_TRUE(jpeg) << jpeg.error();
  EXPECT_EQ(jpeg->rfind("data:image/jpeg;base64,/9j/4AAQ", 0), 0u) << *jpeg;
  const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0};
  const auto pngUri = html5::PictureDataUri(png);
  ASSERT_TRUE(pngUri) << pngUri.error();
  EXPECT_EQ(pngUri->rfind("data:image/png;base64,iVBORw0KGgo", 0), 0u);
  auto gif = html5::PictureDataUri(std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9', 'a'});
  EXPECT_FALSE(gif.ok());
  EXPECT_EQ(gif.error(), "it is not a JPEG or PNG picture");
  auto missing = html5::PictureDataUri(std::string("/nonexistent/zolt/x.jpg"));
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), "No such file or directory");
}

TEST_F(BannerPage, a_picture_goes_into_the_page_once_and_a_missing_one_is_named_once) {
  ScratchDir dir{"zolt-html5"};
  const fs::path file = dir.path / "pic.jpg";
  WriteFile(file, JpegWithMetadata());
  SetSpan(0, 10, {1, 5});
  for (int f : {1, 5}) {
    view.m_frameLists[std::size_t(f)].clear();
    auto add = [&](const std::string& name) {
      auto i = std::make_unique<CImageObject>(name);
      i->m_nDepth = NextDepth(List(f), 0);
      i->m_fAngle = 0.5f, i->m_fScale = 2;
      InsertByDepth(List(f), std::move(i));
    };
    add(file.string());
    add((dir.path / "missing.jpg").string());
  }
  std::vector<std::string> warnings;
  json d = Data(&warnings);
  ASSERT_EQ(d.at("pics").size(), 1u);
  const auto uri = html5::PictureDataUri(file.string());
  ASSERT_TRUE(uri) << uri.error();
  EXPECT_EQ(d.at("pics")[0], *uri);
  for (int k : {0, 1}) {
    json items = d.at("layers").at(0).at(k).at("items");
    EXPECT_EQ(items.at(0).at("pic"), 0);
    EXPECT_EQ(items.at(0).at("a"), 0.5);
    EXPECT_EQ(items.at(0).at("s"), 2);
    EXPECT_EQ(items.at(1).at("pic"), -1);
  }
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("missing.jpg is left out of the page: No such file or directory"), std::string::npos);
}

TEST_F(BannerPage, a_picture_that_is_a_pipe_a_device_or_huge_is_left_out_unread) {
  ScratchDir dir{"zolt-html5"};
  const fs::path fifo = dir.path / "pipe.jpg", zero = dir.path / "zero.jpg", huge = dir.path / "huge.jpg";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", zero);
  std::ofstream(huge).close();
  fs::resize_file(huge, std::uintmax_t(3) << 30);  // sparse: costs no disk
  for (const fs::path& p : {fifo, zero, huge}) {
    auto i = std::make_unique<CImageObject>(p.string());
    i->m_nDepth = NextDepth(List(1), 0);
    InsertByDepth(List(1), std::move(i));
  }
  auto exporting = std::async(std::launch::async, [&] {
    auto report = ExportHtmlFile(view, (dir.path / "b.html").string());
    return std::make_pair(report.ok(), report ? report->warnings : std::vector<std::string>{});
  });
  if (exporting.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // lets a blocked reader go
    if (fd >= 0) ::close(fd);
    FAIL() << "the export blocked on a picture";
  }
  const auto [ok, warnings] = exporting.get();
  EXPECT_TRUE(ok);
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find("pipe.jpg is left out of the page: it is not a regular file"), std::string::npos);
  EXPECT_NE(warnings[1].find("zero.jpg is left out of the page: it is not a regular file"), std::string::npos);
  EXPECT_NE(warnings[2].find("huge.jpg is left out of the page: it is larger than 64 MiB"), std::string::npos);
}

TEST_F(BannerPage, ten_shapes_two_texts_and_a_hundred_frames_stay_under_30_kb) {
  // Four layers tweening between keyframes at 1, 50 and 100: four, three and
  // three shapes on the lower layers, two texts on the top one.
  const int tools[] = {TOOL_ELLIPSE, TOOL_RECT, TOOL_OVAL};
  const int shapes[] = {4, 3, 3};
  for (int layer = 0; layer < 4; ++layer) {
    SetSpan(layer, 100, {1, 50, 100});
    Tween(layer, 1, 100);
    for (int k : {1, 50, 100})
      for (int i = 0; i < (layer < 3 ? shapes[layer] : 2); ++i) {
        const float x = 210.37f + 37.1f * i + k * 0.83f, y = 230.11f + 61.3f * layer - k * 0.29f;
        if (layer == 3) {
          auto* t = AddText(k, 3, i ? "Click here\r\nnow" : "Summer sale");
          t->m_x = x, t->m_y = y, t->m_fFontSize = 14.5f, t->m_strFont = "Arial";
          continue;
        }
        auto* p = AddPath(k, layer, x, y);
        p->m_fAngle = 0.013f * k * (i + 1), p->m_fScale = 1 + 0.0041f * k;
        p->SetControlPoints(ToolOutline(tools[(i + layer) % 3], 23 + i, 17 + layer));
        if (i == 0) p->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(x + 3.0f, y - 2.0f));
      }
  }
  std::vector<std::string> warnings;
  const html5::BannerData banner = html5::BannerFromView(view, warnings);
  const std::string page = html5::BannerPage(banner, "banner");
  const std::string data = html5::BannerJson(banner);
  std::printf("[ figures  ] 10 shapes, 2 texts, 100 frames: page %zu bytes (data %zu, runtime %zu)\n", page.size(),
              data.size(), html5::BannerRuntime().size());
  EXPECT_LT(page.size(), 30u * 1024);
  EXPECT_EQ(json::parse(data).at("frames"), 100);
}

class HtmlExport : public ViewTest {
 protected:
  ScratchDir dir{"zolt-html5"};
};

TEST_F(HtmlExport, the_page_replaces_the_file_at_once_and_reports_its_size) {
  const fs::path out = dir.path / "banner.html";
  WriteFile(out, "old");
  AddPath(1, 0);
  auto report = ExportHtmlFile(view, out.string());
  ASSERT_TRUE(report) << report.error();
  const std::string page = ReadFile(out);
  EXPECT_EQ(report->bytes, page.size());
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("<title>banner</title>"), std::string::npos);
  EXPECT_TRUE(report->warnings.empty());
  // Nothing but the page is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST_F(HtmlExport, a_missing_folder_fails_with_its_reason) {
  auto report = ExportHtmlFile(view, (dir.path / "no" / "such" / "b.html").string());
  EXPECT_FALSE(report);
  EXPECT_NE(report.error().find("No such file or directory"), std::string::npos) << report.error();
  EXPECT_TRUE(fs::is_empty(dir.path));
}

TEST_F(HtmlExport, a_read_only_folder_fails_with_its_reason_and_leaves_nothing) {
  fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
  auto report = WithoutPermissionOverride([&] { return ExportHtmlFile(view, (dir.path / "b.html").string()); });
  EXPECT_FALSE(report);
  EXPECT_NE(report.error().find("Permission denied"), std::string::npos) << report.error();
  fs::permissions(dir.path, fs::perms::owner_all);
  EXPECT_TRUE(fs::is_empty(dir.path));
}

TEST_F(HtmlExport, the_command_asks_for_a_name_writes_the_page_and_shows_its_size) {
  AddPath(1, 0);
  view.m_nPlays = 1;  // one frame, once: no play-time warning
  const fs::path out = dir.path / "ad.html";
  host.dialogs.files.push_back(out.string());
  OnExportHtml(view);
  ASSERT_EQ(host.dialogs.fileRequests.size(), 1u);
  const FileDialogRequest& r = host.dialogs.fileRequests[0];
  EXPECT_TRUE(r.save);
  EXPECT_TRUE(r.overwritePrompt);
  EXPECT_EQ(r.defaultExt, "html");
  EXPECT_EQ(r.initialName, "1.html");
  EXPECT_EQ(r.filterPattern, "*.html");
  ASSERT_TRUE(fs::exists(out));
  EXPECT_TRUE(host.dialogs.messages.empty());
  EXPECT_EQ(host.dialogs.statuses, std::vector<std::string>{ExportedStatus(out.string(), fs::file_size(out))});
  EXPECT_EQ(host.dialogs.statuses[0].rfind("Exported ad.html: ", 0), 0u);
  EXPECT_NE(host.dialogs.statuses[0].find(" KB"), std::string::npos);
}

TEST_F(HtmlExport, the_status_bar_says_when_the_banner_moves_longer_than_the_networks_take) {
  SetSpan(0, 40, {1});
  AddPath(1, 0);
  const struct {
    int plays, endFrame;
    std::vector<std::string> said;  // after the size
  } rows[] = {
      {0, 0, {"The banner plays forever; Google Ads and Display & Video 360 want the animation to stop within 30 s",
              "The banner plays forever; IAB's LEAN guidance wants the animation to stop within 15 s"}},
      {5, 40, {"The banner plays for 16.7 s; IAB's LEAN guidance wants the animation to stop within 15 s"}},
      {5, 20, {}},  // 180 frames at 12 a second: 15 s
      {1, 0, {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.plays) + " plays to " + std::to_string(r.endFrame));
    view.m_nPlays = r.plays, view.m_nEndFrame = r.endFrame;
    const fs::path out = dir.path / "ad.html";
    host.dialogs.files.push_back(out.string());
    OnExportHtml(view);
    std::string want = ExportedStatus(out.string(), fs::file_size(out));
    for (const std::string& s : r.said) want += ". " + s;
    if (!r.said.empty()) want += ".";
    EXPECT_EQ(host.dialogs.statuses.back(), want);
    auto report = ExportHtmlFile(view, out.string());
    ASSERT_TRUE(report.ok());
    EXPECT_EQ(report->playTime.size(), r.said.size()) << "for the command line too";
    EXPECT_TRUE(host.dialogs.warnings.empty()) << "no message box for them";
  }
}

TEST_F(HtmlExport, preview_writes_the_exported_page_to_a_private_folder_and_shows_it_in_the_browser) {
  AddPath(1, 0);
  view.m_strFileName = "banner.fat";
  OnPreviewInBrowser(view);
  ASSERT_EQ(host.shell.files.size(), 1u);
  const fs::path shown = host.shell.files[0];
  EXPECT_EQ(shown.filename(), "banner.html");
  EXPECT_EQ(shown.parent_path().filename().string().rfind("zolt-preview-", 0), 0u) << shown;
  EXPECT_EQ(fs::status(shown.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  // The page Export to HTML5 writes, to the byte.
  fs::create_directories(dir.path / "same");
  ASSERT_TRUE(ExportHtmlFile(view, (dir.path / "same" / "banner.html").string()).ok());
  EXPECT_EQ(ReadFile(shown), ReadFile(dir.path / "same" / "banner.html"));
  EXPECT_TRUE(host.shell.asked.empty()) << "no web address is opened for it";
  const std::string status = host.dialogs.statuses.back();
  EXPECT_EQ(status.rfind("Previewing banner.html in the browser: ", 0), 0u) << status;
  EXPECT_NE(status.find(". The banner plays forever; "), std::string::npos) << status;
  // Again: the same file, written anew; without a browser, the page's place is told.
  view.m_nPlays = 1;
  OnPreviewInBrowser(view);
  ASSERT_EQ(host.shell.files.size(), 2u);
  EXPECT_EQ(host.shell.files[1], shown.string());
  EXPECT_EQ(pagedata::Of(ReadFile(shown)).value("plays", 0), 1);
  host.shell.opensFiles = false;
  OnPreviewInBrowser(view);
  ASSERT_EQ(host.dialogs.warnings.size(), 1u);
  EXPECT_NE(host.dialogs.warnings[0].find("No browser could be started for the preview. The page is " + shown.string()),
            std::string::npos);
}

TEST_F(HtmlExport, the_command_names_what_the_page_lacks_and_reports_a_failure) {
  auto picture = std::make_unique<CImageObject>((dir.path / "gone.jpg").string());
  picture->m_nDepth = 2;
  InsertByDepth(List(1), std::move(picture));
  view.m_strFileName = "banner.fat";
  host.dialogs.files.push_back((dir.path / "b.html").string());
  OnExportHtml(view);
  EXPECT_EQ(host.dialogs.fileRequests.at(0).initialName, "banner.html");
  ASSERT_EQ(host.dialogs.messages.size(), 1u);
  EXPECT_NE(host.dialogs.messages[0].first.find("gone.jpg is left out of the page"), std::string::npos);
  EXPECT_EQ(host.dialogs.statuses.size(), 1u);

  host.dialogs.files.push_back((dir.path / "none" / "b.html").string());
  OnExportHtml(view);
  // Only the failure is told: nothing was written.
  ASSERT_EQ(host.dialogs.messages.size(), 2u);
  EXPECT_EQ(host.dialogs.messages[1].first.rfind("Could not export to " + (dir.path / "none" / "b.html").string(), 0),
            0u);
  EXPECT_EQ(host.dialogs.statuses.size(), 1u);

  // Cancel writes nothing and says nothing.
  OnExportHtml(view);
  EXPECT_EQ(host.dialogs.messages.size(), 2u);
  EXPECT_EQ(host.dialogs.statuses.size(), 1u);
}


}  // namespace
