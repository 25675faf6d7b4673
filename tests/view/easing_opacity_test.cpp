// The easing of a tween, chosen for the cell under the pointer, and the
// opacity box: what each changes, what each refuses and says why.
#include "tests/support/palette_cells.h"
#include "tests/view/gesture_fixture.h"

namespace {

class TweenEasing : public GestureTest {
 protected:
  // Layer 0: a tween from frame 1 (x 300) to frame 5 (x 380), span to 8.
  void SetUp() override {
    GestureTest::SetUp();
    SetSpan(0, 8, {1, 5});
    for (int f = 1; f < 5; ++f) view.GetCell(0, f).m_bTween = 1;
    AddPath(1, 0, 300, 300);
    AddPath(5, 0, 380, 300);
    view.UpdateFrames(0, 1);
    view.UpdateFrames(0, 5);
  }
  // Right-click on the cell and choose id from its menu.
  void Choose(int layer, int frame, int id) {
    const auto at = TimelineCellOf(layer, frame);
    host.dialogs.menuChoices.push_back(id);
    view.OnRButtonUp(at.x, at.y);
  }
  float XAt(int frame) { return Content(frame).at(0)->m_x; }
};

TEST_F(TweenEasing, a_menu_item_on_any_cell_of_the_tween_eases_it_and_the_menu_checks_it) {
  Choose(0, 3, ID_EASE_IN);
  EXPECT_EQ(view.GetCell(0, 1).m_easing, Easing{Easing::kEaseIn});
  // Halfway through an ease-in the square has gone less than half the way.
  EXPECT_NEAR(XAt(3), 300 + 80 * Eased(Easing{Easing::kEaseIn}, 0.5), 1e-3);
  EXPECT_LT(XAt(3), 330);
  const std::vector<MenuItem>& menu = host.dialogs.menus.back();
  for (const MenuItem& it : menu) EXPECT_EQ(it.checked, it.id == ID_EASE_LINEAR) << it.label;  // before the choice
  Choose(0, 4, 0);
  for (const MenuItem& it : host.dialogs.menus.back()) EXPECT_EQ(it.checked, it.id == ID_EASE_IN) << it.label;

  host.dialogs.easingCurves.push_back(EasingPoints{0.1f, 0.9f, 0.2f, 1.0f});
  Choose(0, 1, ID_EASE_CUSTOM);
  EXPECT_EQ(host.dialogs.easingRequests.back(), (EasingPoints{0.42f, 0, 1, 1})) << "the dialog starts at the curve in force";
  EXPECT_EQ(view.GetCell(0, 1).m_easing, CustomEasing(0.1f, 0.9f, 0.2f, 1.0f));
  EXPECT_GT(XAt(2), 350);

  host.dialogs.easingCurves.push_back(std::nullopt);  // Cancel
  Choose(0, 2, ID_EASE_CUSTOM);
  EXPECT_EQ(view.GetCell(0, 1).m_easing, CustomEasing(0.1f, 0.9f, 0.2f, 1.0f));
  Choose(0, 2, ID_EASE_LINEAR);
  EXPECT_FLOAT_EQ(XAt(3), 340);
}

TEST_F(TweenEasing, a_cell_in_no_tween_is_refused_with_the_reason_and_the_tween_keeps_its_easing_where_it_is_split) {
  Choose(0, 6, ID_EASE_OUT);  // after the tween's end
  ASSERT_FALSE(host.dialogs.statuses.empty());
  EXPECT_NE(host.dialogs.statuses.back().find("in no motion tween"), std::string::npos) << host.dialogs.statuses.back();
  EXPECT_TRUE(view.GetCell(0, 5).m_easing.IsLinear());

  Choose(0, 2, ID_EASE_OUT);
  view.SelectCell(0, 3);
  view.OnCommand(ID_INSERT_KEYFRAME);  // both halves ease out
  EXPECT_EQ(view.GetCell(0, 3).m_easing, Easing{Easing::kEaseOut});
  view.OnCommand(ID_REMOVE_KEYFRAME);
  EXPECT_TRUE(view.GetCell(0, 3).m_easing.IsLinear()) << "a frame that is no keyframe holds no easing";
  view.SelectCell(0, 1);
  view.OnCommand(ID_MOTION_TWEEN);  // off: the easing goes with it
  EXPECT_TRUE(view.GetCell(0, 1).m_easing.IsLinear());
}

TEST_F(TweenEasing, the_opacity_box_sets_the_selection_and_what_follows_and_says_so_when_nothing_is_selected) {
  UseTool(TOOL_SELECT);
  Click({305, 303});
  ASSERT_NE(view.m_pSelected, nullptr);
  EXPECT_EQ(host.window.opacityBox->GetPos(), 100);
  host.window.opacityBox->SetPos(20);
  EXPECT_FLOAT_EQ(view.m_pSelected->m_fOpacity, 20);
  EXPECT_FLOAT_EQ(Content(3).at(0)->m_fOpacity, 60) << "the fade runs to the next keyframe's 100";
  EXPECT_FLOAT_EQ(Content(6).at(0)->m_fOpacity, 100);

  view.SelectCell(0, 3);  // a generated in-between: the press refuses it
  host.dialogs.statuses.clear();
  Click({345, 303});
  EXPECT_EQ(view.m_pSelected, nullptr);
  host.window.opacityBox->SetPos(70);
  EXPECT_FLOAT_EQ(Content(3).at(0)->m_fOpacity, 60);
  EXPECT_EQ(host.window.opacityBox->GetPos(), 100);
  ASSERT_EQ(host.dialogs.statuses.size(), 2u);
  EXPECT_NE(host.dialogs.statuses[0].find("no keyframe at frame 3"), std::string::npos) << host.dialogs.statuses[0];
  EXPECT_NE(host.dialogs.statuses[1].find("Nothing is selected"), std::string::npos) << host.dialogs.statuses[1];
}

}  // namespace
