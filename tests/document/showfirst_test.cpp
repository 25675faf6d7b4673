// A large drawing is shown at its keyframes first and its other frames made
// meanwhile: once they are in, the view holds exactly what showing the
// drawing whole gives, and nothing reads or changes another frame before.
#include "document/objectcodec.h"
#include "tests/document/document_fixture.h"
#include "tests/support/palette_cells.h"

namespace {

// Each frame's objects as bytes, and the cells.
struct Frames {
  std::vector<std::string> lists;
  LayerCells cells;
  friend bool operator==(const Frames&, const Frames&) = default;
};

Frames FramesOf(const CZoltView& v) {
  Frames out;
  for (int f = 0; f < CZoltView::kFrameCount; ++f) {
    std::string& bytes = out.lists.emplace_back();
    for (const auto& o : v.FrameList(f)) AppendObject(bytes, *o);
  }
  out.cells = v.Cells();
  return out;
}

class ShowFirst : public DocumentTest {
 protected:
  // Layer 0: keyframes 1 and 150 of 60 paths and 5 texts, tweened; layer 1
  // empty; layer 2: keyframes 1, 100 and 200 of 40 paths, tweened, so frame
  // 100 is a keyframe of layer 2 between two of layer 0. Some 31,000
  // objects to make in all.
  void SetUp() override {
    DocumentTest::SetUp();
    SetSpan(0, 300, {1, 150});
    SetSpan(2, 300, {1, 100, 200});
    for (int f = 1; f < 150; ++f) view.GetCell(0, f).m_bTween = 1;
    for (int f = 1; f < 200; ++f) view.GetCell(2, f).m_bTween = 1;
    for (int k : {1, 150}) {
      for (int i = 0; i < 60; ++i) AddPath(k, 0, float(100 + i + k / 10), float(100 + 2 * i));
      for (int i = 0; i < 5; ++i) AddText(k, 0, "line " + std::to_string(i))->m_x = float(200 + k);
    }
    for (int k : {1, 100, 200})
      for (int i = 0; i < 40; ++i) AddPath(k, 2, float(300 - i), float(150 + i + k / 20));
    drawing = TakeSnapshot(view);
    ShowDrawing(whole, DrawingOf(drawing));
  }

  DocumentSnapshot drawing;
  TestHost wholeHost;
  CZoltView whole{ViewServices{wholeHost.window, wholeHost.dialogs, wholeHost.shell}};
  TestHost firstHost;
  CZoltView first{ViewServices{firstHost.window, firstHost.dialogs, firstHost.shell}};
};

// The window's frames begin only when they are needed; the command line's at once.
constexpr FramesBegin kBegins[] = {FramesBegin::AtOnce, FramesBegin::WhenNeeded};

TEST_F(ShowFirst, shows_the_keyframes_at_once_and_then_exactly_the_frames_showing_it_whole_gives) {
  for (FramesBegin begin : kBegins) {
    SCOPED_TRACE(begin == FramesBegin::AtOnce ? "begun at once" : "begun when needed");
    ShowDrawingFirst(first, DrawingOf(drawing), begin);
    ASSERT_TRUE(first.FramesPending());
    EXPECT_EQ(FramesOf(first).lists[1], FramesOf(whole).lists[1]);
    EXPECT_EQ(first.Cells(), whole.Cells());
    first.EnsureAllFrames();
    EXPECT_FALSE(first.FramesPending());
    EXPECT_TRUE(FramesOf(first) == FramesOf(whole));
    EXPECT_TRUE(TakeSnapshot(first) == drawing);
  }
}

TEST_F(ShowFirst, whatever_reads_or_changes_another_frame_puts_the_frames_in_first) {
  struct Case {
    const char* name;
    std::function<void(CZoltView&)> use;
  } cases[] = {
      {"stepping to another frame", [](CZoltView& v) { v.SelectCell(0, 5); }},
      {"a command", [](CZoltView& v) { v.OnCommand(ID_EDIT_COPY); }},
      {"a press in the timeline", [](CZoltView& v) { v.OnLButtonDown(TimelineCellOf(2, 7).x, TimelineCellOf(2, 7).y); }},
      {"regenerating after a keyframe", [](CZoltView& v) { v.UpdateFrames(0, 1); }},
      {"a layer's cells put back", [](CZoltView& v) { v.SetLayerCells(2, v.Cells()[2]); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowDrawingFirst(first, DrawingOf(drawing));
    ASSERT_TRUE(first.FramesPending());
    c.use(first);
    if (first.Services().window.HasCapture()) first.OnLButtonUp(0, 0);
    EXPECT_FALSE(first.FramesPending());
    EXPECT_TRUE(FramesOf(first).lists == FramesOf(whole).lists);
  }
}

TEST_F(ShowFirst, a_new_drawing_or_another_one_shown_waits_for_the_frames_and_a_view_let_go_while_they_are_made_is_safe) {
  ShowDrawingFirst(first, DrawingOf(drawing));
  first.NewDrawing();
  EXPECT_FALSE(first.FramesPending());
  for (int f = 0; f < CZoltView::kFrameCount; ++f) EXPECT_TRUE(first.FrameList(f).empty()) << f;

  ShowDrawingFirst(first, DrawingOf(drawing));
  ShowDrawingFirst(first, DrawingOf(drawing));
  first.EnsureAllFrames();
  EXPECT_TRUE(FramesOf(first) == FramesOf(whole));

  // The frames being made are waited for, and go with the view; frames that
  // were to begin when needed never begin.
  for (FramesBegin begin : kBegins) {
    TestHost host;
    auto gone = std::make_unique<CZoltView>(ViewServices{host.window, host.dialogs, host.shell});
    ShowDrawingFirst(*gone, DrawingOf(drawing), begin);
    gone.reset();
  }
}

TEST_F(ShowFirst, a_small_drawing_is_shown_whole_at_once) {
  CZoltView& small = first;
  view.NewDrawing();
  SetSpan(0, 20, {1, 10});
  for (int f = 1; f < 10; ++f) view.GetCell(0, f).m_bTween = 1;
  AddPath(1, 0);
  AddPath(10, 0, 150, 120);
  const DocumentSnapshot s = TakeSnapshot(view);
  ShowDrawing(whole, DrawingOf(s));
  ShowDrawingFirst(small, DrawingOf(s));
  EXPECT_FALSE(small.FramesPending());
  EXPECT_TRUE(FramesOf(small) == FramesOf(whole));
}

}  // namespace
