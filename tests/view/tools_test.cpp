// Each tool's press, drag and release in the work area, on a small frame.
#include <cmath>
#include <fstream>

#include "tests/view/gesture_fixture.h"
#include "view/strokefit.h"

namespace {

using Tools = GestureTest;

// The distance from (x, y) to the outline polygon.
double NearestOutline(const CPathObject& p, double x, double y) {
  double best = 1e9;
  const std::size_t n = p.m_poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const CPoint a = p.m_poly[i], b = p.m_poly[(i + 1) % n];
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    best = std::min(best, std::hypot(a.x + t * dx - x, a.y + t * dy - y));
  }
  return best;
}

TEST_F(Tools, shape_tools_draw_from_the_centre_with_the_swatch_colours) {
  const int tools[] = {TOOL_RECT, TOOL_ELLIPSE, TOOL_OVAL};
  for (int tool : tools) {
    view.m_pFrameList->clear();
    view.m_pSelected = nullptr;
    SetSpan(0, 3, {1});
    UseTool(tool);
    Press({300, 300});
    ASSERT_EQ(CountOf(OT_PATH), 1);
    EXPECT_EQ(First<CPathObject>(OT_PATH)->m_ctrl, ToolOutline(tool, 3, 3)) << "a small shape at once";
    for (At p : Line({300, 300}, {340, 320}, 5)) Move(p);
    Release({340, 320});
    auto* path = First<CPathObject>(OT_PATH);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->m_x, 300);
    EXPECT_EQ(path->m_y, 300);
    EXPECT_EQ(path->m_ctrl, ToolOutline(tool, -40, -20)) << "dragging up or left only mirrors the order";
    EXPECT_EQ(path->m_crLine, RGB(0, 0, 255));
    EXPECT_EQ(path->m_crFill, RGB(255, 255, 0));
    EXPECT_EQ(path->m_nDepth, 2);
    EXPECT_EQ(view.m_pSelected, path);
    EXPECT_EQ(host.window.depthBox->GetPos(), 2);
    EXPECT_EQ(CountOf(OT_POINT_HANDLE), int(path->m_ctrl.size()));
    const CRect b = path->GetBounds();
    EXPECT_NEAR(b.right - b.left, 80, 2);
    if (tool == TOOL_RECT) {
      EXPECT_EQ(b, (CRect{260, 280, 340, 320}));
    }
    // The release brought the frames after the keyframe up to date.
    for (int f : {2, 3}) {
      ASSERT_EQ(Content(f).size(), 1u) << f;
      EXPECT_EQ(static_cast<CPathObject*>(Content(f)[0])->m_ctrl, path->m_ctrl);
    }
    EXPECT_EQ(view.GetCell(0, 1).m_bEmpty, 0);
  }
}

TEST_F(Tools, pencil_samples_every_forty_pixels_and_rounds_the_polygon_off) {
  UseTool(TOOL_PENCIL);
  DragAlong({{300, 300}, {330, 300}, {341, 300}, {400, 300}, {400, 400}, {380, 400}, {300, 400}});
  // Samples: the press, then each point more than 40 pixels from the last one.
  const FPointArray samples = {FPoint(300, 300), FPoint(341, 300), FPoint(400, 300), FPoint(400, 400),
                               FPoint(300, 400)};
  EXPECT_EQ(view.m_strokePoints, samples);
  auto* path = First<CPathObject>(OT_PATH);
  ASSERT_NE(path, nullptr);
  ASSERT_EQ(path->m_ctrl.size(), 15u);
  const FPointArray expected = SmoothStroke(samples);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(path->m_ctrl[i].x + path->m_x, expected[i].x, 1e-3) << i;
    EXPECT_NEAR(path->m_ctrl[i].y + path->m_y, expected[i].y, 1e-3) << i;
  }
  EXPECT_EQ(view.m_pSelected, path);
  EXPECT_EQ(path->m_crFill, RGB(255, 255, 0));
}

TEST_F(Tools, pen_fits_arcs_to_a_dense_stroke_drawing_only_the_new_piece_on_the_window) {
  UseTool(TOOL_PEN);
  Press({350, 300});
  const int memoryBefore = host.window.memoryDCs;
  const std::size_t windowBefore = host.window.windowCalls.size();
  for (int i = 1; i <= 90; ++i) {
    const double t = i * 2 * 3.14159265 / 90;
    Move({300 + int(std::lround(50 * std::cos(t))), 300 + int(std::lround(50 * std::sin(t)))});
  }
  EXPECT_EQ(host.window.memoryDCs, memoryBefore) << "sampling redraws nothing";
  auto lines = std::count_if(host.window.windowCalls.begin() + std::ptrdiff_t(windowBefore),
                             host.window.windowCalls.end(), [](const DrawCall& c) {
                               return c.op == "LineTo" && c.pen == CPen::Solid(1, RGB(0, 255, 0));
                             });
  EXPECT_EQ(std::size_t(lines) + 1, view.m_strokePoints.size());
  EXPECT_GT(view.m_strokePoints.size(), 60u);
  Release({350, 300});
  auto* path = First<CPathObject>(OT_PATH);
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->m_ctrl.size() % 3, 0u);
  EXPECT_LE(path->m_ctrl.size(), 3 * 12u) << "a few arcs, not a segment per sample";
  // The drawn outline follows each cubic through two quadratic halves, which
  // run up to about 4 pixels inside a quarter circle of this size.
  for (const FPoint& s : view.m_strokePoints) EXPECT_LE(NearestOutline(*path, s.x, s.y), 5.5);
}

TEST_F(Tools, a_stroke_that_never_left_its_point_makes_nothing) {
  UseTool(TOOL_PENCIL);
  DragAlong({{300, 300}, {320, 310}, {301, 301}});  // never 40 pixels away: one sample
  Click({300, 300});
  UseTool(TOOL_PEN);
  DragAlong({{300, 300}, {302, 302}, {300, 303}});  // never 3 pixels away
  DragAlong({{300, 300}, {305, 300}});              // two samples make no figure either
  Click({300, 300});
  EXPECT_EQ(CountOf(OT_PATH), 0);
  EXPECT_EQ(view.m_pSelected, nullptr);
}

TEST_F(Tools, select_picks_a_path_shows_its_handles_and_drags_it) {
  CPathObject* p = AddPath(1, 0, 300, 300);
  UseTool(TOOL_SELECT);
  Click({300, 300});
  EXPECT_EQ(view.m_pSelected, p);
  EXPECT_EQ(CountOf(OT_POINT_HANDLE), 12);
  EXPECT_EQ(CountOf(OT_ROTATE_HANDLE), 1);
  DragAlong(Line({305, 303}, {335, 293}, 6));  // beside the pivot handle at the centre
  EXPECT_EQ(p->m_x, 330);
  EXPECT_EQ(p->m_y, 290);
  EXPECT_EQ(p->GetBounds(), (CRect{320, 280, 340, 300}));
  EXPECT_EQ(First<CPivotHandle>(OT_PIVOT_HANDLE)->m_x, 330) << "handles rebuilt at the release";
}

TEST_F(Tools, dragging_a_member_moves_the_whole_multiple_selection_and_another_object_empties_it) {
  CPathObject* a = AddPath(1, 0, 300, 300);
  CPathObject* b = AddPath(1, 0, 400, 300);
  CTextObject* t = AddText(1, 0);
  t->m_x = 500, t->m_y = 300;
  CPathObject* c = AddPath(1, 0, 300, 400);
  view.m_pMultiSel->assign({a, b, t});
  UseTool(TOOL_SELECT);
  DragAlong({{300, 300}, {310, 305}, {320, 310}});
  EXPECT_EQ(b->m_x, 420);
  EXPECT_EQ(b->m_y, 310);
  EXPECT_EQ(t->m_x, 520);
  EXPECT_EQ(c->m_x, 300);
  DragAlong({{300, 400}, {305, 400}});
  EXPECT_TRUE(view.m_pMultiSel->empty());
  EXPECT_EQ(b->m_x, 420);
}

TEST_F(Tools, subselect_puts_a_clicked_path_into_the_multiple_selection_once) {
  CPathObject* a = AddPath(1, 0, 300, 300);
  CPathObject* b = AddPath(1, 0, 400, 300);
  UseTool(TOOL_SUBSELECT);
  Click({300, 300});
  EXPECT_EQ(*view.m_pMultiSel, (CObjectRefs{a}));
  Click({400, 300});  // not a member: the press starts a new multiple selection
  Click({400, 300});
  EXPECT_EQ(*view.m_pMultiSel, (CObjectRefs{b}));
  EXPECT_EQ(view.m_pSelected, b);
  EXPECT_EQ(CountOf(OT_GROUP_HANDLE), 1);
  EXPECT_EQ(CountOf(OT_FRAME_LINE), 4);
  EXPECT_EQ(CountOf(OT_POINT_HANDLE), 0);
}

TEST_F(Tools, either_select_tool_puts_texts_and_pictures_into_the_multiple_selection) {
  CTextObject* t = AddText(1, 0);
  t->m_x = 300, t->m_y = 300;
  UseTool(TOOL_SELECT);
  Click({310, 310});
  EXPECT_EQ(*view.m_pMultiSel, (CObjectRefs{t}));
  // 3 beyond the lines as drawn: "hi" in the 13-pixel font, as the test
  // window measures it, 2 + 2 x 0.6 x 13 across and 1.2 x 13 down.
  EXPECT_EQ(First<CGroupHandle>(OT_GROUP_HANDLE)->m_x, 300 + 17 + 3);
  EXPECT_EQ(First<CGroupHandle>(OT_GROUP_HANDLE)->m_y, 300 + 15 + 3);
}

TEST_F(Tools, rubber_band_selects_what_it_touches) {
  CPathObject* a = AddPath(1, 0, 250, 250);
  CPathObject* b = AddPath(1, 0, 350, 250);
  AddPath(1, 0, 500, 450);
  UseTool(TOOL_SELECT);
  Press({380, 220});
  ASSERT_EQ(CountOf(OT_FRAME_LINE), 4) << "the band starts with zero size";
  Move({300, 250});
  Move({220, 280});
  EXPECT_EQ(view.m_pBandLine[1]->m_nX1, 380);
  EXPECT_EQ(view.m_pBandLine[1]->m_nY1, 280);
  EXPECT_EQ(view.m_pBandLine[1]->m_nX2, 220);
  Release({220, 280});
  EXPECT_EQ(*view.m_pMultiSel, (CObjectRefs{b, a})) << "in reverse frame-list order";
  EXPECT_EQ(CountOf(OT_GROUP_HANDLE), 1);
  EXPECT_EQ(CountOf(OT_FRAME_LINE), 4);

  Drag({{205, 470}, {215, 480}});  // touches nothing
  EXPECT_TRUE(view.m_pMultiSel->empty());
  EXPECT_EQ(AidCount(), 0);
}

TEST_F(Tools, eraser_deletes_the_topmost_path_or_text_passing_over_pictures) {
  const std::string pic = TempPath("eraser.pic");
  WriteFakePicture(pic, 100, 100);
  CPathObject* below = AddPath(1, 0, 300, 300);
  CPathObject* above = AddPath(1, 0, 305, 300);
  auto image = std::make_unique<CImageObject>(pic);
  image->m_x = 250, image->m_y = 250, image->m_nDepth = 50;
  InsertByDepth(List(1), std::move(image));
  view.Redraw();  // the picture gets its drawn size
  UseTool(TOOL_ERASER);
  Click({300, 300});
  const auto left = Content(1);
  EXPECT_EQ(left.size(), 2u);
  EXPECT_EQ(std::count(left.begin(), left.end(), above), 0);
  EXPECT_EQ(std::count(left.begin(), left.end(), below), 1);
  // With a multiple selection every member goes, wherever the press is.
  view.m_pMultiSel->assign({below});
  Click({580, 480});
  ASSERT_EQ(Content(1).size(), 1u);
  EXPECT_EQ(Content(1)[0]->m_type, OT_IMAGE);
  EXPECT_TRUE(view.m_pMultiSel->empty());
}

TEST_F(Tools, bucket_recolours_outlines_and_texts_and_ink_fills) {
  CPathObject* p = AddPath(1, 0, 300, 300);
  CTextObject* t = AddText(1, 0);
  t->m_x = 400, t->m_y = 300, t->m_crLine = RGB(1, 1, 1);
  view.m_crLineColor = RGB(10, 20, 30);
  view.m_crFillColor = RGB(40, 50, 60);
  UseTool(TOOL_BUCKET);
  Click({300, 300});
  Click({410, 310});
  EXPECT_EQ(p->m_crLine, RGB(10, 20, 30));
  EXPECT_EQ(p->m_crFill, RGB(255, 255, 0));
  EXPECT_EQ(t->m_crLine, RGB(10, 20, 30));
  UseTool(TOOL_INK);
  Click({300, 300});
  EXPECT_EQ(p->m_crFill, RGB(40, 50, 60));
  Click({410, 310});
  EXPECT_EQ(view.m_pSelected, t) << "ink selects a text and leaves its colour";
  EXPECT_EQ(t->m_crLine, RGB(10, 20, 30));
  EXPECT_EQ(host.window.depthBox->GetPos(), t->m_nDepth);
}

TEST_F(Tools, gradient_tools_give_the_path_under_the_press_a_gradient_centred_there) {
  CPathObject* p = AddPath(1, 0, 300, 300);
  UseTool(TOOL_SELECT);
  Click({300, 300});
  UseTool(TOOL_RADIAL);
  Click({305, 297});
  EXPECT_EQ(p->m_nStops, 9);
  EXPECT_FALSE(p->m_bLinear);
  EXPECT_EQ(p->m_ptGradient, (CPoint{5, -3}));
  EXPECT_EQ(CountOf(OT_GRADIENT_HANDLE), 1);
  EXPECT_EQ(CountOf(OT_STOP_HANDLE), 8);
  UseTool(TOOL_LINEAR);
  Click({302, 302});
  EXPECT_TRUE(p->m_bLinear);
  EXPECT_EQ(p->m_nStops, 9) << "an existing gradient keeps its stops";
  EXPECT_EQ(p->m_positions[1], 0.8f);
}

TEST_F(Tools, picture_tool_keeps_the_whole_path_the_dialog_chose) {
  const std::string path = TempPath("photo.jpg");
  WriteFakeJpeg(path, 120, 80);
  host.dialogs.files = {path};
  UseTool(TOOL_IMAGE);
  EXPECT_TRUE(host.dialogs.fileRequests.empty()) << "no dialog until the work area is pressed";
  Click({300, 300});
  ASSERT_EQ(host.dialogs.fileRequests.size(), 1u);
  const FileDialogRequest& r = host.dialogs.fileRequests[0];
  EXPECT_FALSE(r.save);
  EXPECT_EQ(r.defaultExt, "jpg");
  EXPECT_EQ(r.filterPattern, "*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG") << "JPEG and PNG pictures";
  auto* image = First<CImageObject>(OT_IMAGE);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->m_strFile, path);
  EXPECT_EQ(image->m_x, 300);
  EXPECT_EQ(image->m_nWidth, 120) << "drawn at once";
  EXPECT_EQ(view.m_pSelected, image);
  Click({500, 300});  // cancelled
  EXPECT_EQ(CountOf(OT_IMAGE), 1);
}

TEST_F(Tools, text_tool_makes_a_text_sized_from_the_dialogs_line_metrics) {
  host.dialogs.textEntries.push_back([](TextEntryData& d) {
    EXPECT_EQ(d.pointSize, 10);
    EXPECT_TRUE(d.text.empty());
    d.text = "ab\r\nabcd";
    d.lineCount = 2;
    d.maxLineLength = 4;
    d.pointSize = 12;
    d.face = "Serif";
    return IDOK;
  });
  view.m_crLineColor = RGB(5, 6, 7);
  UseTool(TOOL_TEXT);
  Click({300, 310});
  auto* t = First<CTextObject>(OT_TEXT);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->m_strText, "ab\r\nabcd");
  EXPECT_EQ(t->m_fWidth, 48);
  EXPECT_FLOAT_EQ(t->m_fHeight, float(24 * 3.6));
  EXPECT_EQ(t->m_fFontSize, 12);
  EXPECT_EQ(t->m_strFont, "Serif");
  EXPECT_EQ(t->m_crLine, RGB(5, 6, 7));
  EXPECT_EQ(t->m_x, 300);
  EXPECT_EQ(t->m_y, 310);
  EXPECT_EQ(view.GetCell(0, 1).m_bEmpty, 0);
  Click({400, 400});  // the dialog cancelled: nothing
  EXPECT_EQ(CountOf(OT_TEXT), 1);
}

TEST_F(Tools, nothing_is_drawn_or_picked_where_the_current_cell_is_no_keyframe) {
  SetSpan(0, 3, {1});
  CPathObject* p = AddPath(1, 0, 300, 300);
  view.UpdateFrames(0, 1);
  view.SelectCell(0, 2);
  for (int tool : {TOOL_RECT, TOOL_SELECT, TOOL_ERASER, TOOL_BUCKET}) {
    UseTool(tool);
    Drag({{300, 300}, {320, 320}});
  }
  EXPECT_EQ(Content(2).size(), 1u);
  EXPECT_EQ(view.m_pSelected, nullptr);
  EXPECT_EQ(AidCount(), 0);
  EXPECT_EQ(p->m_x, 300);
}

TEST_F(Tools, a_release_regenerates_every_layer_keyed_at_the_current_frame) {
  SetSpan(0, 8, {1, 5});
  SetSpan(1, 8, {1});
  SetSpan(2, 8, {1, 5});
  AddPath(5, 0, 250, 250);
  view.SelectCell(2, 5);
  UseTool(TOOL_PENCIL);
  DragAlong({{300, 300}, {400, 300}, {400, 400}});
  for (int f = 6; f <= 8; ++f) {
    std::vector<int> layers;
    for (CSceneObject* o : Content(f)) layers.push_back(o->Layer());
    EXPECT_EQ(layers, (std::vector<int>{0, 2})) << f;
  }
  EXPECT_EQ(view.m_nLayer, 2);
}

}  // namespace
