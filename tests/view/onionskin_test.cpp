// The onion skin at pixels: the current layer's frames before and after the
// current one, faint, tinted and beneath the current frame; off unless asked
// for, and only where stepping shows the layer.
#include <gtest/gtest.h>

#include "tests/support/view_fixture.h"
#include "tests/view/render_fixture.h"

namespace {

constexpr QRgb kWhite = Rgb(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class OnionSkin : public RenderedView {
 protected:
  // Layer 0: a blue square tweened from x 250 at frame 1 to x 450 at frame
  // 3, the span ending there. Layer 1: a square at x 550 in frames 1 to 3.
  void SetUp() override {
    SetSpan(view, 0, 3, {1, 3});
    SetSpan(view, 1, 3, {1});
    Square(1, 0, 250);
    Square(3, 0, 450);
    Square(1, 1, 550);
    view.GetCell(0, 1).m_bTween = view.GetCell(0, 2).m_bTween = 1;
    for (int L : {0, 1}) view.UpdateFrames(L, 1);
    view.SelectCell(0, 2);
  }
  void Square(int frame, int layer, float x) {
    CObjectList& list = view.m_frameLists[std::size_t(frame)];
    auto p = std::make_unique<CPathObject>();
    p->m_nDepth = NextDepth(list, layer);
    p->m_x = x, p->m_y = 300, p->m_crLine = kBlue, p->m_crFill = kBlue;
    p->SetControlPoints(ToolOutline(TOOL_RECT, 30, 30));
    InsertByDepth(list, std::move(p));
  }
  void Show(bool on) {
    if (view.OnionSkin() != on) view.OnOnionSkin();
    view.Redraw();
  }
};

bool Faint(QRgb c) { return c != kWhite && qRed(c) >= 140 && qGreen(c) >= 140 && qBlue(c) >= 140; }

TEST_F(OnionSkin, is_off_at_first_and_shows_the_frames_before_and_after_faint_and_tinted_apart) {
  view.Redraw();
  EXPECT_FALSE(view.OnionSkin());
  EXPECT_EQ(At(250, 300), kWhite);
  EXPECT_EQ(At(450, 300), kWhite);
  Show(true);
  const QRgb before = At(250, 300), after = At(450, 300);
  EXPECT_TRUE(Faint(before)) << std::hex << before;
  EXPECT_TRUE(Faint(after)) << std::hex << after;
  EXPECT_GT(qRed(before), qRed(after)) << "the frame before is tinted red";
  EXPECT_GT(qGreen(after), qGreen(before)) << "the frame after green";
  EXPECT_EQ(At(350, 300), Rgb(0, 0, 255)) << "the current frame is drawn as it is";
  EXPECT_EQ(At(550, 300), Rgb(0, 0, 255)) << "other layers show their current frame only";
  EXPECT_EQ(At(590, 300), kWhite);
  Show(false);
  EXPECT_EQ(At(250, 300), kWhite);
  EXPECT_EQ(At(450, 300), kWhite);
}

TEST_F(OnionSkin, lies_beneath_the_current_frame) {
  // The square at frame 2 moved over the place of frame 1's, and selected.
  CPathObject* current = nullptr;
  for (const auto& o : *view.m_pFrameList)
    if (o->m_nDepth / 100 == 0) current = static_cast<CPathObject*>(o.get());
  ASSERT_NE(current, nullptr);
  current->MoveBy(-80, 0);
  view.m_pSelected = current;
  view.RebuildHandles();
  Show(false);
  const QImage without = window.Surface().copy(200, 250, 300, 100);
  Show(true);
  const QImage with = window.Surface().copy(200, 250, 300, 100);
  // Inside the current square nothing changes; the part of frame 1's square
  // that it leaves free shows faint.
  int changed = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 300; ++x) {
      const bool inCurrent = x + 200 >= 242 && x + 200 <= 298 && y + 250 >= 272 && y + 250 <= 328;
      if (inCurrent) {
        ASSERT_EQ(with.pixel(x, y), without.pixel(x, y)) << x + 200 << "," << y + 250;
      }
      changed += with.pixel(x, y) != without.pixel(x, y);
    }
  EXPECT_GT(changed, 0);
  EXPECT_TRUE(Faint(At(230, 300)));
}

TEST_F(OnionSkin, shows_the_frames_as_stepping_does_past_the_span_and_nothing_beyond_the_movies_end) {
  // Layer 1 makes the movie 6 frames long: layer 0 shows frame 3's square
  // at 450 in frames 4 to 6, as the movie keeps it on stage, and nothing
  // from frame 7.
  SetSpan(view, 1, 6, {1});
  view.UpdateFrames(1, 1);
  enum Seen { None, Faint_, Solid };
  auto seen = [&](int x) {
    const QRgb c = At(x, 300);
    return c == Rgb(0, 0, 255) ? Solid : Faint(c) ? Faint_ : c == kWhite ? None : Seen(-1);
  };
  struct Case {
    int frame;
    Seen at250, at350, at450;
  };
  for (const Case& c : {Case{1, Solid, Faint_, None}, Case{3, None, Faint_, Solid}, Case{5, None, None, Solid},
                        Case{6, None, None, Solid}, Case{7, None, None, Faint_}, Case{8, None, None, None}}) {
    SCOPED_TRACE(c.frame);
    view.SelectCell(0, c.frame);
    Show(true);
    EXPECT_EQ(seen(250), c.at250);
    EXPECT_EQ(seen(350), c.at350);
    EXPECT_EQ(seen(450), c.at450);
  }
}

TEST_F(OnionSkin, a_neighbour_is_drawn_anew_only_when_what_it_draws_changes) {
  Show(true);
  const QImage first = window.Surface().copy();
  view.Redraw();
  EXPECT_EQ(window.Surface(), first) << "kept, it shows the same";
  // Frame 3's square moves and changes colour: the skin follows at once.
  CObjectList& next = view.m_frameLists[3];
  auto* square = static_cast<CPathObject*>(next.front().get());
  square->MoveBy(0, 60);
  square->m_crFill = RGB(255, 0, 0);
  view.Redraw();
  EXPECT_EQ(At(450, 300), kWhite);
  EXPECT_TRUE(Faint(At(450, 360)));
  // The same pixels as a view drawing them for the first time.
  QtSurfaceWindow freshWindow;
  CZoltView fresh{ViewServices{freshWindow, dialogs, shell}};
  for (int f = 1; f <= 3; ++f)
    for (const auto& o : view.m_frameLists[std::size_t(f)]) {
      auto copy = std::make_unique<CPathObject>();
      const auto& p = static_cast<const CPathObject&>(*o);
      copy->m_nDepth = p.m_nDepth, copy->m_x = p.m_x, copy->m_y = p.m_y;
      copy->m_crLine = p.m_crLine, copy->m_crFill = p.m_crFill;
      copy->SetControlPoints(p.m_ctrl);
      InsertByDepth(fresh.m_frameLists[std::size_t(f)], std::move(copy));
    }
  fresh.m_pCells = view.m_pCells;
  fresh.SelectCell(0, 2);
  fresh.OnOnionSkin();
  EXPECT_EQ(freshWindow.Surface().copy(200, 200, 400, 300), window.Surface().copy(200, 200, 400, 300));
}

}  // namespace
