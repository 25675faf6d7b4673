// The press: screen areas, the palette, sponsor links, making timeline cells
// current, and the capture that holds a gesture together.
#include "tests/view/gesture_fixture.h"

namespace {

using PointerPress = GestureTest;

TEST_F(PointerPress, area_codes_and_the_cells_they_make_current) {
  struct Case {
    At p;
    int firstFrame;
    int area;
    int layer, frame;  // current afterwards
  } cases[] = {
      {{50, 5}, 0, AREA_NONE, 0, 1},         // left of the frame columns, above the rows
      {{100, 5}, 0, AREA_HEADER, 0, 1},      // the first column
      {{107, 5}, 0, AREA_HEADER, 0, 1},
      {{108, 5}, 0, AREA_HEADER, 0, 2},
      {{108, 19}, 10, AREA_HEADER, 0, 12},   // scrolled by ten
      {{100, 20}, 0, AREA_CELLS, 0, 1},
      {{180, 45}, 0, AREA_CELLS, 1, 11},
      {{180, 99}, 0, AREA_CELLS, 3, 11},
      {{180, 110}, 0, AREA_CELLS, 3, 11},    // the strip under the fourth row
      {{99, 60}, 0, AREA_LAYERS, 0, 1},
      {{0, 20}, 0, AREA_LAYERS, 0, 1},
      {{50, 120}, 0, AREA_WORK, 0, 1},
      {{49, 300}, 0, AREA_NONE, 0, 1},       // neither palette nor work area
      {{1199, 699}, 0, AREA_WORK, 0, 1},
      {{1199, 5}, 380, AREA_HEADER, 0, 499},  // beyond the last frame: the last one
      {{-5, 130}, 0, AREA_NONE, 0, 1},
  };
  for (const Case& c : cases) {
    view.SelectCell(0, 1);
    view.m_nFirstFrame = c.firstFrame;
    EXPECT_EQ(view.AreaAt(c.p.x, c.p.y), c.area) << c.p.x << "," << c.p.y;
    EXPECT_EQ(view.m_nLayer, c.layer) << c.p.x << "," << c.p.y;
    EXPECT_EQ(view.m_nFrame, c.frame) << c.p.x << "," << c.p.y;
    EXPECT_EQ(view.m_pFrameList, &view.m_frameLists[std::size_t(view.m_nFrame)]);
  }
}

TEST_F(PointerPress, a_left_press_left_of_x_49_is_the_palette_whatever_its_height) {
  for (At p : {At{10, 5}, At{48, 60}, At{0, 400}, At{20, 690}}) {
    Press(p);
    EXPECT_EQ(view.m_nPressArea, AREA_PALETTE) << p.x << "," << p.y;
    Release(p);
  }
  Press({49, 400});
  EXPECT_EQ(view.m_nPressArea, AREA_NONE);
  Release({49, 400});
}

TEST_F(PointerPress, palette_cells_pick_their_tools) {
  struct Case {
    At p;
    int tool;  // afterwards, starting from TOOL_TEXT
  } cases[] = {
      {{10, 120}, TOOL_TEXT},  // the top edge itself is no cell
      {{10, 121}, TOOL_SELECT},    {{19, 144}, TOOL_SELECT},  {{20, 121}, TOOL_SUBSELECT},
      {{48, 144}, TOOL_SUBSELECT}, {{10, 145}, TOOL_PENCIL},  {{30, 161}, TOOL_PEN},
      {{10, 162}, TOOL_ELLIPSE},   {{30, 177}, TOOL_RECT},    {{10, 178}, TOOL_OVAL},
      {{30, 195}, TOOL_ERASER},    {{10, 196}, TOOL_BUCKET},  {{30, 213}, TOOL_INK},
      {{10, 232}, TOOL_IMAGE},     {{30, 249}, TOOL_TEXT},    {{10, 250}, TOOL_RADIAL},
      {{30, 269}, TOOL_LINEAR},    {{10, 270}, TOOL_TEXT},    // below the rows
      {{30, 290}, TOOL_TEXT},      // on the depth box's picture
      {{49, 130}, TOOL_TEXT},      // x 49 is outside the palette
      {{10, 60}, TOOL_TEXT},       // above the palette
  };
  for (const Case& c : cases) {
    view.m_nTool = TOOL_TEXT;
    const int drawnBefore = host.window.clientDCs;
    Click(c.p);
    EXPECT_EQ(view.m_nTool, c.tool) << c.p.x << "," << c.p.y;
    if (c.p.x < 49) {
      EXPECT_GT(host.window.clientDCs, drawnBefore) << "panels repainted at once";
    }
  }
  EXPECT_TRUE(host.dialogs.colorRequests.empty());
}

TEST_F(PointerPress, swatches_ask_for_a_colour_and_pick_the_tool_that_applies_it) {
  host.dialogs.colors = {RGB(1, 2, 3), std::nullopt, RGB(9, 8, 7)};
  Click({10, 220});
  EXPECT_EQ(view.m_crLineColor, RGB(1, 2, 3));
  EXPECT_EQ(view.m_nTool, TOOL_BUCKET);
  view.m_nTool = TOOL_SELECT;
  Click({10, 231});  // cancelled: the colour stays, the tool changes
  EXPECT_EQ(view.m_crLineColor, RGB(1, 2, 3));
  EXPECT_EQ(view.m_nTool, TOOL_BUCKET);
  Click({30, 214});
  EXPECT_EQ(view.m_crFillColor, RGB(9, 8, 7));
  EXPECT_EQ(view.m_nTool, TOOL_INK);
  EXPECT_EQ(host.dialogs.colorRequests, (std::vector<COLORREF>{RGB(0, 0, 255), RGB(1, 2, 3), RGB(255, 255, 0)}));
  // The panels are repainted with the new colours.
  auto swatch = std::find_if(host.window.windowCalls.rbegin(), host.window.windowCalls.rend(), [](const DrawCall& c) {
    return c.op == "Rectangle" && c.args == std::vector<int>{25, 217, 43, 230};
  });
  ASSERT_NE(swatch, host.window.windowCalls.rend());
  EXPECT_EQ(swatch->brush.color, RGB(9, 8, 7));
}

TEST_F(PointerPress, sponsor_bands_open_their_addresses_and_then_act_as_the_work_area) {
  view.m_nTool = TOOL_RECT;
  const auto& urls = view.Settings().sponsorUrls;
  struct Case {
    At p;
    int link;  // 0-based, -1: none
  } cases[] = {{{700, 130}, 0}, {{621, 150}, 1}, {{799, 200}, 2}, {{700, 259}, 3}, {{700, 299}, 4},
               {{620, 130}, -1}, {{800, 130}, -1}, {{700, 140}, -1}, {{700, 260}, -1}, {{700, 300}, -1}};
  for (const Case& c : cases) {
    host.shell.asked.clear();
    Click(c.p);
    if (c.link < 0)
      EXPECT_TRUE(host.shell.asked.empty()) << c.p.x << "," << c.p.y;
    else
      EXPECT_EQ(host.shell.asked, (std::vector<std::string>{urls[std::size_t(c.link)]})) << c.p.x << "," << c.p.y;
    EXPECT_EQ(view.m_nPressArea, AREA_WORK);
  }
  EXPECT_EQ(CountOf(OT_PATH), 10) << "each press also made a small rectangle";
}

TEST_F(PointerPress, beside_a_stage_wider_than_420_pixels_the_sponsor_bands_move_right_of_it) {
  const auto& urls = view.Settings().sponsorUrls;
  for (auto [w, h] : {std::pair{468, 60}, std::pair{728, 90}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    view.m_nMovieWidth = w, view.m_nMovieHeight = h;
    const int left = 200 + w + 20;
    EXPECT_EQ(view.SponsorLeft(), left);
    host.shell.asked.clear();
    Click({650, 230});  // on the stage, where the fourth band lies beside a smaller one
    Click({left - 1, 230});
    EXPECT_TRUE(host.shell.asked.empty()) << "a press on the stage never starts a browser";
    Click({left + 1, 230});
    Click({left + 179, 130});
    Click({left + 180, 130});
    EXPECT_EQ(host.shell.asked, (std::vector<std::string>{urls[3], urls[0]}));
  }
  view.m_nMovieWidth = 420;
  EXPECT_EQ(view.SponsorLeft(), 640);
  view.m_nMovieWidth = 400;
  EXPECT_EQ(view.SponsorLeft(), 620);
}

TEST_F(PointerPress, every_press_captures_and_only_a_captured_release_ends_a_gesture) {
  for (At p : {At{300, 300}, At{10, 130}, At{150, 10}, At{150, 50}, At{50, 60}}) {
    Press(p);
    EXPECT_TRUE(host.window.captured) << p.x << "," << p.y;
    Release(p);
    EXPECT_FALSE(host.window.captured);
  }
  // A release without a press does nothing, not even the release step.
  view.SelectCell(0, 1);
  view.m_nTool = TOOL_PENCIL;
  Press({300, 300});
  Release({300, 300});
  view.m_strokePoints = {FPoint(300, 300), FPoint(400, 300), FPoint(400, 400)};
  Release({300, 300});
  EXPECT_EQ(CountOf(OT_PATH), 0);
}

TEST_F(PointerPress, a_release_outside_the_window_still_completes_the_gesture) {
  view.m_nTool = TOOL_RECT;
  Press({300, 300});
  Move({-40, 800});
  Release({-40, 800});
  ASSERT_EQ(CountOf(OT_PATH), 1);
  const CRect b = First<CPathObject>(OT_PATH)->GetBounds();
  EXPECT_EQ(b.right - b.left, 680);
  EXPECT_FALSE(host.window.captured);
}

TEST_F(PointerPress, a_header_or_cell_press_drops_the_selection_and_handles_but_not_the_multiple_selection) {
  CPathObject* p = AddPath(1, 0, 300, 300);
  CTextObject* t = AddText(1, 0);
  view.m_pMultiSel->push_back(t);
  Click({300, 300});  // selects the path, with handles
  ASSERT_GT(AidCount(), 0);
  view.m_pMultiSel->push_back(t);
  Click({100, 30});
  EXPECT_EQ(view.m_pSelected, nullptr);
  EXPECT_EQ(std::count_if(List(1).begin(), List(1).end(), [](const auto& o) { return IsAidType(o->m_type); }), 0);
  EXPECT_EQ(*view.m_pMultiSel, (CObjectRefs{t}));
  (void)p;
}

TEST_F(PointerPress, scrubbing_the_header_scrolls_past_the_right_edge_but_never_beyond_the_last_frame_in_use) {
  SetSpan(0, 30, {1});
  Press({110, 5});
  EXPECT_EQ(view.m_nFrame, 2);
  Move({300, 5});  // (300 - 100) / 8 + 1 = 26
  EXPECT_EQ(view.m_nFrame, 26);
  Move({500, 5});
  EXPECT_EQ(view.m_nFrame, 30) << "the last frame in use";
  for (int i = 0; i < 400; ++i) Move({1300, 5});  // held beyond the window's right edge
  EXPECT_EQ(view.m_nFirstFrame, 380);
  EXPECT_EQ(view.m_nFrame, 30);
  Move({50, 5});  // left of the columns: scrolls back one per move
  EXPECT_EQ(view.m_nFirstFrame, 379);
  Release({50, 5});
  Move({1300, 5});  // no gesture: nothing
  EXPECT_EQ(view.m_nFirstFrame, 379);
}

TEST_F(PointerPress, a_scrub_with_no_frame_in_use_stays_on_frame_one) {
  for (auto& cells : view.m_pCells)
    for (auto& c : cells) c.m_bSpanEnd = 0;
  Press({150, 5});
  Move({200, 5});
  EXPECT_EQ(view.m_nFrame, 1);
  EXPECT_EQ(view.m_pFrameList, &view.m_frameLists[1]);
  Release({200, 5});
}

TEST_F(PointerPress, select_cell_keeps_frames_and_layers_in_range) {
  const struct {
    int layer, frame, wantLayer, wantFrame;
  } cases[] = {{0, 0, 0, 1}, {2, 500, 2, 499}, {1, 100000, 1, 499}, {-3, -7, 0, 1}, {9, 12, 3, 12}};
  for (const auto& c : cases) {
    view.SelectCell(c.layer, c.frame);
    EXPECT_EQ(view.m_nLayer, c.wantLayer);
    EXPECT_EQ(view.m_nFrame, c.wantFrame);
    EXPECT_EQ(view.m_pFrameList, &view.m_frameLists[std::size_t(c.wantFrame)]);
  }
}

}  // namespace
