// Undo and redo in the shown main window, with real mouse events and keys:
// the drawing, the Edit menu's labels and states, the tool bar, the title's
// mark and the recovery copy follow the history; New and Open start it
// afresh, a failed open and a save leave it as it was.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include "document/fatfile.h"
#include "tests/app/window_gesture_fixture.h"

namespace {

class UndoWindow : public WindowGestures {
 protected:
  void SetUp() override {
    WindowGestures::SetUp();
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier) { QTest::keyClick(&frame(), key, mods); }
  QString Label(int id) { return frame().Action(id)->text(); }
  bool Enabled(int id) { return frame().Action(id)->isEnabled(); }
  bool ButtonEnabled(int id) {
    auto* button = qobject_cast<QToolButton*>(frame().ToolBar()->widgetForAction(frame().Action(id)));
    return button && button->isEnabled();
  }
  void DrawRectangle(QPoint at) {
    UseTool(TOOL_RECT);
    Drag(at, at + QPoint(30, 20));
  }
  void DrawOval(QPoint at) {
    UseTool(TOOL_OVAL);
    Drag(at, at + QPoint(25, 25));
  }
  QStringList Copies() const { return QDir(recovery.path()).entryList({"*.fat"}, QDir::Files); }
};

TEST_F(UndoWindow, ctrl_z_takes_back_the_second_shape_and_ctrl_y_brings_it_back_as_the_menu_and_title_follow) {
  EXPECT_EQ(Label(ID_EDIT_UNDO), "&Undo\tCtrl+Z");
  EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
  EXPECT_FALSE(ButtonEnabled(ID_EDIT_UNDO));
  DrawRectangle({300, 300});
  DrawOval({450, 400});
  ASSERT_EQ(Content(1).size(), 2u);
  const QRgb fill = Colour(view().m_crFillColor), canvas = qRgb(255, 255, 255);
  const QPoint inOval(455, 410);  // clear of its handles
  EXPECT_EQ(Shown().pixel(inOval), fill);
  EXPECT_EQ(Label(ID_EDIT_UNDO), "&Undo Draw Oval\tCtrl+Z");
  EXPECT_TRUE(Enabled(ID_EDIT_UNDO));
  EXPECT_TRUE(ButtonEnabled(ID_EDIT_UNDO));
  EXPECT_EQ(frame().Action(ID_EDIT_UNDO)->toolTip(), "Undo Draw Oval");
  EXPECT_EQ(Label(ID_EDIT_REDO), "&Redo\tCtrl+Y");
  EXPECT_FALSE(Enabled(ID_EDIT_REDO));
  EXPECT_TRUE(frame().isWindowModified());

  Key(Qt::Key_Z);
  ASSERT_EQ(Content(1).size(), 1u);
  EXPECT_EQ(Content(1)[0]->GetBounds(), (CRect{270, 280, 330, 320}));  // the rectangle stays
  EXPECT_EQ(Shown().pixel(inOval), canvas);
  EXPECT_EQ(Shown().pixel(300, 300), fill);
  EXPECT_EQ(Label(ID_EDIT_UNDO), "&Undo Draw Rectangle\tCtrl+Z");
  EXPECT_EQ(Label(ID_EDIT_REDO), "&Redo Draw Oval\tCtrl+Y");
  EXPECT_TRUE(Enabled(ID_EDIT_REDO));
  EXPECT_TRUE(ButtonEnabled(ID_EDIT_REDO));
  EXPECT_TRUE(frame().isWindowModified());

  Key(Qt::Key_Y);
  ASSERT_EQ(Content(1).size(), 2u);
  EXPECT_EQ(Shown().pixel(inOval), fill);
  EXPECT_EQ(Label(ID_EDIT_UNDO), "&Undo Draw Oval\tCtrl+Z");
  EXPECT_FALSE(Enabled(ID_EDIT_REDO));

  // Back to the drawing the editor started with: nothing left to save.
  Key(Qt::Key_Z);
  Key(Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_TRUE(Content(1).empty());
  EXPECT_FALSE(frame().isWindowModified());
  EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
  EXPECT_EQ(Label(ID_EDIT_UNDO), "&Undo\tCtrl+Z");
  EXPECT_EQ(Label(ID_EDIT_REDO), "&Redo Draw Rectangle\tCtrl+Y");
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Content(1).size(), 1u);
  EXPECT_TRUE(frame().isWindowModified());

  // A new action drops what was undone.
  DrawOval({500, 450});
  EXPECT_EQ(Label(ID_EDIT_UNDO), "&Undo Draw Oval\tCtrl+Z");
  EXPECT_FALSE(Enabled(ID_EDIT_REDO));
  frame().Action(ID_EDIT_UNDO)->trigger();  // the menu item does what the key does
  EXPECT_EQ(Content(1).size(), 1u);
}

TEST_F(UndoWindow, keys_pressed_during_a_drag_leave_the_drag_whole) {
  DrawRectangle({300, 300});
  UseTool(TOOL_SELECT);
  Press({310, 305});
  Move({340, 325});
  Key(Qt::Key_Z);
  Move({360, 345});
  Release({360, 345});
  ASSERT_EQ(Content(1).size(), 1u);
  EXPECT_EQ(Content(1)[0]->m_x, 350) << "the rectangle followed the whole drag";
  EXPECT_EQ(Label(ID_EDIT_UNDO), "&Undo Move\tCtrl+Z");
  Key(Qt::Key_Z);
  EXPECT_EQ(Content(1)[0]->m_x, 300) << "one step for the whole drag";
}

TEST_F(UndoWindow, saving_in_the_middle_of_a_drag_saves_the_drawing_before_it_and_keeps_the_mark) {
  DrawRectangle({300, 300});
  dialogs().files.push_back(InDir("drag.fat").toStdString());
  Key(Qt::Key_S);
  ASSERT_FALSE(frame().isWindowModified());
  UseTool(TOOL_SELECT);
  Press({310, 305});
  Move({340, 325});
  Key(Qt::Key_S);  // the drawing's own file: no question
  EXPECT_TRUE(frame().isWindowModified()) << "the half-done drag is not in the file";
  auto saved = LoadFatFile(InDir("drag.fat").toStdString());
  ASSERT_TRUE(saved.ok()) << saved.error();
  EXPECT_EQ(saved->drawing.keyframes.at(CellKey{0, 1}).front()->m_x, 300);
  Move({360, 345});
  Release({360, 345});
  EXPECT_EQ(Content(1)[0]->m_x, 350);
  EXPECT_TRUE(frame().isWindowModified());
  // Undone, the drawing is the saved one again: the mark goes.
  Key(Qt::Key_Z);
  EXPECT_EQ(Content(1)[0]->m_x, 300);
  EXPECT_FALSE(frame().isWindowModified());
  Key(Qt::Key_Y);
  EXPECT_TRUE(frame().isWindowModified());
  Key(Qt::Key_S);
  EXPECT_FALSE(frame().isWindowModified());
  EXPECT_EQ(LoadFatFile(InDir("drag.fat").toStdString())->drawing.keyframes.at(CellKey{0, 1}).front()->m_x, 350);
}

TEST_F(UndoWindow, a_run_of_depths_typed_or_stepped_for_one_shape_is_one_step) {
  DrawRectangle({300, 300});
  DrawOval({450, 400});  // selected, at depth 4
  CSceneObject* oval = view().m_pSelected;
  ASSERT_NE(oval, nullptr);
  const int start = oval->m_nDepth;
  auto* box = View().findChild<QSpinBox*>();
  ASSERT_NE(box, nullptr);
  auto* edit = box->findChild<QLineEdit*>();
  box->setFocus();
  edit->selectAll();
  QTest::keyClicks(box, "15");  // depth 1, then 15
  QTest::keyClick(box, Qt::Key_Up);
  QTest::keyClick(box, Qt::Key_Up);
  ASSERT_EQ(oval->m_nDepth, 17);
  EXPECT_EQ(Label(ID_EDIT_UNDO), "&Undo Change Depth\tCtrl+Z");
  frame().OnCommand(ID_EDIT_UNDO);
  ASSERT_EQ(Content(1).size(), 2u);
  EXPECT_EQ(Content(1)[1]->m_nDepth, start) << "the whole run taken back at once";
  EXPECT_EQ(Label(ID_EDIT_UNDO), "&Undo Draw Oval\tCtrl+Z");
  frame().OnCommand(ID_EDIT_REDO);
  EXPECT_EQ(Content(1)[1]->m_nDepth, 17);

  // Another shape's depth is a step of its own, and so is the oval's after it.
  UseTool(TOOL_SELECT);
  Click({300, 300});
  ASSERT_NE(view().m_pSelected, nullptr);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Up);
  Click({450, 400});
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Up);
  frame().OnCommand(ID_EDIT_UNDO);
  frame().OnCommand(ID_EDIT_UNDO);
  EXPECT_EQ(Label(ID_EDIT_UNDO), "&Undo Change Depth\tCtrl+Z") << "the first run is still there";
}

TEST_F(UndoWindow, a_run_of_opacities_typed_in_the_box_under_the_depth_box_is_one_step_and_a_depth_after_it_another) {
  DrawRectangle({300, 300});
  CSceneObject* shape = view().m_pSelected;
  ASSERT_NE(shape, nullptr);
  const auto boxes = View().findChildren<QSpinBox*>();
  ASSERT_EQ(boxes.size(), 2u);
  QSpinBox* depth = boxes[0]->geometry().top() < boxes[1]->geometry().top() ? boxes[0] : boxes[1];
  QSpinBox* opacity = depth == boxes[0] ? boxes[1] : boxes[0];
  EXPECT_EQ(opacity->value(), 100);
  EXPECT_EQ(opacity->geometry().top(), depth->geometry().bottom() + 5) << "just under the depth box";
  opacity->setFocus();
  opacity->findChild<QLineEdit*>()->selectAll();
  QTest::keyClicks(opacity, "35");  // 3, then 35
  QTest::keyClick(opacity, Qt::Key_Down);
  ASSERT_FLOAT_EQ(shape->m_fOpacity, 34);
  EXPECT_EQ(Label(ID_EDIT_UNDO), "&Undo Change Opacity\tCtrl+Z");
  depth->setFocus();
  QTest::keyClick(depth, Qt::Key_Up);
  EXPECT_EQ(Label(ID_EDIT_UNDO), "&Undo Change Depth\tCtrl+Z");
  frame().OnCommand(ID_EDIT_UNDO);
  frame().OnCommand(ID_EDIT_UNDO);
  ASSERT_EQ(Content(1).size(), 1u);
  EXPECT_FLOAT_EQ(Content(1)[0]->m_fOpacity, 100) << "the whole run taken back at once";
  EXPECT_EQ(Label(ID_EDIT_UNDO), "&Undo Draw Rectangle\tCtrl+Z");
}

TEST_F(UndoWindow, undoing_back_to_the_saved_drawing_clears_the_mark_and_the_recovery_copy) {
  auto now = std::chrono::steady_clock::time_point(std::chrono::hours(1));
  frame().Recovery().SetClock([&now] { return now += std::chrono::minutes(2); });  // every copy is due
  DrawRectangle({300, 300});
  dialogs().files.push_back(InDir("saved.fat").toStdString());
  Run(ID_FILE_SAVE_AS);
  EXPECT_FALSE(frame().isWindowModified());
  EXPECT_EQ(Label(ID_EDIT_UNDO), "&Undo Draw Rectangle\tCtrl+Z") << "saving keeps the history";
  DrawOval({450, 400});
  EXPECT_TRUE(frame().isWindowModified());
  frame().Recovery().Poll();
  frame().Recovery().Finish();
  EXPECT_EQ(Copies().size(), 1);
  Key(Qt::Key_Z);
  EXPECT_FALSE(frame().isWindowModified());
  EXPECT_TRUE(Copies().isEmpty());
  Key(Qt::Key_Z);  // before the save: changed again
  EXPECT_TRUE(frame().isWindowModified());
  EXPECT_TRUE(Content(1).empty());
  Key(Qt::Key_Y);
  EXPECT_FALSE(frame().isWindowModified());
}

TEST_F(UndoWindow, new_and_open_start_the_history_afresh_and_a_failed_open_keeps_it) {
  DrawRectangle({300, 300});
  dialogs().files.push_back(InDir("one.fat").toStdString());
  Run(ID_FILE_SAVE_AS);
  DrawOval({450, 400});

  QFile bad(InDir("bad.fat"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a drawing");
  bad.close();
  dialogs().files.push_back(InDir("bad.fat").toStdString());
  Run(ID_FILE_OPEN);
  ASSERT_EQ(dialogs().warnings.size(), 1u);
  EXPECT_EQ(Label(ID_EDIT_UNDO), "&Undo Draw Oval\tCtrl+Z");
  EXPECT_EQ(Content(1).size(), 2u);

  dialogs().files.push_back(InDir("one.fat").toStdString());
  dialogs().saveChanges.push_back(IDNO);
  Run(ID_FILE_OPEN);
  EXPECT_EQ(Content(1).size(), 1u);
  EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
  EXPECT_FALSE(Enabled(ID_EDIT_REDO));
  Key(Qt::Key_Z);
  EXPECT_EQ(Content(1).size(), 1u) << "nothing of the drawing before is undone";

  DrawOval({450, 400});
  Key(Qt::Key_Z);
  EXPECT_TRUE(Enabled(ID_EDIT_REDO));
  dialogs().saveChanges.push_back(IDNO);
  Run(ID_FILE_NEW);
  EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
  EXPECT_FALSE(Enabled(ID_EDIT_REDO));
  EXPECT_EQ(Label(ID_EDIT_REDO), "&Redo\tCtrl+Y");
}

}  // namespace
