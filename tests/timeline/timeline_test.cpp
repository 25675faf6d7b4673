#include <gtest/gtest.h>

#include "tests/support/view_fixture.h"

namespace {

using TimelineModel = ViewTest;

TEST_F(TimelineModel, fresh_model_has_one_empty_keyframe_per_layer) {
  EXPECT_EQ(view.LastUsedFrame(), 1);
  for (int l = 0; l < 4; ++l) {
    EXPECT_EQ(view.PrevKeyframe(l, 1), -1);
    EXPECT_EQ(view.NextKeyframe(l, 1), -1);
    EXPECT_FALSE(view.IsNextInSpan(l, 1));
    EXPECT_EQ(view.GetCell(l, 1), (FrameCell{1, 1, 1, 0, 1}));
    EXPECT_EQ(view.GetCell(l, 2), (FrameCell{0, 0, 0, 0, 1}));
  }
}

TEST_F(TimelineModel, out_of_range_layers_read_layer_three) {
  EXPECT_EQ(&view.GetCell(4, 7), &view.GetCell(3, 7));
  EXPECT_EQ(&view.GetCell(-1, 7), &view.GetCell(3, 7));
  EXPECT_NE(&view.GetCell(2, 7), &view.GetCell(3, 7));
}

TEST_F(TimelineModel, keyframe_search_follows_its_stop_rules) {
  SetSpan(1, 20, {1, 10});
  EXPECT_EQ(view.NextKeyframe(1, 1), 10);
  EXPECT_EQ(view.NextKeyframe(1, 10), -1);
  EXPECT_EQ(view.PrevKeyframe(1, 15), 10);
  EXPECT_EQ(view.PrevKeyframe(1, 10), 1);
  EXPECT_EQ(view.PrevKeyframe(1, 30), 10);  // frames outside the span are passed over
  EXPECT_TRUE(view.IsNextInSpan(1, 19));
  EXPECT_FALSE(view.IsNextInSpan(1, 20));
  EXPECT_EQ(view.NextKeyframe(1, 499), -1);
  EXPECT_FALSE(view.IsNextInSpan(1, 499));
}

TEST_F(TimelineModel, next_keyframe_tests_the_key_flag_before_the_span_flag) {
  SetSpan(0, 3, {1});
  view.GetCell(0, 4).m_bKeyframe = 1;  // outside the span, yet a keyframe
  EXPECT_EQ(view.NextKeyframe(0, 3), 4);
  view.GetCell(0, 4).m_bKeyframe = 0;
  view.GetCell(0, 6).m_bKeyframe = 1;  // after a gap: never found
  EXPECT_EQ(view.NextKeyframe(0, 3), -1);
}

TEST_F(TimelineModel, last_used_frame_is_the_latest_span_end_of_any_layer) {
  SetSpan(0, 12, {1});
  SetSpan(2, 30, {1});
  EXPECT_EQ(view.LastUsedFrame(), 30);
  for (int l = 0; l < 4; ++l) view.GetCell(l, 1).m_bSpanEnd = 0;
  view.GetCell(0, 12).m_bSpanEnd = 0;
  view.GetCell(2, 30).m_bSpanEnd = 0;
  EXPECT_EQ(view.LastUsedFrame(), 0);
}

TEST_F(TimelineModel, clear_layer_frame_leaves_other_layers_and_handles) {
  CPathObject* keep0 = AddPath(5, 0);
  AddPath(5, 1);
  AddText(5, 1);
  CTextObject* keep2 = AddText(5, 2);
  auto* handle = InsertByDepth(List(5), std::make_unique<CRotateHandle>(keep0));
  view.GetCell(1, 5).m_bEmpty = 0;
  view.ClearLayerFrame(1, 5);
  ASSERT_EQ(List(5).size(), 3u);
  EXPECT_EQ(List(5)[0].get(), keep0);
  EXPECT_EQ(List(5)[1].get(), keep2);
  EXPECT_EQ(List(5)[2].get(), handle);
  EXPECT_EQ(view.GetCell(1, 5).m_bEmpty, 1);
}

TEST_F(TimelineModel, clear_layer_frame_drops_the_selection_of_deleted_objects) {
  CPathObject* gone = AddPath(1, 1);
  CPathObject* alsoGone = AddPath(1, 1);
  CPathObject* stays = AddPath(1, 0);
  view.m_pSelected = gone;
  view.m_pDragTarget = gone;
  view.m_pMultiSel->assign({alsoGone, stays, gone});
  view.ClearLayerFrame(1, 1);
  EXPECT_EQ(view.m_pSelected, nullptr);
  EXPECT_EQ(view.m_pDragTarget, nullptr);
  EXPECT_EQ(*view.m_pMultiSel, (CObjectRefs{stays}));
}

TEST_F(TimelineModel, empty_flag_follows_the_layers_objects_only) {
  InsertByDepth(List(3), std::make_unique<CGroupHandle>());
  view.GetCell(0, 3).m_bEmpty = 0;
  view.UpdateEmptyFlag(0, 3);
  EXPECT_EQ(view.GetCell(0, 3).m_bEmpty, 1);
  AddText(3, 2);
  EXPECT_TRUE(view.LayerIsEmpty(0, 3));
  EXPECT_FALSE(view.LayerIsEmpty(2, 3));
  view.UpdateEmptyFlag(2, 3);
  EXPECT_EQ(view.GetCell(2, 3).m_bEmpty, 0);
}

}  // namespace
