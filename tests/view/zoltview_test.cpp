#include <gtest/gtest.h>

#include "tests/support/view_fixture.h"

namespace {

using EditorState = ViewTest;

TEST_F(EditorState, starts_on_frame_one_of_layer_zero_with_the_default_movie) {
  EXPECT_EQ(view.m_nFrame, 1);
  EXPECT_EQ(view.m_nLayer, 0);
  EXPECT_EQ(view.m_pFrameList, &view.m_frameLists[1]);
  EXPECT_EQ(view.m_nTool, TOOL_SELECT);
  EXPECT_EQ(view.m_pSelected, nullptr);
  EXPECT_TRUE(view.m_pMultiSel->empty());
  EXPECT_EQ(view.m_crLineColor, RGB(0, 0, 255));
  EXPECT_EQ(view.m_crFillColor, RGB(255, 255, 0));
  EXPECT_EQ(view.m_crBackground, RGB(255, 255, 255));
  EXPECT_EQ(view.m_nCanvasX, 200);
  EXPECT_EQ(view.m_nCanvasY, 200);
  EXPECT_EQ(view.m_nMovieWidth, 400);
  EXPECT_EQ(view.m_nMovieHeight, 300);
  EXPECT_EQ(view.m_nRate, 12);
  EXPECT_EQ(view.m_nCompression, 9);
  EXPECT_EQ(view.m_fPi, 3.14159274f);
  EXPECT_EQ(view.m_nFrameCount, 500);
  EXPECT_EQ(view.m_nLayerCount, 4);
  EXPECT_EQ(view.m_nTimelineLeft, 100);
  EXPECT_EQ(view.m_nPaletteTop, 120);
  EXPECT_EQ(view.m_nPaletteWidth, 49);
  EXPECT_EQ(view.m_nHandleSize, 4);
  EXPECT_EQ(view.m_bCreateControls, 1);
  EXPECT_EQ(view.m_nFirstFrame, 0);
  EXPECT_EQ(view.m_nPressArea, AREA_NONE);
  for (const auto& list : view.m_frameLists) EXPECT_TRUE(list.empty());
}

TEST_F(EditorState, click_through_address_comes_from_the_settings) {
  EXPECT_EQ(view.m_strURL, ZoltSettings{}.clickThroughUrl);
  ZoltSettings s;
  s.clickThroughUrl = "https://banner.example.org/go";
  CZoltView other(ViewServices{host.window, host.dialogs, host.shell}, s);
  EXPECT_EQ(other.m_strURL, "https://banner.example.org/go");
  EXPECT_EQ(other.Settings().sponsorUrls[0], s.sponsorUrls[0]);
}

TEST_F(EditorState, deleting_an_object_drops_every_reference_to_it) {
  CPathObject* p = AddPath(1, 0);
  CPathObject* q = AddPath(1, 0);
  view.m_pSelected = p;
  view.m_pNewObject = p;
  view.m_pMultiSel->assign({q, p});
  view.DeleteObject(List(1), p);
  EXPECT_EQ(view.m_pSelected, nullptr);
  EXPECT_EQ(view.m_pNewObject, nullptr);
  EXPECT_EQ(*view.m_pMultiSel, (CObjectRefs{q}));
  EXPECT_EQ(List(1).size(), 1u);
}

}  // namespace

namespace {

using Selection = ViewTest;

TEST_F(Selection, remove_handles_takes_every_aid_out_and_forgets_it) {
  CPathObject* path = AddPath(1, 0);
  CTextObject* text = AddText(1, 1);
  auto* point = InsertByDepth(List(1), std::make_unique<CPointHandle>(path, 0, 4));
  auto* gradient = InsertByDepth(List(1), std::make_unique<CGradientHandle>(path));
  path->m_pGradientHandle = gradient;
  InsertByDepth(List(1), std::make_unique<CGuideLine>(point, gradient, OT_TANGENT));
  auto* frame = InsertByDepth(List(1), std::make_unique<CGuideLine>(nullptr, nullptr, OT_FRAME_LINE));
  InsertByDepth(List(1), std::make_unique<CRotateHandle>(path));
  InsertByDepth(List(1), std::make_unique<CPivotHandle>(path));
  InsertByDepth(List(1), std::make_unique<CGroupHandle>());
  InsertByDepth(List(1), std::make_unique<CStopHandle>(3));
  view.m_pBandLine[0] = frame;
  view.m_pDragTarget = point;
  view.m_pSelected = path;
  view.RemoveHandles();
  ASSERT_EQ(List(1).size(), 2u);
  EXPECT_EQ(List(1)[0].get(), path);
  EXPECT_EQ(List(1)[1].get(), text);
  EXPECT_EQ(view.m_pDragTarget, nullptr);
  EXPECT_EQ(view.m_pBandLine[0], nullptr);
  EXPECT_EQ(path->m_pGradientHandle, nullptr);
  EXPECT_EQ(view.m_pSelected, path);  // the selection itself stays
}

TEST_F(Selection, select_cell_drops_the_selection_and_keeps_the_multiple_selection_only_within_its_frame) {
  CPathObject* p = AddPath(1, 0);
  InsertByDepth(List(1), std::make_unique<CPivotHandle>(p));
  view.m_pSelected = p;
  view.m_pMultiSel->push_back(p);
  const int before = host.window.clientDCs;
  view.SelectCell(2, 1);
  EXPECT_EQ(view.m_nLayer, 2);
  EXPECT_EQ(view.m_pSelected, nullptr);
  EXPECT_EQ(List(1).size(), 1u);  // the handles are gone
  EXPECT_EQ(*view.m_pMultiSel, (CObjectRefs{p}));
  EXPECT_GT(host.window.clientDCs, before);  // redrawn
  // In another frame none of the group shows: nothing may act on it there.
  view.SelectCell(2, 7);
  EXPECT_EQ(view.m_nFrame, 7);
  EXPECT_EQ(view.m_pFrameList, &view.m_frameLists[7]);
  EXPECT_TRUE(view.m_pMultiSel->empty());
}

}  // namespace
