// Edit Cut, Copy and Paste through the work area's context menu and the
// commands, on scripted dialogs and menus.
#include "tests/view/gesture_fixture.h"

namespace {

class Clipboard : public GestureTest {
 protected:
  // A right click at p choosing the work-area menu's item id.
  void Choose(At p, int id) {
    host.dialogs.menuChoices.push_back(id);
    view.OnRButtonUp(p.x, p.y);
  }
  // A rubber band from a to b with the select tool.
  void Band(At a, At b) {
    view.m_nTool = TOOL_SELECT;
    Drag({a, b});
  }
  std::vector<CSceneObject*> Clip() {
    std::vector<CSceneObject*> out;
    for (const auto& o : view.m_clipList) out.push_back(o.get());
    return out;
  }
};

TEST_F(Clipboard, a_group_is_copied_relative_to_its_pivot_and_pasted_with_it_at_a_right_click) {
  CPathObject* path = AddPath(1, 0, 260, 270);  // bounds 250, 260 - 270, 280
  path->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(262.0f, 268.0f));
  CTextObject* text = AddText(1, 0, "group");
  text->m_x = 300, text->m_y = 265;
  Band({240, 250}, {330, 310});
  ASSERT_EQ(view.m_pMultiSel->size(), 2u);
  ASSERT_EQ(view.m_ptGroup, FPoint(250.0f, 260.0f));

  Choose({420, 450}, ID_EDIT_COPY);
  ASSERT_EQ(host.dialogs.menus.back().size(), 3u);
  const auto clip = Clip();
  ASSERT_EQ(clip.size(), 2u);
  EXPECT_EQ(clip[0]->m_type, OT_PATH);
  EXPECT_EQ(FPoint(clip[0]->m_x, clip[0]->m_y), FPoint(10.0f, 10.0f));
  EXPECT_EQ(clip[1]->m_type, OT_TEXT);
  EXPECT_EQ(FPoint(clip[1]->m_x, clip[1]->m_y), FPoint(50.0f, 5.0f));
  EXPECT_EQ(Content(1).size(), 2u) << "a copy leaves the frame as it was";

  Choose({300, 300}, ID_EDIT_PASTE);
  const auto all = Content(1);
  ASSERT_EQ(all.size(), 4u);
  auto* pastedPath = dynamic_cast<CPathObject*>(all[2]);
  auto* pastedText = dynamic_cast<CTextObject*>(all[3]);
  ASSERT_TRUE(pastedPath && pastedText);
  EXPECT_EQ(FPoint(pastedPath->m_x, pastedPath->m_y), FPoint(310.0f, 310.0f));
  EXPECT_EQ(pastedPath->GetBounds(), (CRect{300, 300, 320, 320})) << "the outline moved along";
  EXPECT_EQ(pastedPath->m_nStops, path->m_nStops) << "with its gradient";
  EXPECT_EQ(FPoint(pastedText->m_x, pastedText->m_y), FPoint(350.0f, 305.0f));
  EXPECT_EQ(pastedText->m_strText, "group");
  EXPECT_EQ(pastedPath->m_nDepth, 6);
  EXPECT_EQ(pastedText->m_nDepth, 8);
  EXPECT_EQ(*view.m_pMultiSel, (CObjectRefs{pastedPath, pastedText}));
  EXPECT_EQ(view.m_ptGroup, FPoint(300.0f, 300.0f)) << "the group's pivot is at the point";
  EXPECT_EQ(CountOf(OT_GROUP_HANDLE), 1);
}

TEST_F(Clipboard, without_a_selection_the_topmost_object_under_the_click_is_copied_alone) {
  AddPath(1, 0, 300, 300);
  CTextObject* text = AddText(1, 0, "on top");
  text->m_x = 290, text->m_y = 290;
  Choose({300, 300}, ID_EDIT_COPY);
  const auto clip = Clip();
  ASSERT_EQ(clip.size(), 1u);
  ASSERT_EQ(clip[0]->m_type, OT_TEXT);
  EXPECT_EQ(FPoint(clip[0]->m_x, clip[0]->m_y), FPoint(0.0f, 0.0f));

  Choose({400, 450}, ID_EDIT_PASTE);
  ASSERT_EQ(Content(1).size(), 3u);
  auto* pasted = dynamic_cast<CTextObject*>(Content(1)[2]);
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(FPoint(pasted->m_x, pasted->m_y), FPoint(400.0f, 450.0f)) << "its top-left corner at the point";
  EXPECT_EQ(pasted->m_strText, "on top");
}

TEST_F(Clipboard, a_copy_over_empty_canvas_empties_it_and_a_paste_then_only_refreshes_and_drops_the_group) {
  SetSpan(0, 3, {1});
  AddPath(1, 0, 300, 300);
  Choose({300, 300}, ID_EDIT_COPY);
  ASSERT_EQ(Clip().size(), 1u);
  Choose({500, 500}, ID_EDIT_COPY);
  EXPECT_TRUE(Clip().empty());
  EXPECT_EQ(LastStatus(), "Nothing to copy: no object lies under the last click and nothing is selected; the "
                          "clipboard is now empty.");
  Choose({500, 500}, ID_EDIT_CUT);
  EXPECT_EQ(LastStatus(), "Nothing to cut: no object lies under the last click and nothing is selected.");

  Band({280, 280}, {320, 320});
  ASSERT_EQ(view.m_pMultiSel->size(), 1u);
  AddPath(1, 0, 400, 400);  // not yet in the frames that follow
  Choose({500, 500}, ID_EDIT_PASTE);
  EXPECT_EQ(LastStatus(), "Nothing to paste: the clipboard is empty. Copy or cut objects first.");
  EXPECT_EQ(Content(1).size(), 2u);
  EXPECT_TRUE(view.m_pMultiSel->empty());
  EXPECT_EQ(AidCount(), 0);
  EXPECT_EQ(Content(3).size(), 2u) << "the frames after the keyframe were brought up to date";
}

TEST_F(Clipboard, cut_of_a_single_picture_removes_it_from_the_keyframe_and_the_frames_after) {
  SetSpan(0, 3, {1});
  const std::string jpeg = TempPath("cut.jpg");
  WriteFakeJpeg(jpeg, 60, 40);
  host.dialogs.files.push_back(jpeg);
  UseTool(TOOL_IMAGE);
  Click({300, 300});
  ASSERT_EQ(Content(3).size(), 1u);
  view.m_nTool = TOOL_SELECT;
  view.m_pSelected = nullptr;

  Choose({320, 320}, ID_EDIT_CUT);
  EXPECT_TRUE(Content(1).empty());
  EXPECT_TRUE(Content(3).empty());
  EXPECT_EQ(view.m_pSelected, nullptr);
  EXPECT_EQ(view.GetCell(0, 1).m_bEmpty, 1);
  const auto clip = Clip();
  ASSERT_EQ(clip.size(), 1u);
  auto* image = dynamic_cast<CImageObject*>(clip[0]);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->m_strFile, jpeg);
  EXPECT_EQ(image->m_nWidth, 60);
  EXPECT_EQ(image->m_nHeight, 40);

  Choose({100, 500}, ID_EDIT_PASTE);  // it comes back whole, where pasted
  ASSERT_EQ(Content(1).size(), 1u);
  EXPECT_EQ(FPoint(Content(1)[0]->m_x, Content(1)[0]->m_y), FPoint(100.0f, 500.0f));
  EXPECT_EQ(Content(3).size(), 1u);
}

TEST_F(Clipboard, a_cut_group_leaves_its_keyframe_and_the_frames_generated_from_it) {
  SetSpan(0, 4, {1});
  AddPath(1, 0, 260, 270);
  AddPath(1, 0, 300, 270);
  AddPath(1, 0, 500, 500);
  Band({240, 250}, {330, 300});
  ASSERT_EQ(view.m_pMultiSel->size(), 2u);
  view.OnCommand(ID_EDIT_CUT);
  EXPECT_EQ(Clip().size(), 2u);
  EXPECT_TRUE(view.m_pMultiSel->empty());
  EXPECT_EQ(AidCount(), 0);
  for (int f : {1, 4}) {
    ASSERT_EQ(Content(f).size(), 1u) << f;
    EXPECT_EQ(Content(f)[0]->m_x, 500.0f);
  }
}

TEST_F(Clipboard, objects_copied_from_layer_0_paste_onto_an_empty_layer_2_at_depths_202_and_204) {
  AddPath(1, 0, 260, 270);
  AddPath(1, 0, 300, 270);
  Band({240, 250}, {330, 300});
  Choose({400, 400}, ID_EDIT_COPY);
  Click({100, 70});  // layer 2, frame 1
  ASSERT_EQ(view.m_nLayer, 2);
  Choose({400, 400}, ID_EDIT_PASTE);
  std::vector<int> depths;
  for (CSceneObject* o : Content(1)) depths.push_back(o->m_nDepth);
  EXPECT_EQ(depths, (std::vector<int>{2, 4, 202, 204}));
  EXPECT_EQ(view.GetCell(2, 1).m_bEmpty, 0);
}

TEST_F(Clipboard, two_pastes_give_independent_copies_and_leave_the_clipboard_as_it_was) {
  AddPath(1, 0, 300, 300);
  Choose({300, 300}, ID_EDIT_COPY);
  Choose({200, 400}, ID_EDIT_PASTE);
  Choose({500, 400}, ID_EDIT_PASTE);
  const auto all = Content(1);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_NE(all[1], all[2]);
  EXPECT_EQ(all[1]->m_x, 200.0f);
  EXPECT_EQ(all[2]->m_x, 500.0f);
  EXPECT_EQ(all[1]->m_nDepth, 4);
  EXPECT_EQ(all[2]->m_nDepth, 6);
  all[1]->MoveBy(7, 7);
  EXPECT_EQ(all[2]->m_x, 500.0f);
  ASSERT_EQ(Clip().size(), 1u);
  EXPECT_EQ(FPoint(Clip()[0]->m_x, Clip()[0]->m_y), FPoint(0.0f, 0.0f));
  EXPECT_EQ(Clip()[0]->m_nDepth, 2);
}

// Frames that follow a keyframe are made again from it at the next change:
// what a Paste put there, or a Cut took away, would not stay.
TEST_F(Clipboard, paste_is_refused_where_the_current_layer_has_no_keyframe) {
  SetSpan(0, 5, {1});
  AddPath(1, 0, 300, 300);
  view.UpdateFrames(0, 1);
  Choose({300, 300}, ID_EDIT_COPY);
  Click({100 + 8 * 2 + 4, 30});  // layer 0, frame 3
  ASSERT_EQ(view.m_nFrame, 3);
  Choose({400, 400}, ID_EDIT_PASTE);
  EXPECT_EQ(Content(3).size(), 1u);
  EXPECT_NE(LastStatus().find("no keyframe at frame 3"), std::string::npos) << LastStatus();
  view.UpdateFrames(0, 1);
  EXPECT_EQ(Content(3).size(), 1u);
}

TEST_F(Clipboard, cut_is_refused_for_copies_made_from_an_earlier_keyframe) {
  SetSpan(0, 5, {1, 5});
  AddPath(1, 0, 300, 300);
  view.UpdateFrames(0, 1);
  AddPath(5, 0, 200, 200);
  Band({280, 280}, {320, 320});  // frame 1's path
  Choose({500, 500}, ID_EDIT_COPY);
  const auto clip = Clip();
  ASSERT_EQ(clip.size(), 1u);
  ASSERT_EQ(clip[0]->m_x, 10.0f);

  Click({100 + 8 * 2 + 4, 30});  // frame 3, where the path is a copy; the group is dropped
  Choose({300, 300}, ID_EDIT_CUT);
  EXPECT_NE(LastStatus().find("no keyframe at frame 3"), std::string::npos) << LastStatus();
  EXPECT_EQ(Content(3).size(), 1u);
  EXPECT_EQ(Clip(), clip);

  Choose({300, 300}, ID_EDIT_COPY);  // copying a copy is fine
  ASSERT_EQ(Clip().size(), 1u);
  EXPECT_EQ(Clip()[0]->m_x, 0.0f);
}

}  // namespace
