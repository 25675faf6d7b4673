// The onion skin call by call: which frames' objects are laid faint, in what
// order, and when its layers are drawn anew.
#include <gtest/gtest.h>

#include "tests/support/view_fixture.h"
#include "tests/view/drawing_fixture.h"

namespace {

constexpr COLORREF kA = RGB(1, 0, 0), kB = RGB(2, 0, 0), kC = RGB(3, 0, 0), kOther = RGB(4, 0, 0);

class OnionSkinCalls : public DrawingView {
 protected:
  // Layer 0: A at frame 1, B at 2, C at 3 (three keyframes). Layer 1: an
  // object in every frame.
  void SetUp() override {
    SetSpan(0, 3, {1, 2, 3});
    SetSpan(1, 3, {1});
    for (auto [frame, fill] : {std::pair{1, kA}, {2, kB}, {3, kC}}) Add(frame, 0, fill);
    Add(1, 1, kOther);
    view.UpdateFrames(1, 1);
    view.SelectCell(0, 2);
    view.OnOnionSkin();
  }
  void Add(int frame, int layer, COLORREF fill) {
    CObjectList& list = view.m_frameLists[std::size_t(frame)];
    auto p = std::make_unique<CPathObject>();
    p->m_nDepth = NextDepth(list, layer), p->m_x = 300, p->m_y = 300, p->m_crFill = fill;
    p->SetControlPoints(ToolOutline(TOOL_RECT, 10, 10));
    InsertByDepth(list, std::move(p));
  }
  static std::vector<COLORREF> Fills(const std::vector<DrawCall>& calls) {
    std::vector<COLORREF> out;
    for (const DrawCall& c : Only(calls, "Polygon")) out.push_back(c.brush.color);
    return out;
  }
};

TEST_F(OnionSkinCalls, lays_the_layers_frames_before_and_after_faint_beneath_the_current_frame) {
  const auto picture = window.LastReleased(1200, 700);
  std::vector<std::string> order;
  for (const DrawCall& c : picture)
    if (c.op == "BlendFaint" || c.op == "Polygon") order.push_back(c.op);
  EXPECT_EQ(order, (std::vector<std::string>{"BlendFaint", "BlendFaint", "Polygon", "Polygon"}));
  const auto blends = Only(picture, "BlendFaint");
  ASSERT_EQ(blends.size(), 2u);
  EXPECT_EQ(Fills(blends[0].layerCalls), (std::vector<COLORREF>{kA})) << "the frame before, of layer 0 only";
  EXPECT_EQ(Fills(blends[1].layerCalls), (std::vector<COLORREF>{kC}));
  EXPECT_EQ(blends[0].faint, (CFaint{RGB(255, 0, 0), 50, 35}));
  EXPECT_EQ(blends[1].faint, (CFaint{RGB(0, 160, 0), 50, 35}));
  EXPECT_EQ(blends[0].args, (std::vector<int>{49, 120, 1151, 580, 49, 120})) << "the picture below the panels";
  EXPECT_EQ(Fills(picture), (std::vector<COLORREF>{kB, kOther}));
}

TEST_F(OnionSkinCalls, draws_a_neighbour_anew_only_when_it_draws_differently_and_lets_go_when_off) {
  const int made = window.layerDCs;
  EXPECT_EQ(made, 2);
  view.Redraw();
  view.Redraw();
  EXPECT_EQ(window.layerDCs, made);
  EXPECT_EQ(Only(window.LastReleased(1200, 700), "BlendFaint").size(), 2u) << "kept layers are laid again";
  static_cast<CPathObject&>(*view.m_frameLists[3].front()).MoveBy(5, 0);
  view.Redraw();
  EXPECT_EQ(window.layerDCs, made + 1) << "only the frame after changed";
  view.OnOnionSkin();
  EXPECT_TRUE(Only(window.LastReleased(1200, 700), "BlendFaint").empty());
  view.OnOnionSkin();
  EXPECT_EQ(window.layerDCs, made + 3) << "turned off, it kept nothing";
}

}  // namespace
