// The selection's handles: what RebuildHandles makes for a path or a
// multiple selection, and what dragging each kind of handle does.
#include <cmath>

#include "tests/view/gesture_fixture.h"

namespace {

using Handles = GestureTest;

CPathObject* AddShape(CObjectList& list, int tool, float x, float y, int a, int b) {
  auto p = std::make_unique<CPathObject>();
  p->m_x = x, p->m_y = y;
  p->m_nDepth = NextDepth(list, 0);
  p->SetControlPoints(ToolOutline(tool, a, b));
  return InsertByDepth(list, std::move(p));
}

std::vector<CPointHandle*> PointHandles(const CObjectList& list) {
  std::vector<CPointHandle*> out(64, nullptr);
  for (const auto& o : list)
    if (o->m_type == OT_POINT_HANDLE) {
      auto* h = static_cast<CPointHandle*>(o.get());
      out[std::size_t(h->m_nIndex)] = h;
    }
  return out;
}

TEST_F(Handles, an_oval_gets_six_points_four_tangents_a_rotate_and_a_pivot_handle) {
  CPathObject* p = AddShape(List(1), TOOL_OVAL, 300, 300, 40, 20);
  view.m_pSelected = p;
  view.RebuildHandles();
  EXPECT_EQ(AidCount(), 12);
  EXPECT_EQ(CountOf(OT_POINT_HANDLE), 6);
  EXPECT_EQ(CountOf(OT_TANGENT), 4);
  EXPECT_EQ(CountOf(OT_ROTATE_HANDLE), 1);
  EXPECT_EQ(CountOf(OT_PIVOT_HANDLE), 1);
  auto H = PointHandles(List(1));
  EXPECT_EQ(H[1]->m_x, 340);  // (a, b) from the position
  EXPECT_EQ(H[1]->m_y, 320);
  EXPECT_EQ(H[0]->m_nRadius, 4);
  const CRect b = p->GetBounds();
  EXPECT_EQ(First<CRotateHandle>(OT_ROTATE_HANDLE)->m_x, b.right + 3);
  EXPECT_EQ(First<CRotateHandle>(OT_ROTATE_HANDLE)->m_y, b.bottom + 3);
  EXPECT_EQ(First<CPivotHandle>(OT_PIVOT_HANDLE)->m_x, 300);
  // Each anchor knows its two lines, each control point its one.
  EXPECT_EQ(H[0]->m_pLineNext->m_pEnd2, H[1]);
  EXPECT_EQ(H[0]->m_pLinePrev->m_pEnd2, H[5]);
  EXPECT_EQ(H[3]->m_pLineNext->m_pEnd2, H[4]);
  EXPECT_EQ(H[3]->m_pLinePrev->m_pEnd2, H[2]);
  EXPECT_EQ(H[2]->m_pLineNext, H[3]->m_pLinePrev);
  EXPECT_EQ(H[5]->m_pLineNext, H[0]->m_pLinePrev);
  // Aids stack in depth order above every layer.
  for (std::size_t i = 1; i < List(1).size(); ++i) EXPECT_LE(List(1)[i - 1]->m_nDepth, List(1)[i]->m_nDepth);
}

TEST_F(Handles, a_three_point_path_gets_three_handles_and_two_tangents) {
  auto p = std::make_unique<CPathObject>();
  p->SetControlPoints({FPoint(0, 0), FPoint(50, 0), FPoint(50, 50)});
  p->m_x = 300, p->m_y = 300;
  view.m_pSelected = InsertByDepth(List(1), std::move(p));
  view.RebuildHandles();
  EXPECT_EQ(CountOf(OT_POINT_HANDLE), 3);
  ASSERT_EQ(CountOf(OT_TANGENT), 2);
  auto H = PointHandles(List(1));
  EXPECT_EQ(H[0]->m_pLinePrev->m_pEnd2, H[2]);
  EXPECT_EQ(H[0]->m_pLineNext->m_pEnd2, H[1]);
  EXPECT_EQ(H[1]->m_pLineNext->m_pEnd1, H[0]);
}

TEST_F(Handles, gradient_stops_sit_on_a_rail_just_below_the_centre_at_their_positions) {
  CPathObject* p = AddShape(List(1), TOOL_ELLIPSE, 300, 300, 40, 40);
  p->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(310, 305));
  p->m_fAngle = 3.14159265f / 2;  // turned: the stops stay on the horizontal
  p->UpdateTransform();
  p->RebuildOutline();
  view.m_pSelected = p;
  view.RebuildHandles();
  auto* g = First<CGradientHandle>(OT_GRADIENT_HANDLE);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(p->m_pGradientHandle, g);
  EXPECT_EQ(g->m_x, 310);
  EXPECT_EQ(g->m_y, 305);
  for (int i = 1; i <= 8; ++i) {
    CStopHandle* s = g->m_pStopHandles[i];
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_pGradientHandle, g);
    EXPECT_EQ(s->m_nDepth, 33001 + i);
    EXPECT_EQ(s->m_y, 305 + 14);
  }
  EXPECT_NEAR(g->m_pStopHandles[3]->m_x - g->m_x, 180, 1e-3);  // position 0.82
  p->m_bLinear = true;
  view.RebuildHandles();
  g = First<CGradientHandle>(OT_GRADIENT_HANDLE);
  EXPECT_NEAR(g->m_pStopHandles[1]->m_x - g->m_x, 600, 1e-3) << "(0.8 - 0.5) * 2 * 1000";
  EXPECT_EQ(CountOf(OT_STOP_HANDLE), 8) << "one set";
}

TEST_F(Handles, a_multiple_selection_is_framed_with_the_group_handle_at_its_corner) {
  CTextObject* t = AddText(1, 0);
  t->m_x = 10, t->m_y = 10, t->m_fWidth = 50, t->m_fHeight = 36;
  view.m_pMultiSel->push_back(t);
  view.RebuildHandles();
  ASSERT_EQ(CountOf(OT_FRAME_LINE), 4);
  EXPECT_EQ(view.m_pBandLine[0]->m_nX1, 10);
  EXPECT_EQ(view.m_pBandLine[0]->m_nX2, 60);
  EXPECT_EQ(view.m_pBandLine[1]->m_nY2, 46);
  EXPECT_EQ(view.m_pBandLine[0]->m_crLine, RGB(0, 255, 255));
  auto* group = First<CGroupHandle>(OT_GROUP_HANDLE);
  EXPECT_EQ(group->m_x, 63);
  EXPECT_EQ(group->m_y, 49);
  EXPECT_EQ(view.m_ptGroup, FPoint(10, 10));
}

TEST_F(Handles, rebuilding_leaves_one_set_and_nothing_selected_leaves_none) {
  view.m_pSelected = AddShape(List(1), TOOL_RECT, 300, 300, 20, 20);
  view.RebuildHandles();
  view.RebuildHandles();
  EXPECT_EQ(CountOf(OT_POINT_HANDLE), 12);
  EXPECT_EQ(CountOf(OT_TANGENT), 8);
  view.m_pSelected = nullptr;
  const int memory = host.window.memoryDCs;
  view.RebuildHandles();
  EXPECT_EQ(AidCount(), 0);
  EXPECT_GT(host.window.memoryDCs, memory) << "redrawn";
  // A picture or text alone gets none: the select tools frame those.
  view.m_pSelected = AddText(1, 0);
  view.RebuildHandles();
  EXPECT_EQ(AidCount(), 0);
}

// Selects the path with a click, then drags from one point to another.
class HandleDrag : public Handles {
 protected:
  CPathObject* path = nullptr;
  void SetUp() override {
    Handles::SetUp();
    path = AddShape(List(1), TOOL_RECT, 300, 300, 30, 30);
    UseTool(TOOL_SELECT);
    Click({310, 290});
    ASSERT_EQ(view.m_pSelected, path);
  }
};

TEST_F(HandleDrag, an_anchor_carries_its_control_points_and_a_control_point_moves_alone) {
  const FPointArray before = path->m_ctrl;
  DragAlong(Line({330, 330}, {340, 350}, 4));  // anchor 0 at (a, b)
  EXPECT_EQ(path->m_ctrl[0], FPoint(40, 50));
  EXPECT_EQ(path->m_ctrl[1], FPoint(before[1].x + 10, before[1].y + 20));
  EXPECT_EQ(path->m_ctrl[11], FPoint(before[11].x + 10, before[11].y + 20));
  EXPECT_EQ(path->m_ctrl[2], before[2]);
  DragAlong(Line({320, 350}, {320, 380}, 3));  // control point 1, where the anchor took it
  EXPECT_EQ(path->m_ctrl[1], FPoint(20, 80));
  EXPECT_EQ(path->m_ctrl[0], FPoint(40, 50));
  EXPECT_EQ(path->m_ctrl[11], FPoint(before[11].x + 10, before[11].y + 20));
}

TEST_F(HandleDrag, the_rotate_handle_turns_about_the_pivot_at_constant_distance_and_scales_going_away) {
  auto* r = First<CRotateHandle>(OT_ROTATE_HANDLE);
  const At start{int(r->m_x), int(r->m_y)};  // (333, 333)
  const double d = std::hypot(start.x - 300.1, start.y - 300.1);
  std::vector<At> arc;
  for (int i = 0; i <= 9; ++i) {
    const double t = 3.14159265 / 4 + i * (3.14159265 / 2) / 9;  // a quarter turn
    arc.push_back({int(std::lround(300.1 + d * std::cos(t))), int(std::lround(300.1 + d * std::sin(t)))});
  }
  DragAlong(arc);
  EXPECT_NEAR(path->m_fAngle, 3.14159265 / 2, 0.05);
  EXPECT_NEAR(path->m_fScale, 1.0, 0.05);
  EXPECT_EQ(path->m_x, 300) << "turned about the position";

  auto* r2 = First<CRotateHandle>(OT_ROTATE_HANDLE);
  const At from{int(r2->m_x), int(r2->m_y)};
  const double dir = std::atan2(from.y - 300.1, from.x - 300.1);
  const double far = std::hypot(from.x - 300.1, from.y - 300.1) * 2;
  const float angle = path->m_fAngle;
  DragAlong(Line(from, {int(std::lround(300.1 + far * std::cos(dir))), int(std::lround(300.1 + far * std::sin(dir)))}, 5));
  EXPECT_NEAR(path->m_fScale, 2.0, 0.1);
  EXPECT_NEAR(path->m_fAngle, angle, 0.05);
  const CRect b = path->GetBounds();
  EXPECT_NEAR(b.right - b.left, 120, 4);
}

TEST_F(HandleDrag, the_rotate_handle_dragged_across_the_pivot_turns_half_round_with_no_jump_in_size) {
  auto* r = First<CRotateHandle>(OT_ROTATE_HANDLE);
  const At from{int(r->m_x), int(r->m_y)};  // (333, 333)
  // Straight through the pivot, one pixel a step: the pointer passes within
  // a fraction of a pixel of the centre, far below the least scale.
  std::vector<At> line = Line(from, {300, 300}, 33);
  for (At p : Line({300, 300}, {267, 267}, 33)) line.push_back(p);
  DragAlong(line);
  EXPECT_NEAR(path->m_fScale, 1.0, 0.02);
  EXPECT_NEAR(std::fabs(path->m_fAngle), 3.14159265, 0.05);
  EXPECT_EQ(path->m_x, 300);
}

// A path and a text framed as a group, its handle to be dragged from.
class GroupHandleDrag : public Handles {
 protected:
  CPathObject* p = nullptr;
  CTextObject* t = nullptr;
  At from{};
  void SetUp() override {
    Handles::SetUp();
    p = AddShape(List(1), TOOL_RECT, 300, 300, 20, 20);
    t = AddText(1, 0);
    t->m_x = 330, t->m_y = 330, t->m_fWidth = 20, t->m_fHeight = 36, t->m_fFontSize = 10;
    view.m_pMultiSel->assign({p, t});
    view.RebuildHandles();
    UseTool(TOOL_SELECT);
    auto* g = First<CGroupHandle>(OT_GROUP_HANDLE);
    from = At{int(g->m_x), int(g->m_y)};  // the corner is (280, 280)
  }
};

TEST_F(GroupHandleDrag, dragged_across_the_group_corner_it_turns_half_round_with_no_jump_in_size) {
  std::vector<At> line = Line(from, {280, 280}, from.x - 280);
  for (At q : Line({280, 280}, {280 - (from.x - 280), 280 - (from.y - 280)}, from.x - 280)) line.push_back(q);
  DragAlong(line);
  EXPECT_NEAR(p->m_fScale, 1.0, 0.02);
  EXPECT_NEAR(t->m_fFontSize, 10, 0.2);
  EXPECT_NEAR(p->m_x, 260, 1) << "the path turned half round the corner";
  EXPECT_NEAR(p->m_y, 260, 1);
}

TEST_F(HandleDrag, a_plain_press_on_the_pivot_mark_moves_the_shape_and_says_how_to_reach_the_pivot) {
  const auto outline = path->m_poly;
  DragAlong(Line({301, 299}, {321, 309}, 4));
  EXPECT_EQ(path->m_x, 320);
  EXPECT_EQ(path->m_y, 310);
  EXPECT_EQ(path->m_poly[0].x, outline[0].x + 20) << "the outline went along";
  EXPECT_EQ(host.dialogs.statuses.back(), "Moving the shape: Ctrl+drag its pivot mark to move the centre it turns about.");
  EXPECT_EQ(view.m_pSelected, path);
  EXPECT_EQ(CountOf(OT_PIVOT_HANDLE), 1) << "the handles are back";
}

TEST_F(HandleDrag, the_pivot_dragged_with_ctrl_moves_the_centre_of_turning_but_not_the_outline_or_gradient) {
  path->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(320, 320));
  view.RebuildHandles();
  const auto outline = path->m_poly;
  DragAlong(Line({300, 300}, {320, 310}, 4), MK_CONTROL);
  EXPECT_EQ(path->m_x, 320);
  EXPECT_EQ(path->m_y, 310);
  EXPECT_EQ(path->m_poly, outline);
  EXPECT_EQ(path->m_ptGradient, (CPoint{0, 10}));
}

TEST_F(HandleDrag, a_linear_gradients_first_stop_leaves_its_centre_reachable) {
  path->ApplyGradientPreset(CPathObject::Gradient::Linear, FPoint(305, 300));
  view.RebuildHandles();
  auto* g = First<CGradientHandle>(OT_GRADIENT_HANDLE);
  const CStopHandle* first = g->m_pStopHandles[1];  // position 0.5: no distance from the centre
  ASSERT_EQ(first->m_x, g->m_x);
  DragAlong(Line({305, 300}, {315, 300}, 2));
  EXPECT_EQ(path->m_ptGradient, (CPoint{15, 0})) << "the centre moved";
  g = First<CGradientHandle>(OT_GRADIENT_HANDLE);
  first = g->m_pStopHandles[1];
  DragAlong(Line({int(first->m_x), int(first->m_y)}, {int(first->m_x) + 100, int(first->m_y) + 3}, 2));
  EXPECT_NEAR(path->m_positions[1], 0.5 + 100.0 / 2000, 2e-3) << "the stop moved";
  EXPECT_EQ(path->m_ptGradient, (CPoint{15, 0}));
}

TEST_F(HandleDrag, the_gradient_centre_moves_its_stops_and_stops_set_their_positions) {
  path->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(305, 300));
  view.RebuildHandles();
  DragAlong(Line({305, 300}, {315, 304}, 2));
  EXPECT_EQ(path->m_ptGradient, (CPoint{15, 4}));
  auto* g = First<CGradientHandle>(OT_GRADIENT_HANDLE);
  EXPECT_EQ(g->m_x, 315);
  // Radial: 1000 pixels or more from the centre is position 0.
  const auto* s = g->m_pStopHandles[5];  // 0.84: 160 pixels right of the centre
  DragAlong(Line({int(s->m_x), int(s->m_y)}, {int(s->m_x) + 100, int(s->m_y)}, 4));
  EXPECT_NEAR(path->m_positions[5], 1 - 260.0 / 1000, 2e-3);
  DragAlong(Line({575, 318}, {575 + 1200, 318}, 4));  // where the stop went, on its rail
  EXPECT_EQ(path->m_positions[5], 0.0f);
  // Linear: the distance has no sign and nothing goes below 0.5.
  path->m_bLinear = true;
  view.RebuildHandles();
  g = First<CGradientHandle>(OT_GRADIENT_HANDLE);
  s = g->m_pStopHandles[2];
  DragAlong(Line({int(s->m_x), int(s->m_y)}, {int(g->m_x) - 300, int(g->m_y)}, 6));
  const float left = path->m_positions[2];
  EXPECT_NEAR(left, 300.0 / 2000 + 0.5, 2e-3);
}

TEST_F(GroupHandleDrag, it_scales_and_turns_every_member_about_the_group_corner) {
  const At to{280 + 2 * (from.x - 280), 280 + 2 * (from.y - 280)};
  DragAlong(Line(from, to, 4));
  EXPECT_NEAR(t->m_fFontSize, 20, 0.5);
  EXPECT_NEAR(t->m_fWidth, 40, 1);
  EXPECT_EQ(t->m_x, 330) << "a text keeps its place";
  EXPECT_NEAR(p->m_fScale, 2, 0.05);
  EXPECT_NEAR(p->m_x, 320, 1.5) << "the path's position moves away from the corner";
}

}  // namespace
