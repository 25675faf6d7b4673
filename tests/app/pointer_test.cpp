// Drawing and editing with real mouse events on the shown main window.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <cmath>

#include "app/textentrydlg.h"
#include "scene/handles.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"
#include "tests/app/window_gesture_fixture.h"

namespace {

using MouseDrawing = WindowGestures;

TEST_F(MouseDrawing, each_shape_tool_and_each_pencil_draws_a_filled_shape_on_the_canvas) {
  UseTool(TOOL_RECT);
  Drag({260, 260}, {285, 280});
  UseTool(TOOL_ELLIPSE);
  Drag({380, 260}, {410, 285});
  UseTool(TOOL_OVAL);
  Drag({520, 260}, {550, 290});
  UseTool(TOOL_PENCIL);
  Drag({{260, 380}, {310, 380}, {360, 380}, {360, 430}, {360, 470}, {310, 470}, {260, 470}, {260, 420}});
  UseTool(TOOL_PEN);
  std::vector<QPoint> circle;
  for (int i = 0; i <= 72; ++i)
    circle.push_back({int(std::lround(480 + 40 * std::cos(i * 3.14159265 / 36))),
                      int(std::lround(420 + 40 * std::sin(i * 3.14159265 / 36)))});
  Drag(circle);

  const auto shapes = Content(1);
  ASSERT_EQ(shapes.size(), 5u);
  const CRect rect = shapes[0]->GetBounds();
  EXPECT_EQ(rect, (CRect{235, 240, 285, 280}));
  EXPECT_NEAR(shapes[1]->GetBounds().Width(), 60, 2);
  EXPECT_NEAR(shapes[2]->GetBounds().Width(), 60, 2);
  EXPECT_NEAR(shapes[3]->GetBounds().Width(), 100, 4);
  EXPECT_NEAR(shapes[4]->GetBounds().Width(), 80, 6);
  for (std::size_t i = 1; i < shapes.size(); ++i) EXPECT_GT(shapes[i]->m_nDepth, shapes[i - 1]->m_nDepth);

  const QImage shown = Shown();
  const QRgb fill = Colour(view().m_crFillColor);
  for (QPoint centre : {QPoint(260, 260), QPoint(380, 260), QPoint(520, 262), QPoint(310, 425), QPoint(480, 420)})
    EXPECT_EQ(shown.pixel(centre), fill) << centre.x() << "," << centre.y();
  EXPECT_EQ(shown.pixel(250, 330), qRgb(255, 255, 255)) << "canvas between the shapes";
  EXPECT_EQ(shown.pixel(235, 260), Colour(view().m_crLineColor)) << "the rectangle's outline";
}

TEST_F(MouseDrawing, a_shape_is_selected_dragged_and_turned_with_its_rotate_handle) {
  UseTool(TOOL_RECT);
  Drag({300, 300}, {330, 305});  // 60 x 10
  UseTool(TOOL_SELECT);
  Drag({320, 300}, {360, 320});  // clear of the point handles on its edges
  auto* path = static_cast<CPathObject*>(Content(1).at(0));
  EXPECT_EQ(path->m_x, 340);
  EXPECT_EQ(path->m_y, 320);
  QImage shown = Shown();
  EXPECT_EQ(shown.pixel(365, 320), Colour(view().m_crFillColor));
  EXPECT_EQ(shown.pixel(300, 300), qRgb(255, 255, 255)) << "no longer where it was";

  // A quarter turn about the pivot with the rotate handle.
  CRotateHandle* r = nullptr;
  for (const auto& o : *view().m_pFrameList)
    if (o->m_type == OT_ROTATE_HANDLE) r = static_cast<CRotateHandle*>(o.get());
  ASSERT_NE(r, nullptr);
  const double d = std::hypot(r->m_x - 340.1, r->m_y - 320.1), start = std::atan2(r->m_y - 320.1, r->m_x - 340.1);
  std::vector<QPoint> arc;
  for (int i = 0; i <= 12; ++i)
    arc.push_back({int(std::lround(340.1 + d * std::cos(start + i * 3.14159265 / 24))),
                   int(std::lround(320.1 + d * std::sin(start + i * 3.14159265 / 24)))});
  Drag(arc);
  EXPECT_NEAR(path->m_fAngle, 3.14159265 / 2, 0.06);
  EXPECT_NEAR(path->m_fScale, 1, 0.05);
  shown = Shown();
  EXPECT_EQ(shown.pixel(340, 345), Colour(view().m_crFillColor)) << "now standing upright";
  EXPECT_EQ(shown.pixel(365, 320), qRgb(255, 255, 255));
}

TEST_F(MouseDrawing, a_rubber_band_selects_two_shapes_and_frames_them) {
  UseTool(TOOL_RECT);
  Drag({260, 260}, {270, 270});
  Drag({330, 260}, {340, 270});
  Drag({500, 420}, {510, 430});
  UseTool(TOOL_SELECT);
  Drag({230, 230}, {360, 290});
  const auto shapes = Content(1);
  ASSERT_EQ(view().m_pMultiSel->size(), 2u);
  EXPECT_EQ(*view().m_pMultiSel, (CObjectRefs{shapes[1], shapes[0]}));
  // The group frame runs round both, in cyan.
  const QImage shown = Shown();
  EXPECT_EQ(shown.pixel(300, 250), qRgb(0, 255, 255));
  EXPECT_EQ(shown.pixel(250, 262), qRgb(0, 255, 255));
}

TEST_F(MouseDrawing, the_pointer_is_held_for_the_whole_gesture_and_a_release_outside_completes_it) {
  UseTool(TOOL_RECT);
  Press({300, 300});
  EXPECT_EQ(QWidget::mouseGrabber(), &View());
  Move({200, 1000});
  Release({-100, 1200});  // outside the window; Qt moves the pointer there first
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  ASSERT_EQ(Content(1).size(), 1u);
  EXPECT_EQ(Content(1)[0]->GetBounds().Width(), 800);
  EXPECT_EQ(Content(1)[0]->GetBounds().Height(), 1800);
}

TEST_F(MouseDrawing, the_text_tool_opens_the_text_dialog_and_the_press_ends_the_gesture) {
  // Frame 2 follows the keyframe: the new text must show there at once.
  view().GetCell(0, 2) = FrameCell{1, 0, 1, 0, 1};
  view().GetCell(0, 1).m_bSpanEnd = 0;
  dialogs().textEntries.push_back(RunTextEntryDialog);
  UseTool(TOOL_TEXT);
  bool typed = false;
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<CTextEntryDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "the dialog gets the pointer";
    QTest::keyClicks(dlg->Edit(), "Hello");
    QTest::keyClick(dlg->Edit(), Qt::Key_Return);
    QTest::keyClicks(dlg->Edit(), "World!");
    typed = true;
    QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
  });
  Press({300, 300});  // the dialog takes the button's release
  EXPECT_TRUE(typed);
  ASSERT_EQ(Content(1).size(), 1u);
  auto* text = static_cast<CTextObject*>(Content(1)[0]);
  EXPECT_EQ(text->m_strText, "Hello\r\nWorld!");
  EXPECT_EQ(text->m_fWidth, 60);
  EXPECT_FLOAT_EQ(text->m_fHeight, float(20 * 3.6));
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_EQ(Content(2).size(), 1u) << "the gesture ended as a release would";
  Release({300, 300});
  EXPECT_EQ(Content(1).size(), 1u);
}

TEST_F(MouseDrawing, shift_click_groups_delete_and_backspace_erase_as_one_step_and_escape_drops_the_selection) {
  UseTool(TOOL_RECT);
  Drag({300, 300}, {320, 320});
  Drag({400, 300}, {420, 320});
  Drag({500, 300}, {520, 320});
  UseTool(TOOL_SELECT);
  Click({300, 300});
  Click({400, 300}, Qt::ShiftModifier);
  const auto shapes = Content(1);
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(*view().m_pMultiSel, (CObjectRefs{shapes[0], shapes[1]}));
  Key(Qt::Key_Delete);
  EXPECT_EQ(Content(1), (std::vector<CSceneObject*>{shapes[2]}));
  EXPECT_EQ(frame().Action(ID_EDIT_UNDO)->text(), "&Undo Delete\tCtrl+Z");
  Key(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(Content(1).size(), 3u) << "one step brings both back";

  Click({500, 300});
  Key(Qt::Key_Escape);
  EXPECT_EQ(view().m_pSelected, nullptr);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Content(1).size(), 3u) << "nothing selected, nothing erased";
  Click({500, 300});
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Content(1).size(), 2u);

  // In the depth box Backspace edits the box.
  Click({300, 300});
  QSpinBox* box = View().findChild<QSpinBox*>();
  box->setFocus();
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Content(1).size(), 2u);
}

TEST_F(MouseDrawing, a_text_is_hit_by_its_drawn_lines_not_by_the_taller_box_of_its_movie_field) {
  // A 20-point text on a 60-pixel banner, over a shape: the movie's field
  // is 1 x 20 x 3.6 = 72 pixels tall, taller than the banner.
  view().m_nMovieWidth = 468, view().m_nMovieHeight = 60;
  UseTool(TOOL_RECT);
  Drag({330, 250}, {350, 256});
  auto text = std::make_unique<CTextObject>("SALE");
  text->m_x = 300, text->m_y = 205, text->m_fFontSize = 20, text->m_fWidth = 80, text->m_fHeight = 72;
  text->m_strFont = "DejaVu Sans", text->m_nDepth = 10;
  CTextObject* t = static_cast<CTextObject*>(InsertByDepth(view().m_frameLists[1], std::move(text)));
  view().Redraw();
  const CRect lines = t->LinesBox();
  EXPECT_LT(lines.bottom, 240) << "about a line of the 27-pixel font";
  EXPECT_GT(lines.bottom, 225);
  EXPECT_GT(lines.right, 330);

  UseTool(TOOL_SELECT);
  Click({340, 253});  // under the field's box, below the lines
  ASSERT_EQ(view().m_pSelected, Content(1)[0]) << "the shape is not hidden by the text";
  Click({310, 215});
  EXPECT_EQ(*view().m_pMultiSel, (CObjectRefs{t}));
  Drag({250, 245}, {450, 259});  // a band round the shape, across the field's foot
  EXPECT_EQ(*view().m_pMultiSel, (CObjectRefs{Content(1)[0]}));
  EXPECT_EQ(t->m_fHeight, 72.0f) << "the movie keeps its field";
}

using DepthBoxWidget = WindowGestures;

QSpinBox* DepthBox(ViewWidget& w) { return w.findChild<QSpinBox*>(); }
QLineEdit* Edit(QSpinBox* box) { return box->findChild<QLineEdit*>(); }

TEST_F(DepthBoxWidget, shows_and_keeps_depths_past_99_set_by_the_editor_or_the_arrows) {
  UseTool(TOOL_RECT);
  Drag({300, 300}, {320, 320});
  QSpinBox* box = DepthBox(View());
  ASSERT_NE(box, nullptr);
  view().SetDepthBox(150);
  EXPECT_EQ(Edit(box)->text(), "150");
  EXPECT_EQ(box->value(), 150);
  EXPECT_EQ(Content(1)[0]->m_nDepth, 150);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Up);
  EXPECT_EQ(Edit(box)->text(), "151");
  EXPECT_EQ(Content(1)[0]->m_nDepth, 151);
  box->stepBy(248);
  EXPECT_EQ(Edit(box)->text(), "399");
  // Typing is limited to two characters.
  Edit(box)->selectAll();
  QTest::keyClicks(box, "123");
  EXPECT_EQ(Edit(box)->text(), "12");
  EXPECT_EQ(Content(1)[0]->m_nDepth, 12);
}

TEST_F(DepthBoxWidget, a_press_in_the_view_takes_the_keyboard_back_for_the_editors_shortcuts) {
  UseTool(TOOL_RECT);
  Drag({300, 300}, {320, 320});
  QSpinBox* box = DepthBox(View());
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Up);
  ASSERT_TRUE(box->hasFocus());
  Click({500, 450});
  EXPECT_EQ(QApplication::focusWidget(), &View());
  f->commands.clear();
  QTest::keyClick(&frame(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(f->commands, (std::vector<int>{ID_EDIT_CUT}));
}

TEST_F(DepthBoxWidget, undo_redo_and_the_clipboard_keys_act_on_the_drawing_while_the_box_has_the_keyboard) {
  UseTool(TOOL_RECT);
  Drag({300, 300}, {320, 320});
  QSpinBox* box = DepthBox(View());
  frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Up);  // a depth step, 2 to 3
  ASSERT_EQ(Content(1)[0]->m_nDepth, 3);
  const struct {
    QKeyCombination key;
    int id;
  } keys[] = {
      {Qt::ControlModifier | Qt::Key_Z, ID_EDIT_UNDO},
      {Qt::ControlModifier | Qt::Key_Y, ID_EDIT_REDO},
      {Qt::ControlModifier | Qt::Key_Z, ID_EDIT_UNDO},
      {Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z, ID_EDIT_REDO},
      {Qt::ControlModifier | Qt::Key_X, ID_EDIT_CUT},
      {Qt::ControlModifier | Qt::Key_C, ID_EDIT_COPY},
      {Qt::ControlModifier | Qt::Key_V, ID_EDIT_PASTE},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(QKeySequence(k.key).toString().toStdString());
    f->commands.clear();
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClick(box, k.key.key(), k.key.keyboardModifiers());
    EXPECT_EQ(f->commands, (std::vector<int>{k.id}));
    if (k.id == ID_EDIT_UNDO) {
      EXPECT_EQ(Content(1)[0]->m_nDepth, 2) << "the drawing's step was undone";
      EXPECT_TRUE(frame().Action(ID_EDIT_REDO)->isEnabled()) << "and can be redone";
    }
  }
  // With nothing to redo the key does nothing, in the box as anywhere.
  const QString text = Edit(box)->text();
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Edit(box)->text(), text);
}

TEST_F(DepthBoxWidget, f6_and_shift_f6_move_the_keyboard_between_the_canvas_and_the_depth_box) {
  QSpinBox* box = DepthBox(View());
  ASSERT_NE(box, nullptr);
  frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
  View().setFocus();
  QTest::keyClick(&frame(), Qt::Key_F6);
  EXPECT_TRUE(box->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
  EXPECT_EQ(QApplication::focusWidget(), &View());
  QTest::keyClick(&frame(), Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_TRUE(box->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), &View());
}

TEST_F(DepthBoxWidget, a_move_to_a_layer_without_a_keyframe_here_is_refused_in_the_status_bar) {
  Click(CellAt(0, 3));
  Run(ID_INSERT_KEYFRAME);  // the span grows to frame 3,
  Run(ID_INSERT_KEYFRAME);  // which becomes a keyframe; layer 1 has no frame 3
  UseTool(TOOL_RECT);
  Drag({300, 300}, {320, 320});
  ASSERT_EQ(Content(3).size(), 1u);
  QSpinBox* box = DepthBox(View());
  box->setValue(150);
  EXPECT_EQ(box->value(), 2);
  EXPECT_EQ(Content(3)[0]->m_nDepth, 2);
  ASSERT_FALSE(f->dialogs.statuses.empty());
  EXPECT_NE(f->dialogs.statuses.back().find("no keyframe at frame 3"), std::string::npos) << f->dialogs.statuses.back();
}

}  // namespace
