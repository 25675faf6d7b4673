// The whole picture and the panels, call by call: off-screen composition,
// fonts, the tool mark, the swatches, the sponsor labels and the depth box.
#include <gtest/gtest.h>

#include "tests/view/drawing_fixture.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
const CPen kRedPen = CPen::Solid(1, kRed);

using Composition = DrawingView;

TEST_F(Composition, redraw_composes_off_screen_and_copies_to_the_window_in_one_transfer) {
  view.Redraw();
  ASSERT_EQ(window.windowCalls.size(), 1u);
  EXPECT_EQ(window.windowCalls[0].op, "BitBlt");
  EXPECT_EQ(window.windowCalls[0].args, (std::vector<int>{0, 0, 1200, 700, 0, 0}));
  auto picture = window.LastReleased(1200, 700);
  ASSERT_GE(picture.size(), 2u);
  EXPECT_EQ(picture[0].op, "FillRect");
  EXPECT_EQ(picture[0].args, (std::vector<int>{0, 0, 1200, 700}));
  EXPECT_EQ(picture[0].brush, CBrush::Solid(RGB(125, 125, 125)));
  EXPECT_EQ(picture[1].op, "Rectangle");
  EXPECT_EQ(picture[1].args, (std::vector<int>{200, 200, 600, 500}));
  EXPECT_EQ(picture[1].brush, CBrush::Solid(RGB(255, 255, 255)));
  EXPECT_EQ(picture[1].pen, CPen::Solid(1, RGB(0, 0, 0)));
  EXPECT_EQ(picture.back().op, "BitBlt") << "the timeline is drawn last";
}

TEST_F(Composition, canvas_follows_the_movie_size_and_background) {
  view.m_nMovieWidth = 250;
  view.m_nMovieHeight = 120;
  view.m_crBackground = RGB(10, 20, 30);
  view.Redraw();
  auto canvas = WithArgs(window.LastReleased(1200, 700), "Rectangle", {200, 200, 450, 320});
  ASSERT_EQ(canvas.size(), 1u);
  EXPECT_EQ(canvas[0].brush, CBrush::Solid(RGB(10, 20, 30)));
}

TEST_F(Composition, objects_are_drawn_in_list_order_and_texts_in_their_own_font) {
  AddPath(2);
  auto t = std::make_unique<CTextObject>("label");
  t->m_nDepth = 3;
  t->m_strFont = "Courier";
  t->m_fFontSize = 12.7f;
  InsertByDepth(*view.m_pFrameList, std::move(t));
  auto blank = std::make_unique<CTextObject>("no face");
  blank->m_nDepth = 4;
  InsertByDepth(*view.m_pFrameList, std::move(blank));
  AddPath(150, 320, 320);
  view.Redraw();
  auto picture = window.LastReleased(1200, 700);
  std::vector<std::string> order;
  for (const auto& c : picture)
    if (c.op == "Polygon" || (c.op == "TextOut" && c.args[0] < 600)) order.push_back(c.op + ":" + c.text);
  EXPECT_EQ(order, (std::vector<std::string>{"Polygon:", "TextOut:label", "TextOut:no face", "Polygon:"}));
  auto texts = Only(picture, "TextOut");
  EXPECT_EQ(texts[0].font, (CFont{-16, 400, false, "Courier", true})) << "12 points at 96 pixels per inch";
  EXPECT_EQ(texts[1].font, (CFont{-13, 400, false, "", true})) << "an empty face is asked for as it is";
  // A drawing from before the movies embedded outlines: device text.
  view.m_bEmbedTextOutlines = false;
  view.Redraw();
  texts = Only(window.LastReleased(1200, 700), "TextOut");
  EXPECT_EQ(texts[0].font, (CFont{-16, 400, false, "Courier", false}));
}

TEST_F(Composition, set_font_asks_for_the_character_height_at_the_window_resolution) {
  view.SetFont("Arial", 9, false, false);
  ASSERT_NE(view.m_pFont, nullptr);
  EXPECT_EQ(*view.m_pFont, (CFont{-12, 400, false, "Arial"}));
  view.SetFont("MS Sans Serif", 10, true, true);
  EXPECT_EQ(*view.m_pFont, (CFont{-13, 700, true, "MS Sans Serif"}));
  view.SetFont("Tiny", 1, false, false);
  EXPECT_EQ(view.m_pFont->height, -1);
}

struct MarkCase {
  int tool, x, y;
};

TEST_F(Composition, current_tool_is_framed_at_its_cell) {
  const MarkCase cases[] = {{0, 1, 127},  {1, 20, 127},  {2, 20, 145},  {3, 1, 145},  {4, 1, 162},
                            {5, 20, 162}, {6, 1, 178},   {7, 20, 178},  {8, 1, 196},  {9, 20, 196},
                            {10, 1, 232}, {11, 20, 232}, {12, 1, 250}, {13, 20, 250}};
  for (const auto& c : cases) {
    view.m_nTool = c.tool;
    RecordingDC dc;
    view.DrawPanels(&dc);
    ASSERT_EQ(dc.calls[0].op, "BitBlt");
    EXPECT_EQ(dc.calls[0].args, (std::vector<int>{0, 120, 49, 700, 0, 0}));
    std::vector<std::vector<int>> path;
    for (size_t i = 1; i < 6; ++i) {
      EXPECT_EQ(dc.calls[i].pen, kRedPen);
      path.push_back(dc.calls[i].args);
    }
    const int x = c.x, y = c.y;
    EXPECT_EQ(path, (std::vector<std::vector<int>>{{x, y}, {x + 20, y}, {x + 20, y + 17}, {x, y + 17}, {x, y}}))
        << "tool " << c.tool;
  }
}

TEST_F(Composition, swatches_show_the_line_and_fill_colours) {
  view.m_crLineColor = RGB(1, 2, 3);
  view.m_crFillColor = RGB(4, 5, 6);
  RecordingDC dc;
  view.DrawPanels(&dc);
  auto line = WithArgs(dc.calls, "Rectangle", {2, 217, 20, 230});
  auto fill = WithArgs(dc.calls, "Rectangle", {25, 217, 43, 230});
  ASSERT_EQ(line.size(), 1u);
  ASSERT_EQ(fill.size(), 1u);
  EXPECT_EQ(line[0].brush, CBrush::Solid(RGB(1, 2, 3)));
  EXPECT_EQ(fill[0].brush, CBrush::Solid(RGB(4, 5, 6)));
  EXPECT_EQ(line[0].pen, kRedPen);
  EXPECT_EQ(fill[0].pen, kRedPen);
}

TEST_F(Composition, sponsor_labels_name_the_configured_hosts_in_blue_on_white) {
  ZoltSettings s;
  s.sponsorUrls[0] = "https://banner.example.org/start?x=1";
  s.sponsorUrls[2] = "http://shop.example.net:8080/cart";
  CZoltView other(ViewServices{window, dialogs, shell}, s);
  RecordingDC dc;
  other.DrawPanels(&dc);
  auto texts = Only(dc.calls, "TextOut");
  ASSERT_EQ(texts.size(), 5u);
  const char* want[] = {"banner.example.org", "Forex: start with $25", "shop.example.net", "Games for $$$",
                        "100MB Free Hosting bannerless"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(texts[i].text, want[i]);
    EXPECT_EQ(texts[i].args, (std::vector<int>{620, 120 + 40 * i}));
    EXPECT_EQ(texts[i].textColor, kBlue);
    EXPECT_EQ(texts[i].bkMode, OPAQUE);
    EXPECT_EQ(texts[i].font, (CFont{-13, 700, false, "MS Sans Serif"}));
  }
  EXPECT_EQ(*other.m_pFont, (CFont{-13, 700, false, "MS Sans Serif"})) << "the last font made is the labels'";

  // Beside a 728 pixel banner the labels stand right of the stage.
  other.m_nMovieWidth = 728, other.m_nMovieHeight = 90;
  RecordingDC wide;
  other.DrawPanels(&wide);
  for (const auto& t : Only(wide.calls, "TextOut")) EXPECT_EQ(t.args.at(0), 948) << t.text;
}

using DepthBox = DrawingView;

TEST_F(DepthBox, is_made_once_at_the_first_panel_drawing_where_the_palette_shows_it) {
  EXPECT_EQ(window.depthBox, nullptr);
  view.Redraw();
  ASSERT_NE(window.depthBox, nullptr);
  EXPECT_EQ(view.m_spinDepth, window.depthBox.get());
  EXPECT_EQ(view.m_bCreateControls, 0);
  EXPECT_EQ(window.depthBox->rect, (CRect{1, 280, 46, 300}));
  EXPECT_EQ(window.depthBox->limit, 2);
  EXPECT_EQ(window.depthBox->GetPos(), 0);
  window.depthBox->SetPos(1000);
  EXPECT_EQ(window.depthBox->GetPos(), 399);
  window.depthBox->SetPos(-4);
  EXPECT_EQ(window.depthBox->GetPos(), 0);
  window.depthBox->SetPos(7);
  view.Redraw();
  EXPECT_EQ(view.m_spinDepth, window.depthBox.get());
  EXPECT_EQ(window.depthBox->GetPos(), 7) << "the same box, not a new one";
}

TEST_F(DepthBox, existing_selection_keeps_its_depth_when_the_box_is_made) {
  CPathObject* p = AddPath(42);
  view.m_pSelected = p;
  view.Redraw();
  EXPECT_EQ(p->m_nDepth, 42);
}

TEST_F(DepthBox, shows_the_number_under_the_box_only_while_something_is_selected) {
  view.Redraw();
  RecordingDC none;
  view.DrawPanels(&none);
  EXPECT_TRUE(WithArgs(none.calls, "TextOut", {3, 282}).empty());

  view.m_pSelected = AddPath(2);
  RecordingDC shown;
  view.DrawPanels(&shown);
  auto number = WithArgs(shown.calls, "TextOut", {3, 282});
  ASSERT_EQ(number.size(), 1u);
  EXPECT_EQ(number[0].text, "0");
  EXPECT_EQ(number[0].textColor, RGB(0, 0, 0));
  EXPECT_EQ(number[0].font, (CFont{-13, 700, false, "MS Sans Serif"}));
}

struct RestackCase {
  int depth;
  std::vector<int> order;  // depths of the list, head to tail
};

TEST_F(DepthBox, moves_the_selected_object_to_its_new_depth_and_redraws) {
  const RestackCase cases[] = {
      {150, {4, 102, 150}},  // onto layer 1, above its object
      {102, {4, 102, 102}},  // equal depth lands after
      {3, {3, 4, 102}},
      {0, {0, 4, 102}},
      {399, {4, 102, 399}},
  };
  for (const auto& c : cases) {
    view.m_pFrameList->clear();
    view.m_pSelected = nullptr;
    CPathObject* p = AddPath(2);
    AddPath(4);
    AddPath(102);
    view.m_pSelected = p;
    view.Redraw();
    const size_t before = window.windowCalls.size();
    window.depthBox->SetPos(c.depth);
    EXPECT_EQ(p->m_nDepth, c.depth);
    EXPECT_EQ(p->Layer(), c.depth / 100);
    std::vector<int> order;
    for (const auto& o : *view.m_pFrameList) order.push_back(o->m_nDepth);
    EXPECT_EQ(order, c.order) << "depth " << c.depth;
    EXPECT_EQ(std::count_if(view.m_pFrameList->begin(), view.m_pFrameList->end(),
                            [&](const auto& o) { return o.get() == p; }),
              1);
    EXPECT_EQ(view.m_pSelected, p);
    ASSERT_EQ(window.windowCalls.size(), before + 1) << "one redraw";
    EXPECT_EQ(window.windowCalls.back().args, (std::vector<int>{0, 0, 1200, 700, 0, 0}));
  }
}

TEST_F(DepthBox, with_nothing_selected_a_change_does_nothing) {
  AddPath(2);
  AddPath(4);
  view.Redraw();
  const size_t before = window.windowCalls.size();
  window.depthBox->SetPos(150);
  std::vector<int> order;
  for (const auto& o : *view.m_pFrameList) order.push_back(o->m_nDepth);
  EXPECT_EQ(order, (std::vector<int>{2, 4}));
  EXPECT_EQ(window.windowCalls.size(), before) << "no redraw";
}

}  // namespace
