// The gesture walk (every tool, the timeline, clipboard and depth box
// commands, double-clicks, context menus), checking after every step that
// nothing shown is lost: the frames are exactly those the keyframes make, so
// regenerating every layer changes nothing, and the drawing as the document
// sees it (its snapshot) changed exactly when what the editor shows did. An
// edit of a generated copy fails both: it shows, but no keyframe holds it.
// ZOLT_KEPT_STEPS sets the number of steps (default 600), ZOLT_KEPT_SEED the walk.
#include "document/objectcodec.h"
#include "document/settings.h"
#include "tests/support/history_checks.h"
#include "tests/view/gesture_walk.h"

namespace {

// What the editor shows of the drawing: every frame's objects, the cells,
// the settings and swatches (selection aids are not the drawing's).
struct Shown {
  std::vector<std::string> frames;
  LayerCells cells;
  DocumentSettings settings;
  friend bool operator==(const Shown&, const Shown&) = default;
};

// The frames whose objects differ, for failure messages.
std::string ChangedFrames(const Shown& a, const Shown& b) {
  std::string out;
  for (std::size_t f = 0; f < a.frames.size(); ++f)
    if (a.frames[f] != b.frames[f]) out += std::to_string(f) + " ";
  return out.empty() ? "none" : out;
}

Shown ShownOf(const CZoltView& view) {
  Shown s;
  for (const CObjectList& list : view.m_frameLists) {
    s.frames.emplace_back();
    for (const auto& o : list) AppendObject(s.frames.back(), *o);
  }
  s.cells = view.m_pCells;
  s.settings = SettingsOf(view);
  return s;
}

class KeptEditsWalk : public GestureWalk {};

TEST_F(KeptEditsWalk, every_change_shown_is_a_change_of_the_drawing_that_regenerating_keeps) {
  const int steps = EnvInt("ZOLT_KEPT_STEPS", 600);
  const int seed = EnvInt("ZOLT_KEPT_SEED", 2);
  rng.seed(std::uint32_t(seed));
  SetSpan(view, 0, 12, {1, 5});
  SetSpan(view, 1, 6, {1, 3});
  SetSpan(view, 2, 8, {1});
  ShowDrawing(view, DrawingOf(TakeSnapshot(view)));  // the copies the spans call for
  Shown shown = ShownOf(view);
  DocumentSnapshot snapshot = TakeSnapshot(view);
  for (int i = 0; i < steps; ++i) {
    Step();
    // The main window looks at the drawing once a gesture has ended.
    if (window.HasCapture()) Release({int(view.m_ptLast.x), int(view.m_ptLast.y)});
    ASSERT_EQ(Broken(), "") << "seed " << seed << ", step " << i;
    ASSERT_EQ(FramesDifferFromRegenerated(view), "") << "seed " << seed << ", step " << i << ": " << trace.str();
    Shown nowShown = ShownOf(view);
    DocumentSnapshot nowSnapshot = TakeSnapshot(view);
    ASSERT_EQ(nowShown == shown, nowSnapshot == snapshot)
        << "seed " << seed << ", step " << i << ": " << trace.str() << "the "
        << (nowShown == shown ? "drawing changed unseen" : "frames changed, the drawing did not")
        << " (frames changed: " << ChangedFrames(shown, nowShown) << ")";
    shown = std::move(nowShown);
    snapshot = std::move(nowSnapshot);
  }
}

}  // namespace
