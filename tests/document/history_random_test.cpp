// Random drawings edited by the gesture walk (gestures with every tool, the
// timeline, clipboard and depth box commands, double-clicks, context menus),
// a history step recorded after each step as the main window records one
// after each action: undoing every step gives back the first drawing's file
// byte for byte, redoing them the last; undo, redo and new actions mixed keep
// exactly the steps a user can still reach. After each step the editor state
// holds together and the frames are those the keyframes make.
// ZOLT_HISTORY_STEPS sets the number of steps per walk (default 200, cheap
// enough for the sanitizer build), ZOLT_HISTORY_SEED picks another walk.
#include "document/fatformat.h"
#include "tests/support/history_checks.h"
#include "tests/support/random_edits.h"
#include "tests/view/gesture_walk.h"

namespace {

class HistoryWalk : public GestureWalk {
 protected:
  void Begin(std::uint64_t seed) {
    rng.seed(std::uint32_t(seed));
    RandomEdits edits(view, seed);
    edits.picture = jpeg;
    for (int i = 0; i < 80; ++i) edits.Step();
    view.DropSelection();  // the edits' handles are not all a user's
    rec.Start();
  }
  // A walk step as a whole action: the release the walk drops now and then
  // comes at the end, where the main window records the step.
  void Act() {
    Step();
    if (window.HasCapture()) Release({int(view.m_ptLast.x), int(view.m_ptLast.y)});
  }
  // The drawing's file. The swatches are not the history's: they are written
  // as they were at the start.
  std::string Saved() {
    const COLORREF line = view.m_crLineColor, fill = view.m_crFillColor;
    view.m_crLineColor = CZoltView::kDefaultLineColor, view.m_crFillColor = CZoltView::kDefaultFillColor;
    auto bytes = EncodeFat(view, "");
    view.m_crLineColor = line, view.m_crFillColor = fill;
    EXPECT_TRUE(bytes.ok()) << bytes.error();
    return bytes.ok() ? std::string(bytes->begin(), bytes->end()) : std::string();
  }
  // The state after an undo or a redo.
  std::string Whole() { return Broken() + FramesDifferFromRegenerated(view); }

  static std::uint64_t Seed(std::uint64_t fallback) { return std::uint64_t(EnvInt("ZOLT_HISTORY_SEED", int(fallback))); }
  static int Steps() { return EnvInt("ZOLT_HISTORY_STEPS", 200); }

  HistoryRecorder rec{view};
};

TEST_F(HistoryWalk, undoing_every_step_gives_back_the_first_file_and_redoing_them_the_last) {
  const std::uint64_t seed = Seed(31);
  SCOPED_TRACE("seed " + std::to_string(seed));
  Begin(seed);
  const std::string first = Saved();
  for (int i = 0; i < Steps(); ++i) {
    Act();
    rec.Record();
  }
  const std::string last = Saved();
  ASSERT_GT(rec.history.StepCount(), std::size_t(Steps() / 10)) << "the walk changes the drawing often";
  while (rec.history.CanUndo()) {
    const std::string step = rec.history.UndoName();
    rec.history.Undo(view);
    ASSERT_EQ(Broken(), "") << "undo " << step << ", " << rec.history.DoneCount() << " steps left";
  }
  EXPECT_TRUE(Saved() == first);
  EXPECT_EQ(FramesDifferFromRegenerated(view), "");
  while (rec.history.CanRedo()) {
    const std::string step = rec.history.RedoName();
    rec.history.Redo(view);
    ASSERT_EQ(Broken(), "") << "redo " << step << " as step " << rec.history.DoneCount();
  }
  EXPECT_TRUE(Saved() == last);
  EXPECT_EQ(FramesDifferFromRegenerated(view), "");
}

TEST_F(HistoryWalk, undo_redo_and_new_actions_mixed_keep_exactly_the_reachable_steps) {
  const std::uint64_t seed = Seed(5);
  SCOPED_TRACE("seed " + std::to_string(seed));
  Begin(seed);
  std::vector<std::string> files{Saved()};  // the drawing after each step still reachable
  std::size_t at = 0;
  for (int i = 0; i < Steps(); ++i) {
    const int r = Uniform(0, 9);
    std::string what;
    if (r < 3 && rec.history.CanUndo()) {
      what = "undo " + rec.history.UndoName();
      rec.history.Undo(view);
      --at;
    } else if (r < 5 && rec.history.CanRedo()) {
      what = "redo " + rec.history.RedoName();
      rec.history.Redo(view);
      ++at;
    } else {
      what = "walk";
      Act();
      if (rec.Record()) {
        files.resize(at + 1);  // what was undone can no longer be redone
        files.push_back(Saved());
        ++at;
      }
    }
    SCOPED_TRACE("step " + std::to_string(i) + ": " + what);
    ASSERT_TRUE(Saved() == files[at]);
    ASSERT_EQ(rec.history.DoneCount(), at);
    ASSERT_EQ(rec.history.StepCount() + 1, files.size());
    ASSERT_EQ(Whole(), "");
  }
}

}  // namespace
