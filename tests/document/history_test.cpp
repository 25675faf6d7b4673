// The undo history on the editor's model: a step per change, none for what
// changes nothing of the drawing, each side given back with the frames that
// follow from it, the undone steps dropped by a new one, and steps that keep
// only what they changed.
#include "tests/document/document_fixture.h"
#include "tests/support/history_checks.h"

namespace {

class History : public DocumentTest {
 protected:
  // Layer 0: keyframes 1 and 5 tweened, span to 8; layer 1: keyframe 1, span
  // to 4. A path on each keyframe of layer 0, a text on layer 1.
  void SetUp() override {
    DocumentTest::SetUp();
    SetSpan(0, 8, {1, 5});
    for (int f = 1; f < 5; ++f) view.GetCell(0, f).m_bTween = 1;
    AddPath(1, 0, 100, 100);
    AddPath(5, 0, 200, 140);
    AddText(1, 1, "label");
    SetSpan(1, 4, {1});
    for (int l : {0, 1})
      for (int k : {1, 5}) {
        if (!view.GetCell(l, k).m_bKeyframe) continue;
        view.UpdateEmptyFlag(l, k);
        view.UpdateFrames(l, k);
      }
    rec.Start();
  }
  // An action as a tool leaves it: an edit of the current keyframe, its
  // frames brought up to date.
  void MoveFirstPath(float dx) { MovePathAt(1, dx); }
  void MovePathAt(int frame, float dx) {
    view.SelectCell(0, frame);
    view.m_frameLists[std::size_t(frame)].front()->m_x += dx;
    view.RefreshKeyframes();
    view.m_strAction = "Move";
  }

  HistoryRecorder rec{view};
};

TEST_F(History, an_action_that_changes_nothing_of_the_drawing_makes_no_step) {
  view.SelectCell(1, 3);
  view.m_nTool = TOOL_TEXT;
  view.m_strAction = "Select";
  EXPECT_FALSE(rec.Record());
  view.m_crLineColor = RGB(1, 2, 3);  // a swatch: what new shapes take
  view.m_crFillColor = RGB(4, 5, 6);
  EXPECT_FALSE(rec.Record());
  EXPECT_FALSE(rec.history.CanUndo());
  EXPECT_FALSE(rec.history.CanRedo());
  EXPECT_EQ(rec.history.UndoName(), "");
}

TEST_F(History, undo_and_redo_give_back_each_side_with_the_frames_that_follow_from_it) {
  std::vector<DocumentSnapshot> states{TakeSnapshot(view)};
  const std::vector<std::pair<std::string, std::function<void()>>> actions{
      {"Move", [&] { MovePathAt(1, 30); }},  // the in-betweens of the tween into 5 move too
      {"Move", [&] { MovePathAt(5, -40); }},  // and those of the tween from 1
      {"Insert Keyframe", [&] { view.SelectCell(0, 3), view.OnCommand(ID_INSERT_KEYFRAME); }},
      {"Motion Tween", [&] { view.SelectCell(0, 3), view.OnCommand(ID_MOTION_TWEEN); }},
      {"Insert Keyframe", [&] { view.SelectCell(1, 12), view.OnCommand(ID_INSERT_KEYFRAME); }},  // grows the span
      {"Remove Keyframe", [&] { view.SelectCell(0, 5), view.OnCommand(ID_REMOVE_KEYFRAME); }},  // cuts it back
      {"Options", [&] { view.m_nRate = 30, view.m_strURL = "https://example.com/", view.m_strAction = "Options"; }},
      {"Clear Keyframe", [&] { view.SelectCell(0, 1), view.OnCommand(ID_CLEAR_KEYFRAME); }},
  };
  for (const auto& [name, act] : actions) {
    act();
    ASSERT_TRUE(rec.Record()) << name;
    EXPECT_EQ(rec.history.UndoName(), name);
    states.push_back(TakeSnapshot(view));
    ASSERT_EQ(FramesDifferFromRegenerated(view), "") << name;
  }
  view.m_crLineColor = RGB(9, 9, 9);  // swatches stay through undo and redo
  for (std::size_t i = actions.size(); i-- > 0;) {
    SCOPED_TRACE("undo " + actions[i].first);
    EXPECT_EQ(rec.history.UndoName(), actions[i].first);
    ASSERT_TRUE(rec.history.Undo(view));
    EXPECT_TRUE(TakeSnapshot(view).keyframes == states[i].keyframes);
    EXPECT_TRUE(TakeSnapshot(view).cells == states[i].cells);
    EXPECT_EQ(SettingsOf(view).rate, states[i].settings.rate);
    EXPECT_EQ(FramesDifferFromRegenerated(view), "");
    EXPECT_EQ(rec.history.RedoName(), actions[i].first);
    EXPECT_FALSE(rec.Record());  // the drawing is the history's state again
  }
  EXPECT_FALSE(rec.history.Undo(view));
  for (std::size_t i = 0; i < actions.size(); ++i) {
    SCOPED_TRACE("redo " + actions[i].first);
    ASSERT_TRUE(rec.history.Redo(view));
    DocumentSnapshot now = TakeSnapshot(view);
    now.settings.lineColor = states[i + 1].settings.lineColor;
    EXPECT_TRUE(now == states[i + 1]);
    EXPECT_EQ(FramesDifferFromRegenerated(view), "");
  }
  EXPECT_FALSE(rec.history.Redo(view));
  EXPECT_EQ(view.m_crLineColor, RGB(9, 9, 9));
}

TEST_F(History, a_new_step_after_undoing_drops_the_undone_steps_only) {
  MoveFirstPath(10);
  rec.Record();
  MoveFirstPath(20);
  rec.Record();
  const DocumentSnapshot afterFirst = [&] {
    rec.history.Undo(view);
    return TakeSnapshot(view);
  }();
  EXPECT_TRUE(rec.history.CanRedo());
  view.SelectCell(1, 1);
  view.m_nTool = TOOL_TEXT;
  EXPECT_FALSE(rec.Record());  // nothing changed: the redo stays
  EXPECT_TRUE(rec.history.CanRedo());
  view.SelectCell(0, 5);
  view.OnCommand(ID_CLEAR_KEYFRAME);
  ASSERT_TRUE(rec.Record());
  EXPECT_FALSE(rec.history.CanRedo());
  EXPECT_EQ(rec.history.StepCount(), 2u);
  EXPECT_EQ(rec.history.UndoName(), "Clear Keyframe");
  rec.history.Undo(view);
  EXPECT_TRUE(TakeSnapshot(view) == afterFirst);
  EXPECT_EQ(rec.history.UndoName(), "Move");
}

TEST_F(History, changes_folded_into_the_latest_step_are_undone_with_it_unless_they_lead_back_to_its_start) {
  const DocumentSnapshot start = TakeSnapshot(view);
  MoveFirstPath(10);
  ASSERT_TRUE(rec.Record());
  EXPECT_FALSE(rec.history.FoldIntoLatest(TakeSnapshot(view))) << "nothing changed since";
  MovePathAt(5, 20);  // another keyframe: the step now holds both
  ASSERT_TRUE(rec.history.FoldIntoLatest(TakeSnapshot(view)));
  const DocumentSnapshot folded = TakeSnapshot(view);
  EXPECT_EQ(rec.history.StepCount(), 1u);
  ASSERT_TRUE(rec.history.Undo(view));
  EXPECT_TRUE(TakeSnapshot(view) == start);
  EXPECT_EQ(FramesDifferFromRegenerated(view), "");
  EXPECT_FALSE(rec.history.FoldIntoLatest(TakeSnapshot(view))) << "the latest step is undone";
  ASSERT_TRUE(rec.history.Redo(view));
  EXPECT_TRUE(TakeSnapshot(view) == folded);

  // Taking both moves back by hand folds to no change at all: a step of its
  // own does it, and undoing that gives the moves back.
  MovePathAt(5, -20);
  MoveFirstPath(-10);
  EXPECT_FALSE(rec.history.FoldIntoLatest(TakeSnapshot(view)));
  ASSERT_TRUE(rec.Record());
  EXPECT_EQ(rec.history.StepCount(), 2u);
  ASSERT_TRUE(rec.history.Undo(view));
  EXPECT_TRUE(TakeSnapshot(view) == folded);
}

TEST_F(History, undo_drops_the_selection_and_handles_ends_a_gesture_and_shows_the_steps_cell) {
  MoveFirstPath(10);
  rec.Record();
  view.SelectCell(0, 7);  // looking elsewhere
  host.window.SetCapture();
  view.m_nPressArea = AREA_WORK;
  view.m_pSelected = view.m_frameLists[7].front().get();
  view.m_pMultiSel->push_back(view.m_frameLists[7].front().get());
  view.m_pDragTarget = view.m_pSelected;
  InsertByDepth(*view.m_pFrameList, std::make_unique<CGroupHandle>());
  ASSERT_TRUE(rec.history.Undo(view));
  EXPECT_EQ(view.m_pSelected, nullptr);
  EXPECT_EQ(view.m_pDragTarget, nullptr);
  EXPECT_TRUE(view.m_pMultiSel->empty());
  EXPECT_FALSE(host.window.HasCapture());
  for (const auto& list : view.m_frameLists)
    for (const auto& o : list) EXPECT_TRUE(IsContentType(o->m_type));
  EXPECT_EQ(view.m_nLayer, 0);
  EXPECT_EQ(view.m_nFrame, 1);
  EXPECT_EQ(view.m_pFrameList, &view.m_frameLists[1]);
  EXPECT_EQ(view.m_frameLists[1].front()->m_x, 100) << "the path is where it was before the move";
  view.OnMouseMove(400, 400);  // the broken-off gesture takes no more moves
  view.OnLButtonUp(400, 400);
  EXPECT_FALSE(rec.Record());
}

TEST_F(History, a_step_keeps_only_the_keyframe_it_changed_sharing_the_rest) {
  // Forty keyframes of twenty paths each on layer 2.
  SetSpan(2, 400, {});
  for (int k = 1; k <= 391; k += 10) {
    view.GetCell(2, k).m_bKeyframe = 1;
    for (int i = 0; i < 20; ++i) AddPath(k, 2, float(100 + i), float(100 + k % 50));
  }
  for (int k = 1; k <= 391; k += 10) view.UpdateFrames(2, k);
  rec.Start();
  const std::size_t start = rec.history.Bytes();
  const std::size_t keyframe = TakeSnapshot(view).keyframes.at({2, 201}).size();
  const int moves = 50;
  for (int i = 0; i < moves; ++i) {
    view.SelectCell(2, 201);
    // Layers 1 and 2 show their last frames beneath, past their spans.
    std::vector<CSceneObject*> own;
    for (const auto& o : view.m_frameLists[201])
      if (o->Layer() == 2) own.push_back(o.get());
    own[std::size_t(i % 20)]->m_x += 1;
    view.RefreshKeyframes();
    ASSERT_TRUE(rec.Record());
  }
  const std::size_t perStep = (rec.history.Bytes() - start) / moves;
  EXPECT_LT(perStep, keyframe + 2000) << "a step holds about one keyframe, " << keyframe << " bytes";
  EXPECT_GT(start, 40 * keyframe) << "the history's state holds the whole drawing once";
}

}  // namespace
