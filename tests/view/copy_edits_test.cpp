// Where a layer has no keyframe, its objects are copies generated from the
// keyframe before: every tool and gesture that would change one refuses and
// says so, and no group carries one into a change.
#include "scene/pathobject.h"
#include "tests/view/gesture_fixture.h"

namespace {

class CopyEdits : public GestureTest {
 protected:
  // Frame 3: layer 1 (the current one) is keyed there and holds a path at
  // (300, 300); layer 2 has its only keyframe at 1, so its path at (400, 300)
  // is a copy here: inside its span, or past it when the span ends before
  // frame 3 (layer 1 keeps the movie 5 frames long).
  CPathObject* kept = nullptr;
  CPathObject* copy = nullptr;
  void SetUp() override {
    GestureTest::SetUp();
    Build();
  }
  void Build(int copySpanEnd = 5) {
    view.NewDrawing();
    SetSpan(0, 5, {1, 3});
    SetSpan(1, copySpanEnd, {1});
    AddPath(1, 1, 400, 300);
    view.UpdateFrames(1, 1);
    kept = AddPath(3, 0, 300, 300);
    view.SelectCell(0, 3);
    copy = static_cast<CPathObject*>(Content(3)[1]);
    ASSERT_EQ(copy->Layer(), 1);
    host.dialogs.statuses.clear();
  }
  void ExpectCopyUntouched() {
    EXPECT_EQ(Content(3).size(), 2u);
    EXPECT_EQ(copy->m_x, 400.0f);
    EXPECT_EQ(copy->m_crLine, RGB(0, 0, 255));
    EXPECT_EQ(copy->m_crFill, RGB(255, 255, 0));
    EXPECT_EQ(copy->m_nStops, 0);
    EXPECT_EQ(LastStatus(), "Layer 2 has no keyframe at frame 3: insert one there to edit it.");
    // The current layer stays one where the next press can draw.
    EXPECT_EQ(view.m_nLayer, 0);
    EXPECT_TRUE(view.m_pMultiSel->empty());
  }
};

TEST_F(CopyEdits, every_tool_that_would_change_a_copy_refuses_and_says_why) {
  const struct {
    int tool;
    std::vector<At> drag;
  } cases[] = {
      {TOOL_ERASER, {{400, 300}}},          {TOOL_BUCKET, {{400, 300}}},
      {TOOL_INK, {{400, 300}}},             {TOOL_RADIAL, {{400, 300}}},
      {TOOL_LINEAR, {{400, 300}}},          {TOOL_SELECT, {{400, 300}, {450, 320}}},
      {TOOL_SUBSELECT, {{400, 300}, {450, 320}}},
  };
  for (int copySpanEnd : {5, 2})
    for (const auto& c : cases) {
      SCOPED_TRACE("tool " + std::to_string(c.tool) + ", layer 2's span to " + std::to_string(copySpanEnd));
      Build(copySpanEnd);
      view.m_nTool = c.tool;
      DragAlong(c.drag);
      ExpectCopyUntouched();
      EXPECT_EQ(view.m_pSelected, nullptr);
    }
}

TEST_F(CopyEdits, a_rubber_band_leaves_copies_out_of_the_group_it_makes) {
  view.m_nTool = TOOL_SELECT;
  DragAlong({{250, 250}, {450, 350}});
  EXPECT_EQ(*view.m_pMultiSel, (CObjectRefs{kept}));
  EXPECT_EQ(LastStatus(), "Layer 2 has no keyframe at frame 3: insert one there to edit it.");
  // What is done to the group leaves the copy alone.
  DragAlong({{300, 300}, {320, 300}});
  EXPECT_EQ(kept->m_x, 320.0f);
  EXPECT_EQ(copy->m_x, 400.0f);
  view.m_nTool = TOOL_ERASER;
  Click({600, 600});
  EXPECT_EQ(Content(3), (std::vector<CSceneObject*>{copy}));
}

TEST_F(CopyEdits, a_press_where_the_current_layer_has_no_keyframe_says_what_to_do) {
  view.SelectCell(1, 3);
  for (int tool : {TOOL_RECT, TOOL_SELECT}) {
    view.m_nTool = tool;
    DragAlong({{500, 400}, {520, 420}});
    EXPECT_EQ(Content(3).size(), 2u);
  }
  ASSERT_EQ(host.dialogs.statuses.size(), 2u);
  EXPECT_EQ(host.dialogs.statuses[0], "Layer 2 has no keyframe at frame 3: insert one there to draw on it.");
  EXPECT_EQ(host.dialogs.statuses[1], "Layer 2 has no keyframe at frame 3: insert one there to edit it.");
}

}  // namespace
