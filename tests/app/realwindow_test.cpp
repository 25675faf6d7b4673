// The whole editor in its real window with the real Qt dialogs, driven with
// the keyboard as a user would: draw, Ctrl+S and a name typed in the save
// dialog, New with its question answered, Ctrl+O and the name typed again,
// and the drawing is on screen once more.
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QPointer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/zoltapp.h"
#include "document/snapshot.h"
#include "tests/app/frame_fixture.h"

namespace {

using RealWindow = FrameTest;

// Runs act on the next modal dialog of type W once it shows. A dialog that
// act leaves open is closed a moment later and fails the test, rather than
// waiting for ever.
template <class W>
void WhenShown(std::function<void(W*)> act) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
    if (!w || !w->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    act(w);
    QPointer<W> left(w);
    QTimer::singleShot(3000, [left] {
      if (!left || !left->isVisible()) return;
      ADD_FAILURE() << "the dialog did not close";
      left->reject();
    });
  });
  timer->start();
}

// Goes to the file's folder, types its name into the dialog's file name
// field and presses the accept button (Save or Open).
void TypeFileName(const QString& path) {
  WhenShown<QFileDialog>([path](QFileDialog* dialog) {
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_TRUE(edit && buttons);
    dialog->setDirectory(QFileInfo(path).absolutePath());
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, QFileInfo(path).fileName());
    // Saving: Return closes the completion list that typing opened, and the
    // accept button takes the name. Opening: the button takes it at once
    // (there Return would pick the completion list's folder).
    if (dialog->acceptMode() == QFileDialog::AcceptSave) QTest::keyClick(edit, Qt::Key_Return);
    for (QAbstractButton* b : buttons->buttons()) {
      if (!dialog->isVisible() || buttons->buttonRole(b) != QDialogButtonBox::AcceptRole) continue;
      // Open is enabled once the dialog has listed the folder and found the file.
      for (int i = 0; i < 100 && !b->isEnabled(); ++i) QTest::qWait(20);
      QTest::mouseClick(b, Qt::LeftButton);
    }
  });
}

// A shortcut pressed in the editor's window, made active again first (the
// offscreen platform does not hand activation back when a dialog closes).
void Press(CMainFrame& frame, Qt::Key key) {
  frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  QTest::keyClick(&frame, key, Qt::ControlModifier);
}

QRgb At(CZoltApp& app, int x, int y) { return app.Frame()->ViewWindow().Surface().pixel(x, y) & 0xFFFFFF; }

TEST_F(RealWindow, a_drawing_saved_with_ctrl_s_comes_back_after_new_and_open) {
  CZoltApp app;
  ASSERT_TRUE(app.InitInstance({"zolt"}, recovery.path()));
  CMainFrame& frame = *app.Frame();
  EXPECT_EQ(At(app, 300, 320), 0xFFFFFFu);  // the empty white canvas

  Draw(*app.View());  // as the drawing tools leave it
  app.View()->Redraw();
  frame.ViewWindow().onInputHandled();
  EXPECT_TRUE(frame.isWindowModified());
  EXPECT_EQ(At(app, 300, 320), 0xFFFF00u);  // the yellow rectangle
  const DocumentSnapshot drawn = TakeSnapshot(*app.View());

  const QString path = InDir("banner");
  TypeFileName(path);
  Press(frame, Qt::Key_S);
  ASSERT_TRUE(QFileInfo::exists(path + ".fat"));  // the dialog added the extension
  EXPECT_EQ(frame.windowTitle(), "banner.fat[*] - zolt");
  EXPECT_FALSE(frame.isWindowModified());

  app.View()->m_nRate = 30;  // a change not saved
  frame.ViewWindow().onInputHandled();
  QString asked;
  WhenShown<QMessageBox>([&asked](QMessageBox* box) {
    asked = box->text();
    box->button(QMessageBox::Discard)->click();
  });
  Press(frame, Qt::Key_N);
  EXPECT_EQ(asked, "Save changes to banner.fat?");
  EXPECT_EQ(frame.windowTitle(), "Untitled[*] - zolt");
  EXPECT_EQ(At(app, 300, 320), 0xFFFFFFu);
  EXPECT_TRUE(app.View()->m_frameLists[1].empty());

  TypeFileName(path + ".fat");
  Press(frame, Qt::Key_O);
  EXPECT_EQ(frame.windowTitle(), "banner.fat[*] - zolt");
  EXPECT_FALSE(frame.isWindowModified());
  EXPECT_TRUE(TakeSnapshot(*app.View()) == drawn);
  EXPECT_EQ(At(app, 300, 320), 0xFFFF00u);
}

}  // namespace
