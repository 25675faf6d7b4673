// The select tools' everyday keys: Shift adds to the group or takes out of
// it, Delete erases the selection, Escape drops it.
#include "scene/pathobject.h"
#include "scene/textobject.h"
#include "tests/view/gesture_fixture.h"

namespace {

class SelectTool : public GestureTest {
 protected:
  CPathObject* a = nullptr;
  CPathObject* b = nullptr;
  CTextObject* t = nullptr;
  void Build() {
    view.NewDrawing();
    SetSpan(0, 3, {1});
    a = AddPath(1, 0, 300, 300);
    b = AddPath(1, 0, 400, 300);
    t = AddText(1, 0);
    t->m_x = 500, t->m_y = 300;
    view.UpdateFrames(0, 1);
    view.SelectCell(0, 1);
  }
  void SetUp() override {
    GestureTest::SetUp();
    Build();
  }
  CObjectRefs Group() const { return *view.m_pMultiSel; }
};

TEST_F(SelectTool, shift_click_adds_an_object_to_the_group_or_takes_it_out_with_either_select_tool) {
  for (int tool : {TOOL_SELECT, TOOL_SUBSELECT}) {
    SCOPED_TRACE(tool);
    Build();
    view.m_nTool = tool;
    Click({300, 300});
    EXPECT_EQ(view.m_pSelected, a);
    Click({400, 300}, MK_SHIFT);
    EXPECT_EQ(Group(), (CObjectRefs{a, b}));
    Click({505, 305}, MK_SHIFT);
    EXPECT_EQ(Group(), (CObjectRefs{a, b, t}));
    Click({300, 300}, MK_SHIFT);
    EXPECT_EQ(Group(), (CObjectRefs{b, t}));
    EXPECT_EQ(CountOf(OT_GROUP_HANDLE), 1);
    EXPECT_EQ(CountOf(OT_POINT_HANDLE), 0);
    // The group moves as one; what was taken out stays.
    DragAlong(Line({400, 300}, {410, 320}, 2));
    EXPECT_EQ(b->m_x, 410.0f);
    EXPECT_EQ(t->m_x, 510.0f);
    EXPECT_EQ(a->m_x, 300.0f);
  }
}

TEST_F(SelectTool, a_rubber_band_drawn_with_shift_adds_what_it_touches_to_the_group) {
  view.m_nTool = TOOL_SELECT;
  Click({300, 300});
  DragAlong(Line({380, 280}, {420, 320}, 2), MK_SHIFT);
  EXPECT_EQ(Group(), (CObjectRefs{a, b}));
  DragAlong(Line({380, 280}, {530, 350}, 2), MK_SHIFT);  // b again, and the text
  EXPECT_EQ(Group(), (CObjectRefs{a, b, t}));
  DragAlong(Line({380, 280}, {420, 320}, 2));  // without Shift the band starts afresh
  EXPECT_EQ(Group(), (CObjectRefs{b}));
}

TEST_F(SelectTool, delete_erases_the_selection_as_one_step_and_escape_drops_it) {
  view.m_nTool = TOOL_SELECT;
  Click({300, 300});
  view.OnCommand(ID_EDIT_CLEAR);
  EXPECT_EQ(Content(1), (std::vector<CSceneObject*>{b, t}));
  EXPECT_EQ(Content(3).size(), 2u) << "the frames after the keyframe lost it too";
  EXPECT_EQ(LastStatus(), "Deleted 1 object.");
  EXPECT_EQ(view.m_strAction, "Delete");

  DragAlong(Line({380, 280}, {530, 350}, 2));
  ASSERT_EQ(Group().size(), 2u);
  view.OnCommand(ID_VIEW_STOP);  // Escape
  EXPECT_TRUE(Group().empty());
  EXPECT_EQ(view.m_pSelected, nullptr);
  EXPECT_EQ(AidCount(), 0);
  view.OnCommand(ID_EDIT_CLEAR);
  EXPECT_EQ(Content(1).size(), 2u);
  EXPECT_EQ(LastStatus(), "Nothing is selected to delete: click an object, or draw a band around some.");

  DragAlong(Line({380, 280}, {530, 350}, 2));
  view.OnCommand(ID_EDIT_CLEAR);
  EXPECT_TRUE(Content(1).empty());
  EXPECT_EQ(LastStatus(), "Deleted 2 objects.");
}

}  // namespace
