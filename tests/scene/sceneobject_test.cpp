#include <gtest/gtest.h>

#include "scene/handles.h"
#include "scene/imageobject.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"

namespace {

std::unique_ptr<CSceneObject> ObjectAt(int depth) {
  auto o = std::make_unique<CTextObject>("x");
  o->m_nDepth = depth;
  return o;
}

std::vector<int> Depths(const CObjectList& list) {
  std::vector<int> d;
  for (const auto& o : list) d.push_back(o->m_nDepth);
  return d;
}

TEST(Matrix2, apply_forms_products_in_double_and_stores_floats) {
  CMatrix2 m;
  m.SetRotation(0.3);
  m.ScaleBy(1.7, 1.7);
  // Summed in float, y would come out as -0.285355568.
  const FPoint p = m.Apply(10.1f, -3.3f);
  EXPECT_EQ(p.x, 18.060997f);
  EXPECT_EQ(p.y, -0.285355479f);
}

TEST(Matrix2, positive_angle_turns_x_axis_towards_y_axis) {
  CMatrix2 m;
  m.SetRotation(3.14159265358979 / 2);
  FPoint p = m.Apply(1.0f, 0.0f);
  EXPECT_NEAR(p.x, 0.0f, 1e-6);
  EXPECT_NEAR(p.y, 1.0f, 1e-6);
}

TEST(Matrix2, set_rotation_replaces_an_earlier_scale) {
  CMatrix2 m;
  m.ScaleBy(3, 3);
  m.SetRotation(0);
  EXPECT_EQ(m.a, 1);
  EXPECT_EQ(m.d, 1);
}

TEST(Matrix2, scale_by_multiplies_columns_on_the_right) {
  CMatrix2 m{1, 2, 3, 4};
  m.ScaleBy(10, 100);
  EXPECT_EQ(m.a, 10);
  EXPECT_EQ(m.b, 200);
  EXPECT_EQ(m.c, 30);
  EXPECT_EQ(m.d, 400);
}

TEST(InsertByDepth, keeps_ascending_order_and_puts_equal_depths_last) {
  CObjectList list;
  InsertByDepth(list, ObjectAt(5));
  ASSERT_EQ(list.size(), 1u);
  InsertByDepth(list, ObjectAt(2));
  InsertByDepth(list, ObjectAt(9));
  CSceneObject* late = InsertByDepth(list, ObjectAt(5));
  EXPECT_EQ(Depths(list), (std::vector<int>{2, 5, 5, 9}));
  EXPECT_EQ(list[2].get(), late);
}

TEST(NextDepth, starts_at_two_and_steps_by_two_per_layer) {
  CObjectList list;
  EXPECT_EQ(NextDepth(list, 0), 2);
  EXPECT_EQ(NextDepth(list, 3), 302);
  InsertByDepth(list, ObjectAt(104));
  InsertByDepth(list, ObjectAt(2));
  EXPECT_EQ(NextDepth(list, 1), 106);
  EXPECT_EQ(NextDepth(list, 0), 4);
  EXPECT_EQ(NextDepth(list, 2), 202);
}

TEST(NextDepth, saturates_at_ninety_nine_within_the_layer) {
  for (int top : {98, 99}) {
    CObjectList list;
    InsertByDepth(list, ObjectAt(200 + top));
    EXPECT_EQ(NextDepth(list, 2), 299) << top;
  }
}

TEST(NextDepth, ignores_handles_above_every_layer) {
  CObjectList list;
  auto h = std::make_unique<CPointHandle>(nullptr, 0, 4);
  InsertByDepth(list, std::move(h));
  InsertByDepth(list, std::make_unique<CRotateHandle>(nullptr));
  EXPECT_EQ(NextDepth(list, 0), 2);
  EXPECT_EQ(NextDepth(list, 3), 302);
}

TEST(ElementAt, returns_null_past_the_end) {
  CObjectList list;
  InsertByDepth(list, ObjectAt(2));
  EXPECT_NE(ElementAt(list, 0), nullptr);
  EXPECT_EQ(ElementAt(list, 1), nullptr);
  EXPECT_EQ(ElementAt(list, -1), nullptr);
}

TEST(RemoveAndDelete, changes_nothing_for_an_object_not_in_the_list) {
  CObjectList list;
  InsertByDepth(list, ObjectAt(2));
  auto stranger = ObjectAt(2);
  EXPECT_FALSE(RemoveAndDelete(list, stranger.get()));
  EXPECT_EQ(list.size(), 1u);
  EXPECT_TRUE(RemoveAndDelete(list, list[0].get()));
  EXPECT_TRUE(list.empty());
}

// A text box at (10, 20), 30 x 40; an image 20 x 10 at (100, 100).
struct HitCase {
  const char* what;
  float x, y;
  bool hit;
};

TEST(HitTest, text_box_is_strict_on_every_edge) {
  CTextObject t("abc");
  t.m_x = 10, t.m_y = 20, t.m_fWidth = 30, t.m_fHeight = 40;
  const HitCase cases[] = {{"inside", 11, 21, true}, {"left edge", 10, 30, false}, {"top edge", 20, 20, false},
                           {"right edge", 40, 30, false}, {"bottom edge", 20, 60, false}, {"near corner", 39.5f, 59.5f, true}};
  for (const auto& c : cases) EXPECT_EQ(HitTest(t, c.x, c.y), c.hit) << c.what;
}

TEST(HitTest, image_rectangle_is_strict_and_follows_rotation) {
  CImageObject im("a.jpg");
  im.m_x = 100, im.m_y = 100, im.m_nWidth = 20, im.m_nHeight = 10;
  const HitCase flat[] = {{"inside", 110, 105, true}, {"left edge", 100, 105, false},
                          {"right edge", 120, 105, false}, {"bottom edge", 110, 110, false}};
  for (const auto& c : flat) EXPECT_EQ(HitTest(im, c.x, c.y), c.hit) << c.what;
  im.m_fAngle = float(3.14159265 / 2);  // turned clockwise about its corner: now spans x 90..100, y 100..120
  EXPECT_TRUE(HitTest(im, 95, 110));
  EXPECT_FALSE(HitTest(im, 110, 105));
}

TEST(HitTest, handle_rim_is_a_hit_and_guide_lines_never_are) {
  CPointHandle h(nullptr, 0, 4);
  h.m_x = 10, h.m_y = 10;
  EXPECT_TRUE(HitTest(h, 14, 10));
  EXPECT_TRUE(HitTest(h, 10, 6));
  EXPECT_FALSE(HitTest(h, 14.1f, 10));
  CGuideLine line(nullptr, nullptr, OT_FRAME_LINE);
  line.SetLine(0, 0, 100, 100);
  EXPECT_FALSE(HitTest(line, 50, 50));
}

TEST(HitTest, path_uses_its_flattened_outline) {
  CPathObject p;
  p.m_x = 100, p.m_y = 100;
  p.SetControlPoints(ToolOutline(TOOL_RECT, 30, 20));
  EXPECT_TRUE(HitTest(p, 100, 100));
  EXPECT_FALSE(HitTest(p, 140, 100));
}

TEST(HitTestList, returns_topmost_first_and_the_later_of_equal_depths_first) {
  CObjectList list;
  auto make = [&](int depth) {
    auto t = std::make_unique<CTextObject>("t");
    t->m_x = 0, t->m_y = 0, t->m_fWidth = 50, t->m_fHeight = 50, t->m_nDepth = depth;
    return InsertByDepth(list, std::move(t));
  };
  CSceneObject* low = make(2);
  CSceneObject* first4 = make(4);
  CSceneObject* second4 = make(4);
  CSceneObject* high = make(104);
  CObjectRefs hits = HitTestList(list, 10, 10);
  EXPECT_EQ(hits, (CObjectRefs{high, second4, first4, low}));
  EXPECT_TRUE(HitTestList(list, 60, 60).empty());
}

TEST(TouchesRect, text_and_image_need_a_corner_strictly_inside) {
  CTextObject t("t");
  t.m_x = 10.9f, t.m_y = 10.9f, t.m_fWidth = 20, t.m_fHeight = 20;  // corners (10,10) and (30,30)
  EXPECT_TRUE(TouchesRect(0, 0, 11, 11, t));
  EXPECT_FALSE(TouchesRect(10, 10, 30, 30, t));  // every corner on the edges
  CImageObject im("p.jpg");
  im.m_x = 50, im.m_y = 50, im.m_nWidth = 10, im.m_nHeight = 10;
  EXPECT_TRUE(TouchesRect(55, 55, 70, 70, im));
  EXPECT_FALSE(TouchesRect(51, 51, 59, 59, im));  // inside the picture, no corner inside
}

TEST(SelectInRect, adds_touching_objects_at_the_head) {
  CObjectList list;
  auto rect = [&](int depth, float x, float y) {
    auto p = std::make_unique<CPathObject>();
    p->m_nDepth = depth, p->m_x = x, p->m_y = y;
    p->SetControlPoints(ToolOutline(TOOL_RECT, 10, 10));
    return InsertByDepth(list, std::move(p));
  };
  CPathObject* a = rect(2, 100, 100);
  CPathObject* b = rect(4, 130, 100);
  rect(6, 400, 400);
  CObjectRefs sel;
  SelectInRect(list, 50, 50, 200, 200, sel);
  EXPECT_EQ(sel, (CObjectRefs{b, a}));
}

}  // namespace
