/*
 * Runs the timeline commands that insert, remove, clear, tween, copy, cut and paste frames, and
 * checks both the cells and the objects they leave behind. The commands act on the current cell,
 * so Run selects the cell before it sends the command; tests that need a prepared selection select
 * first and then call the command or its handler directly. Setup with SetSpan, SetTween and the
 * Add helpers only writes cells and lists, so UpdateFrames must run before a test can rely on the
 * copies in between. Object pointers are often kept and compared to tell an untouched object from
 * an equal one made afresh.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tests/timeline/frame_helpers.h"
#include "view/layout.h"

namespace {

using KeyframeCommands = FramesTest;

// Puts the five flags in the cell's order: in span, keyframe, span end, tween, empty. Cell(1, 1,
// 0, 1, 0) is a keyframe inside its span that starts a tween and holds objects.
FrameCell Cell(std::uint8_t inSpan, std::uint8_t key, std::uint8_t end, std::uint8_t tween, std::uint8_t empty) {
  return FrameCell{inSpan, key, end, tween, empty};
}

// --- What a command says ---------------------------------------------------

TEST_F(KeyframeCommands, a_command_that_does_nothing_or_wants_a_second_step_says_so_in_the_status_bar) {
  // Each row runs on a layer with span 8 and keyframes 1 and 5. Only the insert at frame 12 may
  // alter cells: it lies past the span, so the first insert extends the span and the message asks
  // for a second.
  const struct {
    int id, frame;
    const char* status;
    bool changes;
  } cases[] = {
      {ID_INSERT_KEYFRAME, 5, "Frame 5 of layer 1 is already a keyframe.", false},
      {ID_INSERT_KEYFRAME, 12,
       "Frame 12 now ends the layer's span; Insert KeyFrame again to make it a keyframe.", true},
      {ID_REMOVE_KEYFRAME, 1, "Frame 1 is always a keyframe of its layer: it cannot be removed.", false},
      {ID_REMOVE_KEYFRAME, 3, "Frame 3 of layer 1 is not a keyframe: there is no keyframe to remove.", false},
      {ID_MOTION_TWEEN, 3, "Frame 3 of layer 1 is not a keyframe: a motion tween starts at a keyframe.", false},
      {ID_MOTION_TWEEN, 5,
       "Keyframe 5 of layer 1 has no keyframe after it to tween to: insert one further on first.", false},
      {ID_FRAME_PASTE, 3, "Nothing to paste: copy or cut a frame of the timeline first.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // A fresh drawing for every row, so that the cells changed by the frame 12 row do not reach
    // the rows after it.
    view.NewDrawing();
    SetSpan(0, 8, {1, 5});
    AddPath(1, 0);
    view.UpdateFrames(0, 1);
    const auto cells = view.m_pCells;
    // Drops whatever the setup reported, so the count of one below belongs to the command alone.
    host.dialogs.statuses.clear();
    Run(c.id, 0, c.frame);
    ASSERT_EQ(host.dialogs.statuses.size(), 1u);
    EXPECT_EQ(host.dialogs.statuses[0], c.status);
    EXPECT_EQ(view.m_pCells != cells, c.changes);
  }
}

// Frame 1 must stay a keyframe, so a cut there cannot finish as a move. The paste still delivers
// the two objects to frame 5, and the source keeps its own two.
TEST_F(KeyframeCommands, a_cut_frame_that_cannot_be_removed_is_pasted_as_a_copy_and_says_so) {
  SetSpan(0, 8, {1, 5});
  AddPath(1, 0, 30, 30);
  AddImage(1, 0);
  view.UpdateFrames(0, 1);
  Run(ID_FRAME_CUT, 0, 1);
  EXPECT_EQ(host.dialogs.statuses.back(), "Frame 1 of layer 1 cut: Paste on a timeline cell moves it there.");
  Run(ID_FRAME_PASTE, 0, 5);
  EXPECT_EQ(host.dialogs.statuses.back(),
            "Frame 1 is always a keyframe of its layer: it cannot be removed. Its objects were copied and stay there.");
  EXPECT_EQ(CountOnLayer(1, 0), 2u);
  EXPECT_EQ(CountOnLayer(5, 0), 2u);
}

// --- Insert KeyFrame ---------------------------------------------------------

class InsertBeyondSpan : public KeyframeCommands, public ::testing::WithParamInterface<bool> {};

// The layer starts with frame 1 as both keyframe and span end. The first insert at 10 moves the
// end mark there and fills frames 2 to 10 as ordinary frames; only the second turns frame 10 into
// a keyframe. The parameter says whether frame 1 has anything to copy.
TEST_P(InsertBeyondSpan, first_insert_grows_the_span_and_the_second_keys_its_end) {
  const bool frameOneHasPath = GetParam();
  if (frameOneHasPath) AddPath(1, 0, 40, 50);
  Run(ID_INSERT_KEYFRAME, 0, 10);
  EXPECT_EQ(view.GetCell(0, 1).m_bSpanEnd, 0);
  for (int g = 2; g <= 10; ++g) {
    SCOPED_TRACE(g);
    EXPECT_EQ(view.GetCell(0, g).m_bInSpan, 1);
    EXPECT_EQ(view.GetCell(0, g).m_bKeyframe, 0);
    EXPECT_EQ(view.GetCell(0, g).m_bSpanEnd, g == 10 ? 1 : 0);
    ASSERT_EQ(CountOnLayer(g, 0), frameOneHasPath ? 1u : 0u);
    if (frameOneHasPath) {
      EXPECT_EQ(OnLayer(g, 0)[0]->m_x, 40.0f);
    }
  }
  EXPECT_EQ(view.GetCell(0, 11).m_bInSpan, 0);
  EXPECT_TRUE(List(11).empty());
  EXPECT_EQ(view.LastUsedFrame(), 10);

  Run(ID_INSERT_KEYFRAME, 0, 10);
  // The new keyframe is still the span's end, and its empty flag follows what was copied into it.
  EXPECT_EQ(view.GetCell(0, 10), Cell(1, 1, 1, 0, frameOneHasPath ? 0 : 1));
  EXPECT_EQ(CountOnLayer(10, 0), frameOneHasPath ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(FrameOne, InsertBeyondSpan, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "with_a_path" : "empty"; });

TEST_F(KeyframeCommands, insert_keyframe_on_a_keyframe_changes_nothing_and_keeps_the_selection) {
  CPathObject* p = AddPath(1, 0);
  view.SelectCell(0, 1);
  // Set after SelectCell, with the handler called directly: going through Run would select the
  // cell again before the command.
  view.m_pSelected = p;
  const int draws = Draws();
  view.OnInsertKeyframe();
  // The empty flag still reads 1 although the path is there, because AddPath does not touch it. A
  // command that did any work on the cell would be likely to show here.
  EXPECT_EQ(view.GetCell(0, 1), Cell(1, 1, 1, 0, 1));
  EXPECT_EQ(view.m_pSelected, p);
  EXPECT_EQ(Draws(), draws);
}

// The in-betweens show what they showed, made afresh from the two halves.
TEST_F(KeyframeCommands, insert_keyframe_inside_a_tween_splits_it_and_keeps_what_the_in_betweens_show) {
  SetSpan(0, 5, {1, 5});
  SetTween(0, 1, 4);
  AddPath(1, 0, 100, 100);
  AddPath(5, 0, 200, 100);
  view.UpdateFrames(0, 1);
  // Remembers the tween's copy in frame 3, to show later that the insert kept this object instead
  // of making a new one.
  CSceneObject* at3 = OnLayer(3, 0).at(0);
  Run(ID_INSERT_KEYFRAME, 0, 3);
  EXPECT_EQ(view.GetCell(0, 3), Cell(1, 1, 0, 1, 0));
  for (int g = 1; g <= 4; ++g) EXPECT_EQ(view.GetCell(0, g).m_bTween, 1);
  EXPECT_EQ(OnLayer(3, 0), (std::vector<CSceneObject*>{at3})) << "the copy became the keyframe's own";
  // The halves now run 100 to 150 and 150 to 200, so their midpoints are 125 and 175, the same
  // values the single tween from 1 to 5 gave.
  for (auto [g, x] : {std::pair{2, 125.0f}, {3, 150.0f}, {4, 175.0f}}) {
    ASSERT_EQ(CountOnLayer(g, 0), 1u) << g;
    EXPECT_EQ(OnLayer(g, 0)[0]->m_x, x) << g;
  }
}

// --- Remove keyframe ---------------------------------------------------------

struct RemoveInsideCase {
  // The tween flags of the runs that start at keyframes 1 and 5. The rows set them to opposite
  // values, so it is visible from which keyframe the joined run takes its flag.
  const char* name;
  bool tweenAtOne, tweenAtFive;
};

class RemoveInsideSpan : public KeyframeCommands, public ::testing::WithParamInterface<RemoveInsideCase> {};

// Removing keyframe 5 joins its run to the one from keyframe 1, which then reaches to keyframe 9.
// The flag of keyframe 1 decides for the whole run, and frames 9 to 12 stay as they were.
TEST_P(RemoveInsideSpan, frames_follow_the_keyframe_before_with_its_tween_flag) {
  const RemoveInsideCase rc = GetParam();
  SetSpan(0, 12, {1, 5, 9});
  SetTween(0, 1, 4, rc.tweenAtOne);
  SetTween(0, 5, 8, rc.tweenAtFive);
  AddPath(1, 0, 100, 100);
  // Placed far from the other two, so that a leftover of this keyframe in frames 2 to 8 could not
  // pass for a copy or an in-between.
  AddPath(5, 0, 900, 900);
  AddPath(9, 0, 200, 100);
  for (int k : {1, 5, 9}) view.UpdateFrames(0, k);
  Run(ID_REMOVE_KEYFRAME, 0, 5);

  EXPECT_EQ(view.GetCell(0, 5), Cell(1, 0, 0, rc.tweenAtOne, 1));
  EXPECT_EQ(view.GetCell(0, 9).m_bKeyframe, 1);
  for (int g = 1; g <= 8; ++g) EXPECT_EQ(view.GetCell(0, g).m_bTween, rc.tweenAtOne ? 1 : 0);
  for (int g = 9; g <= 12; ++g) EXPECT_EQ(view.GetCell(0, g).m_bTween, 0);
  for (int g = 2; g <= 8; ++g) {
    SCOPED_TRACE(g);
    auto objs = OnLayer(g, 0);
    ASSERT_EQ(objs.size(), 1u);
    // The joined tween takes eight steps from 100 to 200: frame 5 is four steps in, at x 150.
    // Without a tween the whole run shows keyframe 1.
    EXPECT_EQ(objs[0]->m_x, rc.tweenAtOne ? 100.0f + 100.0f * float(g - 1) / 8.0f : 100.0f);
  }
  EXPECT_EQ(view.m_nFrame, 5);
  // The current cell stays on the removed keyframe, and the view's list pointer must still refer
  // to that frame's list.
  EXPECT_EQ(view.m_pFrameList, &List(5));
}

INSTANTIATE_TEST_SUITE_P(Flags, RemoveInsideSpan,
                         ::testing::Values(RemoveInsideCase{"tween_before_on", true, false},
                                           RemoveInsideCase{"tween_before_off", false, true}),
                         [](const auto& info) { return info.param.name; });

// Once keyframe 5 is gone, nothing is left in the span for keyframe 1 to tween to. The flag must
// go off along the run, and frames 2 to 8 become plain copies at x 100.
TEST_F(KeyframeCommands, removing_the_last_keyframe_inside_the_span_turns_the_tween_into_it_off) {
  SetSpan(0, 8, {1, 5});
  SetTween(0, 1, 4);
  AddPath(1, 0, 100, 100);
  AddPath(5, 0, 200, 100);
  view.UpdateFrames(0, 1);
  view.UpdateFrames(0, 5);
  Run(ID_REMOVE_KEYFRAME, 0, 5);
  for (int g = 1; g <= 8; ++g) EXPECT_EQ(view.GetCell(0, g).m_bTween, 0);
  for (int g = 2; g <= 8; ++g) EXPECT_EQ(OnLayer(g, 0).at(0)->m_x, 100.0f);
}

// Where the span ends and where the command is run. In one row the end is itself a keyframe; in
// the other it is an ordinary frame following keyframe 5.
struct CutBackCase {
  const char* name;
  int spanEnd, removeAt;
};

class RemoveAtSpanEnd : public KeyframeCommands, public ::testing::WithParamInterface<CutBackCase> {};

TEST_P(RemoveAtSpanEnd, span_is_cut_back_to_the_keyframe_before_without_a_tween) {
  const CutBackCase cc = GetParam();
  SetSpan(0, cc.spanEnd, {1, 5});
  // Only the row whose keyframe 5 gets removed has a tween leading into it. That tween loses its
  // end, so its flag has to be cleared as well.
  if (cc.spanEnd == 5) SetTween(0, 1, 4);
  AddPath(1, 0, 100, 100);
  AddPath(5, 0, 200, 100);
  view.UpdateFrames(0, 1);
  view.UpdateFrames(0, 5);
  // Layer 3 keeps the movie 8 frames long, a keyframe in each.
  SetSpan(2, 8, {1, 2, 3, 4, 5, 6, 7, 8});
  std::vector<CSceneObject*> others;
  for (int g = 1; g <= 8; ++g) others.push_back(AddText(g, 2));
  Run(ID_REMOVE_KEYFRAME, 0, cc.removeAt);

  // Removing keyframe 5 at the span's end leaves keyframe 1 as the new end. Removing at the
  // ordinary end 8 cuts back to keyframe 5, which itself stays.
  const int newEnd = cc.removeAt == 5 ? 1 : 5;
  EXPECT_EQ(view.GetCell(0, newEnd).m_bSpanEnd, 1);
  EXPECT_EQ(view.GetCell(0, newEnd).m_bTween, 0);
  // Past the span the layer shows its last frame, up to the movie's end.
  for (int g = newEnd + 1; g <= 8; ++g) {
    SCOPED_TRACE(g);
    const FrameCell& c = view.GetCell(0, g);
    // A sum of zero means none of the four flags is set. The empty flag is left out of this check.
    EXPECT_EQ(c.m_bInSpan + c.m_bKeyframe + c.m_bSpanEnd + c.m_bTween, 0);
    ASSERT_EQ(CountOnLayer(g, 0), 1u);
    EXPECT_EQ(OnLayer(g, 0)[0]->m_x, newEnd == 1 ? 100.0f : 200.0f);
  }
  // Layer 3 ends the movie at frame 8, so layer 1 must not be shown any further, up to the last
  // frame the view has.
  for (int g = 9; g < CZoltView::kFrameCount; ++g) EXPECT_EQ(CountOnLayer(g, 0), 0u) << g;
  for (int g = 1; g <= 8; ++g) EXPECT_EQ(OnLayer(g, 2), (std::vector<CSceneObject*>{others[std::size_t(g - 1)]}));
  EXPECT_EQ(view.LastUsedFrame(), 8);
}

INSTANTIATE_TEST_SUITE_P(Ends, RemoveAtSpanEnd,
                         ::testing::Values(CutBackCase{"keyframe_ending_the_span", 5, 5},
                                           CutBackCase{"ordinary_span_end", 8, 8}),
                         [](const auto& info) { return info.param.name; });

// Frame 1 cannot be removed and frame 3 is no keyframe. The copy in frame 3 is compared by
// pointer, so even a regeneration that gave the same picture would count as a change.
TEST_F(KeyframeCommands, remove_keyframe_does_nothing_on_frame_one_or_an_ordinary_frame) {
  SetSpan(0, 8, {1, 5});
  AddPath(1, 0);
  view.UpdateFrames(0, 1);
  for (int f : {1, 3}) {
    SCOPED_TRACE(f);
    CSceneObject* copy = OnLayer(3, 0).at(0);
    Run(ID_REMOVE_KEYFRAME, 0, f);
    EXPECT_EQ(view.GetCell(0, 1), Cell(1, 1, 0, 0, 1));
    EXPECT_EQ(view.GetCell(0, 3), Cell(1, 0, 0, 0, 1));
    EXPECT_EQ(view.GetCell(0, 5).m_bKeyframe, 1);
    EXPECT_EQ(OnLayer(3, 0), (std::vector<CSceneObject*>{copy}));
  }
}

// --- MotionTween -------------------------------------------------------------

TEST_F(KeyframeCommands, motion_tween_twice_restores_the_exact_copies) {
  // The command toggles. The first run gives frame 3 the midpoint 150, the second brings back
  // copies at 100. Only frames 1 to 4 ever carry the flag, since keyframe 5 is where the tween
  // ends.
  SetSpan(0, 5, {1, 5});
  AddPath(1, 0, 100, 100);
  AddPath(5, 0, 200, 100);
  view.UpdateFrames(0, 1);
  Run(ID_MOTION_TWEEN, 0, 1);
  for (int g = 1; g <= 4; ++g) EXPECT_EQ(view.GetCell(0, g).m_bTween, 1);
  EXPECT_EQ(view.GetCell(0, 5).m_bTween, 0);
  EXPECT_EQ(OnLayer(3, 0).at(0)->m_x, 150.0f);

  // The multiple selection outlives the cell change and may hold copies.
  view.m_pMultiSel->assign({OnLayer(3, 0).at(0), OnLayer(5, 0).at(0)});
  Run(ID_MOTION_TWEEN, 0, 1);
  for (int g = 1; g <= 5; ++g) EXPECT_EQ(view.GetCell(0, g).m_bTween, 0);
  for (int g = 2; g <= 4; ++g) EXPECT_EQ(OnLayer(g, 0).at(0)->m_x, 100.0f);
  // The copy from frame 3 was destroyed when the frame was made afresh, so it must leave the
  // selection. The object of keyframe 5 lives on and stays selected.
  EXPECT_EQ(*view.m_pMultiSel, (CObjectRefs{OnLayer(5, 0).at(0)}));
}

// Keyframe 5 has nothing after it and frame 3 is no keyframe. The check runs to frame 9, one past
// the span, to catch a flag written too far.
TEST_F(KeyframeCommands, motion_tween_changes_no_cell_without_a_keyframe_to_run_to) {
  SetSpan(0, 8, {1, 5});
  for (int f : {5, 3}) {  // the last keyframe, then an ordinary frame
    Run(ID_MOTION_TWEEN, 0, f);
    for (int g = 1; g <= 9; ++g) EXPECT_EQ(view.GetCell(0, g).m_bTween, 0);
  }
}

// --- Clear KeyFrame ----------------------------------------------------------

TEST_F(KeyframeCommands, clear_keyframe_empties_it_and_the_frames_that_depend_on_it) {
  // Keyframe 5 ends one run and starts another, so clearing it reaches both ways: 2 to 4 lose the
  // partner they tween to, and 6 to 8 copy an empty keyframe. Frames 10 to 12 follow keyframe 9
  // and keep their copies.
  SetSpan(0, 12, {1, 5, 9});
  SetTween(0, 1, 4);
  AddPath(1, 0, 100, 100);
  CPathObject* five = AddPath(5, 0, 200, 100);
  AddPath(9, 0, 300, 100);
  SetSpan(1, 5, {1, 5});
  CTextObject* other = AddText(5, 1);
  for (int k : {1, 5, 9}) view.UpdateFrames(0, k);
  // Set by hand because AddPath leaves the flag alone. Otherwise the 1 expected after the command
  // would prove nothing.
  view.GetCell(0, 5).m_bEmpty = 0;
  view.SelectCell(0, 5);
  view.m_pSelected = five;
  InsertByDepth(List(5), std::make_unique<CRotateHandle>(five));
  // One object that is cleared, one copy that is regenerated away, and one on another layer. Only
  // the last still exists afterwards and may stay in the selection.
  view.m_pMultiSel->assign({five, OnLayer(6, 0).at(0), other});
  ASSERT_TRUE(view.OnCommand(ID_CLEAR_KEYFRAME));

  EXPECT_EQ(view.GetCell(0, 5), Cell(1, 1, 0, 0, 1));
  for (int g = 2; g <= 8; ++g) EXPECT_EQ(CountOnLayer(g, 0), 0u) << g;  // 2..4 tweened into nothing
  for (int g = 10; g <= 12; ++g) EXPECT_EQ(OnLayer(g, 0).at(0)->m_x, 300.0f);
  EXPECT_EQ(OnLayer(5, 1), (std::vector<CSceneObject*>{other}));
  EXPECT_EQ(List(5).size(), 1u);  // the handle went with the path
  EXPECT_EQ(view.m_pSelected, nullptr);
  EXPECT_EQ(*view.m_pMultiSel, (CObjectRefs{other}));
}

// Frame 3 follows keyframe 1, so whatever is cleared there is filled again from that keyframe. The
// frame does not become a keyframe.
TEST_F(KeyframeCommands, clear_keyframe_on_an_ordinary_frame_ends_with_the_same_picture) {
  SetSpan(0, 5, {1});
  AddPath(1, 0, 100, 100);
  view.UpdateFrames(0, 1);
  Run(ID_CLEAR_KEYFRAME, 0, 3);
  for (int g = 2; g <= 5; ++g) EXPECT_EQ(OnLayer(g, 0).at(0)->m_x, 100.0f);
  EXPECT_EQ(view.GetCell(0, 3).m_bKeyframe, 0);
}

// --- frame Copy, Cut and Paste ------------------------------------------------

TEST_F(KeyframeCommands, frame_copy_and_paste_replaces_the_target_layer_with_copies_200_deeper_pictures_too) {
  // Depth / 100 is the layer, so pasting from layer index 0 to index 2 adds 200 to each depth and
  // keeps the order within the layer. The paste turns frame 7 into a keyframe, and the frames
  // behind it up to the span's end at 10 follow it.
  SetSpan(0, 3, {1, 3});
  CPathObject* path = AddPath(3, 0, 31, 32);
  CTextObject* text = AddText(3, 0, "copied");
  text->m_fFontSize = 18, text->m_strFont = "Mono";
  CImageObject* picture = AddImage(3, 0, 70, 80);
  SetSpan(2, 10, {1});
  AddPath(1, 2, 5, 5);
  AddImage(1, 2);
  view.UpdateFrames(2, 1);
  // Kept to show that a copy leaves the source frame with the same objects, not just equal ones.
  const auto source = OnLayer(3, 0);

  Run(ID_FRAME_COPY, 0, 3);
  const int windowDraws = host.window.clientDCs;
  Run(ID_FRAME_PASTE, 2, 7);

  EXPECT_EQ(view.GetCell(2, 7), Cell(1, 1, 0, 0, 0));
  for (int g : {7, 8, 10}) {
    SCOPED_TRACE(g);
    auto objs = OnLayer(g, 2);
    ASSERT_EQ(objs.size(), 3u);  // the target's own picture went with its path
    auto* c = As<CPathObject>(objs[0]);
    auto* t = As<CTextObject>(objs[1]);
    auto* i = As<CImageObject>(objs[2]);
    ASSERT_TRUE(c && t && i);
    EXPECT_EQ(i->m_nDepth, picture->m_nDepth + 200);
    EXPECT_EQ(i->m_x, 70.0f);
    EXPECT_EQ(c->m_nDepth, path->m_nDepth + 200);
    EXPECT_EQ(c->m_x, 31.0f);
    EXPECT_EQ(c->m_ctrl, path->m_ctrl);
    EXPECT_EQ(t->m_nDepth, text->m_nDepth + 200);
    EXPECT_EQ(t->m_strText, "copied");
    EXPECT_EQ(t->m_fFontSize, 18.0f);
    EXPECT_EQ(t->m_strFont, "Mono");
  }
  // The new keyframe ends the run of frame 1 at frame 6, and the frames before it must not take on
  // the pasted objects.
  for (int g = 2; g <= 6; ++g) EXPECT_EQ(OnLayer(g, 2).at(0)->m_x, 5.0f);  // still following frame 1
  EXPECT_EQ(OnLayer(3, 0), source);
  EXPECT_EQ(view.m_nLayer, 2);
  EXPECT_EQ(view.m_nFrame, 7);
  EXPECT_EQ(view.m_pFrameList, &List(7));
  EXPECT_GT(host.window.clientDCs, windowDraws);
}

// Changing the end of a tween changes the frames before it, so the paste has to regenerate from
// keyframe 1 as well. Frame 3 moves from 150 to the new midpoint of 100 and 300, which is 200.
TEST_F(KeyframeCommands, paste_onto_a_tween_end_regenerates_the_in_betweens_leading_into_it) {
  SetSpan(0, 5, {1, 5});
  SetTween(0, 1, 4);
  AddPath(1, 0, 100, 100);
  AddPath(5, 0, 200, 100);
  AddPath(1, 1, 300, 100);
  view.UpdateFrames(0, 1);
  Run(ID_FRAME_COPY, 1, 1);
  Run(ID_FRAME_PASTE, 0, 5);
  EXPECT_EQ(OnLayer(5, 0).at(0)->m_x, 300.0f);
  EXPECT_EQ(OnLayer(3, 0).at(0)->m_x, 200.0f);
}

// A cut only marks the frame; the move happens at the paste. That paste must carry over every kind
// of object with its own fields, then take the keyframe away from frame 5.
TEST_F(KeyframeCommands, frame_cut_and_paste_moves_the_keyframe_with_its_pictures_texts_and_gradients) {
  SetSpan(1, 8, {1, 5});
  AddPath(1, 1, 10, 10);
  CPathObject* cut = AddPath(5, 1, 50, 50);
  cut->ApplyGradientPreset(CPathObject::Gradient::Linear, FPoint(55.0f, 45.0f));
  cut->m_colors[3] = 0xFF123456;
  AddText(5, 1, "moved")->m_x = 60;
  CImageObject* picture = AddImage(5, 1, 70, 80);
  picture->m_fAngle = 0.5f, picture->m_fScale = 2.0f;
  const int pictureDepth = picture->m_nDepth;  // the source goes with the cut
  view.UpdateFrames(1, 1);
  view.UpdateFrames(1, 5);
  Run(ID_FRAME_CUT, 1, 5);
  EXPECT_EQ(view.GetCell(1, 5).m_bKeyframe, 1);  // nothing happens before the Paste
  EXPECT_EQ(OnLayer(5, 1).at(0)->m_x, 50.0f);

  // Frame 20 is far past the span's end at 8. One paste both extends the span and makes the
  // keyframe, where Insert KeyFrame needs two steps.
  Run(ID_FRAME_PASTE, 1, 20);
  EXPECT_EQ(view.GetCell(1, 20), Cell(1, 1, 1, 0, 0));
  const auto moved = OnLayer(20, 1);
  ASSERT_EQ(moved.size(), 3u);  // everything the cut took
  auto* path = As<CPathObject>(moved[0]);
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->m_x, 50.0f);
  EXPECT_EQ(path->m_nStops, 8);
  EXPECT_TRUE(path->m_bLinear);
  // The gradient's centre is kept relative to the path: (55, 45) on a path at (50, 50) gives (5,
  // -5).
  EXPECT_EQ(path->m_ptGradient, CPoint(5, -5));
  EXPECT_EQ(path->m_colors[3], 0xFF123456u);
  EXPECT_EQ(path->m_positions[8], 0.58f);
  auto* text = As<CTextObject>(moved[1]);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->m_strText, "moved");
  EXPECT_EQ(text->m_x, 60.0f);
  auto* image = As<CImageObject>(moved[2]);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->m_strFile, "picture.jpg");
  EXPECT_EQ(image->m_nDepth, pictureDepth);
  EXPECT_EQ(image->m_x, 70.0f);
  EXPECT_EQ(image->m_y, 80.0f);
  EXPECT_EQ(image->m_fAngle, 0.5f);
  EXPECT_EQ(image->m_fScale, 2.0f);
  EXPECT_EQ(view.GetCell(1, 5).m_bKeyframe, 0);
  EXPECT_EQ(view.GetCell(1, 5).m_bInSpan, 1);
  // With keyframe 5 gone, the run of frame 1 reaches up to the new keyframe, so frames 2 to 19
  // show its path at x 10.
  EXPECT_EQ(view.NextKeyframe(1, 1), 20);
  for (int g = 2; g <= 19; ++g) {
    SCOPED_TRACE(g);
    ASSERT_EQ(CountOnLayer(g, 1), 1u);
    EXPECT_EQ(OnLayer(g, 1)[0]->m_x, 10.0f);
  }
  EXPECT_EQ(view.m_bFrameCut, 0);
  EXPECT_EQ(view.m_nLayer, 1);
  EXPECT_EQ(view.m_nFrame, 20);
  EXPECT_EQ(view.m_pFrameList, &List(20));

  // The first paste used up the cut, so this one acts as a copy and the keyframe at 20 must
  // survive.
  Run(ID_FRAME_PASTE, 1, 25);  // the cut's removal happened once
  EXPECT_EQ(view.GetCell(1, 20).m_bKeyframe, 1);
  EXPECT_EQ(view.GetCell(1, 25).m_bKeyframe, 1);
}

// Layer 0's cells and every frame's objects, one line each.
std::string Describe(CZoltView& view) {
  // int() makes the flags print as digits, where a byte-sized flag would print as a character.
  // Frames 1 to 8 go past the span of 5 in the test below, so stray objects behind it would show
  // too. Pointers are left out, so objects may be remade as long as they look the same.
  std::ostringstream out;
  for (int f = 1; f <= 8; ++f) {
    const FrameCell& c = view.GetCell(0, f);
    out << f << ": " << int(c.m_bInSpan) << int(c.m_bKeyframe) << int(c.m_bSpanEnd) << int(c.m_bTween)
        << int(c.m_bEmpty);
    for (const auto& o : view.m_frameLists[std::size_t(f)]) out << " " << o->m_type << "@" << o->m_nDepth << "," << o->m_x;
    out << "\n";
  }
  return out.str();
}

// Here source and target are one cell: clearing the target before taking the copies would lose the
// objects, and finishing a cut would remove the keyframe just pasted. Frame 4 adds the case of an
// ordinary frame, which must not turn into a keyframe.
TEST_F(KeyframeCommands, paste_onto_the_copied_cell_itself_leaves_it_as_it_was) {
  for (int take : {ID_FRAME_COPY, ID_FRAME_CUT}) {
    for (int frame : {3, 4}) {  // a keyframe, and a frame that follows one
      SCOPED_TRACE(std::string(take == ID_FRAME_CUT ? "cut" : "copy") + " of frame " + std::to_string(frame));
      view.NewDrawing();
      SetSpan(0, 5, {1, 3});
      AddPath(3, 0, 30);
      AddText(3, 0);
      AddImage(3, 0);
      AddText(3, 1);
      view.UpdateFrames(0, 3);
      // Brings the flag in line with the list before the snapshot, so that a paste refreshing it
      // does not count as a difference.
      view.UpdateEmptyFlag(0, 3);
      const std::string before = Describe(view);
      Run(take, 0, frame);
      Run(ID_FRAME_PASTE, 0, frame);
      EXPECT_EQ(Describe(view), before);
      EXPECT_EQ(view.m_bFrameCut, 0);
      EXPECT_EQ(view.m_nFrame, frame);
      Run(ID_FRAME_PASTE, 0, 7);  // a cut pasted onto itself is used up
      EXPECT_EQ(view.GetCell(0, 3).m_bKeyframe, 1);
      EXPECT_EQ(CountOnLayer(3, 0), 3u);
    }
  }
}

// Both layers keep their objects in the same frame list, so the paste reads from the list it also
// changes. Layer 1's text must go, while layer 0's path stays and gives a copy at depth 2 + 100 =
// 102.
TEST_F(KeyframeCommands, paste_across_layers_within_one_frame_copies_what_was_there) {
  SetSpan(0, 3, {1, 3});
  SetSpan(1, 3, {1, 3});
  AddPath(3, 0, 7, 7);
  AddText(3, 1);
  Run(ID_FRAME_COPY, 0, 3);
  Run(ID_FRAME_PASTE, 1, 3);
  auto objs = OnLayer(3, 1);
  ASSERT_EQ(objs.size(), 1u);
  EXPECT_EQ(objs[0]->m_type, OT_PATH);
  EXPECT_EQ(objs[0]->m_nDepth, 102);
  EXPECT_EQ(CountOnLayer(3, 0), 1u);
}

// The later copy takes the place of the cut along with its pending removal, so keyframe 5 stays.
// Pasting an empty frame still makes frame 7 a keyframe, just one without objects.
TEST_F(KeyframeCommands, a_copy_after_a_cut_replaces_it_and_nothing_is_removed) {
  SetSpan(0, 8, {1, 5});
  AddPath(5, 0);
  Run(ID_FRAME_CUT, 0, 5);
  Run(ID_FRAME_COPY, 0, 1);
  Run(ID_FRAME_PASTE, 0, 7);
  EXPECT_EQ(view.GetCell(0, 5).m_bKeyframe, 1);
  EXPECT_EQ(CountOnLayer(5, 0), 1u);
  EXPECT_EQ(view.GetCell(0, 7).m_bKeyframe, 1);
  EXPECT_EQ(CountOnLayer(7, 0), 0u);  // frame 1 had nothing on layer 0
}

TEST_F(KeyframeCommands, paste_before_any_frame_copy_or_cut_does_nothing) {
  AddPath(1, 0);
  view.SelectCell(0, 6);
  // Counted after SelectCell, and the handler is called directly, so a draw caused by choosing the
  // cell is not charged to the paste.
  const int draws = Draws();
  view.OnFramePaste();
  // Frame 6 is still outside the span and marked empty: a paste with nothing to deliver must not
  // extend the span first.
  EXPECT_EQ(view.GetCell(0, 6), Cell(0, 0, 0, 0, 1));
  EXPECT_EQ(view.GetCell(0, 1), Cell(1, 1, 1, 0, 1));
  EXPECT_TRUE(List(6).empty());
  EXPECT_EQ(CountOnLayer(1, 0), 1u);
  EXPECT_EQ(Draws(), draws);
}

}  // namespace
