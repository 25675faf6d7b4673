// Faults the editing gestures must not have: handles that outlive the object
// they edit, depth changes that lose objects, values from the pointer beyond
// the range the editor keeps to, pictures the export would refuse.
#include <sys/stat.h>

#include <cmath>
#include <fstream>

#include "scene/limits.h"
#include "tests/view/gesture_fixture.h"

namespace {

using Hardening = GestureTest;

// Every aid in the current frame list refers only to objects of that list.
void ExpectAidsPointIntoTheFrame(CZoltView& view) {
  auto inList = [&](const void* p) {
    return p == nullptr || std::any_of(view.m_pFrameList->begin(), view.m_pFrameList->end(),
                                       [&](const auto& o) { return o.get() == p; });
  };
  for (const auto& o : *view.m_pFrameList) {
    if (!IsHandleType(o->m_type)) continue;
    EXPECT_TRUE(inList(OwnerOf(*o))) << o->m_type;
  }
}

class HandleOwner : public Hardening {
 protected:
  CPathObject* path = nullptr;
  // A path with a gradient selected in frame 1 of layer 0, its handles shown.
  void SetUp() override {
    Hardening::SetUp();
    path = AddPath(1, 0, 300, 300);
    UseTool(TOOL_SELECT);
    Click({305, 303});
    UseTool(TOOL_RADIAL);
    Click({305, 303});
    ASSERT_EQ(view.m_pSelected, path);
    ASSERT_EQ(CountOf(OT_GRADIENT_HANDLE), 1);
  }
};

TEST_F(HandleOwner, deleting_the_path_in_any_way_takes_its_handles_with_it) {
  view.ClearLayerFrame(0, 1);
  EXPECT_EQ(AidCount(), 0);
  EXPECT_EQ(view.m_pSelected, nullptr);
}

TEST_F(HandleOwner, clear_keyframe_deletes_the_path_and_its_handles) {
  EXPECT_TRUE(view.OnCommand(ID_CLEAR_KEYFRAME));
  EXPECT_EQ(AidCount(), 0);
  EXPECT_TRUE(Content(1).empty());
}

TEST_F(HandleOwner, pasting_an_empty_frame_over_the_path_takes_its_handles_with_it) {
  UseTool(TOOL_SELECT);
  Click({150, 25});  // layer 1, frame 7: copy that empty cell
  view.OnCommand(ID_FRAME_COPY);
  Click({100, 25});  // back to frame 1
  Click({305, 303});
  ASSERT_EQ(view.m_nLayer, 0);
  ASSERT_GT(AidCount(), 0);
  view.OnCommand(ID_FRAME_PASTE);
  EXPECT_TRUE(Content(1).empty());
  EXPECT_EQ(AidCount(), 0);
}

TEST_F(Hardening, regenerating_a_copy_that_owns_handles_takes_them_away) {
  SetSpan(0, 3, {1});
  SetSpan(1, 3, {1, 2});
  AddPath(1, 0, 300, 300);
  view.UpdateFrames(0, 1);
  view.SelectCell(1, 2);
  // The copy of layer 0's path in frame 2, selected with its handles shown.
  view.m_pSelected = Content(2)[0];
  view.RebuildHandles();
  ASSERT_GT(CountOf(OT_POINT_HANDLE), 0);
  view.UpdateFrames(0, 1);  // the copy is made anew
  ExpectAidsPointIntoTheFrame(view);
  EXPECT_EQ(AidCount(), 0);
  view.RemoveHandles();
  view.OnCommand(ID_MOTION_TWEEN);
}

TEST_F(Hardening, handles_of_objects_at_the_end_of_the_int_range_are_placed_without_overflow) {
  // Out of reach of any input (every input is clamped), but a model may hold it.
  CTextObject* text = AddText(1, 0);
  text->m_x = text->m_y = 3e9f;
  text->m_fWidth = text->m_fHeight = 40;
  CPathObject* path = AddPath(1, 0, 300, 300);
  path->m_x = path->m_y = -3e9f;
  path->RebuildOutline();
  view.m_pMultiSel->push_back(text);
  view.m_pMultiSel->push_back(path);
  view.RebuildHandles();
  ASSERT_EQ(CountOf(OT_GROUP_HANDLE), 1);
  for (const auto& o : List(1))
    if (o->m_type == OT_GROUP_HANDLE) {
      EXPECT_GT(o->m_x, 2.1e9f);
      EXPECT_GT(o->m_y, 2.1e9f);
    }
  view.m_pMultiSel->clear();
  path->m_x = path->m_y = 3e9f;
  path->RebuildOutline();
  view.m_pSelected = path;
  view.RebuildHandles();
  ASSERT_EQ(CountOf(OT_ROTATE_HANDLE), 1);
  for (const auto& o : List(1))
    if (o->m_type == OT_ROTATE_HANDLE) { EXPECT_GT(o->m_x, 2.1e9f); }
  view.Redraw();
}

TEST_F(Hardening, erasing_a_member_of_a_framed_group_takes_the_frame_away) {
  CPathObject* a = AddPath(1, 0, 300, 300);
  AddPath(1, 0, 400, 300);
  view.m_pMultiSel->push_back(a);
  view.RebuildHandles();
  view.DeleteObject(List(1), a);
  EXPECT_EQ(AidCount(), 0);
  EXPECT_TRUE(view.m_pMultiSel->empty());
}

TEST_F(Hardening, a_depth_on_a_layer_without_a_keyframe_here_is_refused_and_loses_nothing) {
  SetSpan(0, 5, {1, 3});
  SetSpan(1, 1, {1});
  view.SelectCell(0, 3);
  CPathObject* p = AddPath(3, 0, 300, 300);
  UseTool(TOOL_SELECT);
  Click({305, 303});
  ASSERT_EQ(view.m_pSelected, p);
  host.window.depthBox->SetPos(150);
  EXPECT_EQ(p->m_nDepth, 2);
  EXPECT_EQ(host.window.depthBox->GetPos(), 2) << "the box shows the depth kept";
  ASSERT_EQ(host.dialogs.statuses.size(), 1u);
  EXPECT_NE(host.dialogs.statuses[0].find("no keyframe at frame 3"), std::string::npos) << host.dialogs.statuses[0];
  // Regenerating layer 1 leaves the path where it is.
  Click({100, 25});
  view.OnCommand(ID_MOTION_TWEEN);
  ASSERT_EQ(Content(3).size(), 1u);
  EXPECT_EQ(Content(3)[0], p);
}

TEST_F(Hardening, a_depth_change_restacks_the_frames_that_follow_the_keyframe) {
  SetSpan(0, 4, {1});
  SetSpan(1, 4, {1});
  CPathObject* p = AddPath(1, 0, 300, 300);
  AddPath(1, 0, 500, 300);
  view.UpdateFrames(0, 1);
  UseTool(TOOL_SELECT);
  Click({305, 303});
  host.window.depthBox->SetPos(6);
  for (int f = 2; f <= 4; ++f) {
    std::vector<int> depths;
    for (CSceneObject* o : Content(f)) depths.push_back(o->m_nDepth);
    EXPECT_EQ(depths, (std::vector<int>{4, 6})) << f;
    EXPECT_EQ(Content(f)[1]->m_x, 300) << "the moved path is on top";
  }
  host.window.depthBox->SetPos(130);  // onto layer 1, keyed here
  EXPECT_EQ(p->m_nDepth, 130);
  for (int f = 2; f <= 4; ++f) {
    std::vector<int> depths;
    for (CSceneObject* o : Content(f)) depths.push_back(o->m_nDepth);
    EXPECT_EQ(depths, (std::vector<int>{4, 130})) << f;
  }
  EXPECT_EQ(view.GetCell(1, 1).m_bEmpty, 0);
  EXPECT_TRUE(host.dialogs.statuses.empty());
}

void ExpectSane(const CSceneObject& o) {
  EXPECT_TRUE(std::isfinite(o.m_fAngle));
  EXPECT_TRUE(limits::IsValidScale(o.m_fScale)) << o.m_fScale;
  EXPECT_TRUE(limits::IsFiniteCoordinate(o.m_x) && limits::IsFiniteCoordinate(o.m_y)) << o.m_x << "," << o.m_y;
  if (o.m_type != OT_PATH) return;
  for (const FPoint& q : static_cast<const CPathObject&>(o).m_ctrl)
    EXPECT_TRUE(limits::IsFiniteCoordinate(q.x) && limits::IsFiniteCoordinate(q.y)) << q.x << "," << q.y;
}

TEST_F(Hardening, turning_through_the_pivot_itself_skips_that_step_and_stores_no_nan) {
  // The pivot (position + 0.1) falls on a whole pixel the pointer can reach.
  CPathObject* p = AddPath(1, 0, 299.9f, 299.9f);
  UseTool(TOOL_SELECT);
  Click({306, 303});
  ASSERT_EQ(view.m_pSelected, p);
  auto* r = First<CRotateHandle>(OT_ROTATE_HANDLE);  // pressed beside the corner's point handle
  DragAlong({{int(r->m_x) + 2, int(r->m_y) + 2}, {300, 300}, {300, 300}, {340, 300}, {300, 340}});
  ExpectSane(*p);
  EXPECT_NE(p->m_fAngle, 0.0f) << "the steps away from the pivot turned it";
  for (const CPoint& q : p->m_poly) EXPECT_LT(std::abs(q.x), 100000);
}

TEST_F(Hardening, scale_stays_within_its_range_however_far_the_rotate_handle_goes) {
  CPathObject* p = AddPath(1, 0, 300, 300);
  UseTool(TOOL_SELECT);
  Click({305, 303});
  auto* r = First<CRotateHandle>(OT_ROTATE_HANDLE);
  DragAlong({{int(r->m_x), int(r->m_y)}, {301, 301}, {300, 300}});  // onto the pivot
  ExpectSane(*p);
  EXPECT_EQ(p->m_fScale, limits::kMinScale);
  r = First<CRotateHandle>(OT_ROTATE_HANDLE);  // beside the pivot handle of a path now one point
  DragAlong({{int(r->m_x) + 2, int(r->m_y) + 2}, {3000000, 3000000}});
  ExpectSane(*p);
  EXPECT_EQ(p->m_fScale, limits::kMaxScale);
}

TEST_F(Hardening, pointer_values_far_outside_keep_positions_and_control_points_in_range) {
  CPathObject* p = AddPath(1, 0, 300, 300);
  UseTool(TOOL_SELECT);
  Drag({{305, 303}, {2000000000, -2000000000}});
  ExpectSane(*p);
  EXPECT_EQ(p->m_x, limits::kMaxCoordinate);
  // A point handle of a path at the smallest scale, dragged far.
  p->m_x = 300, p->m_y = 300, p->m_fScale = limits::kMinScale;
  p->UpdateTransform();
  p->RebuildOutline();
  Click({300, 300});
  view.m_pSelected = p;
  view.RebuildHandles();
  auto* h = First<CPointHandle>(OT_POINT_HANDLE);
  Drag({{int(h->m_x), int(h->m_y)}, {int(h->m_x) + 50000, int(h->m_y)}});
  ExpectSane(*p);
  // A pencil stroke out to far away.
  UseTool(TOOL_PENCIL);
  Drag({{300, 300}, {2000000000, 300}, {300, -2000000000}});
  ASSERT_EQ(CountOf(OT_PATH), 2);
  // A shape sized from far away.
  UseTool(TOOL_OVAL);
  Drag({{300, 300}, {-2000000000, 2000000000}});
  ExpectSane(*First<CPathObject>(OT_PATH));
  for (CSceneObject* o : Content(1)) ExpectSane(*o);
}

TEST_F(Hardening, a_group_shrunk_to_nothing_keeps_every_member_in_range) {
  CPathObject* p = AddPath(1, 0, 300, 300);
  CTextObject* t = AddText(1, 0);
  t->m_x = 320, t->m_y = 320;
  view.m_pMultiSel->assign({p, t});
  view.RebuildHandles();
  UseTool(TOOL_SELECT);
  auto* g = First<CGroupHandle>(OT_GROUP_HANDLE);
  DragAlong({{int(g->m_x), int(g->m_y)}, {291, 291}, {290, 290}, {291, 291}});
  ExpectSane(*p);
  EXPECT_GE(t->m_fFontSize, 1.0f);
  EXPECT_TRUE(std::isfinite(t->m_fWidth));
  EXPECT_GT(p->m_fScale, 0.0f);
}

TEST_F(Hardening, a_picture_the_export_would_refuse_is_refused_when_placed_naming_the_file) {
  const std::string png = TempPath("renamed.jpg");
  {
    std::ofstream f(png, std::ios::binary);
    f << "\x89PNG\r\n\x1a\n" << std::string(64, '\0');
  }
  const std::string progressive = TempPath("progressive.jpg");
  {
    std::ofstream f(progressive, std::ios::binary);
    const unsigned char b[] = {0xFF, 0xD8, 0xFF, 0xC2, 0x00, 0x0B, 0x08, 0x00, 0x10, 0x00, 0x10, 0x01, 0x01, 0x11, 0x00,
                               0xFF, 0xD9};
    f.write(reinterpret_cast<const char*>(b), sizeof b);
  }
  const std::string folder = TempPath("a-folder.jpg");
  std::filesystem::create_directories(folder);
  const std::string fifo = TempPath("pipe.jpg");
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  UseTool(TOOL_IMAGE);
  for (const std::string& path : {png, progressive, folder, fifo, std::string("/dev/zero"), TempPath("missing.jpg")}) {
    host.dialogs.messages.clear();
    host.dialogs.files = {path};
    Click({300, 300});
    EXPECT_EQ(CountOf(OT_IMAGE), 0) << path;
    ASSERT_EQ(host.dialogs.messages.size(), 1u) << path;
    EXPECT_NE(host.dialogs.messages[0].first.find(path), std::string::npos) << host.dialogs.messages[0].first;
  }
  EXPECT_NE(host.dialogs.messages.size(), 0u);
  std::filesystem::remove(fifo);
}

}  // namespace
