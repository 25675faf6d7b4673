// The whole editor in its real window with the real Qt dialogs, driven with
// the keyboard as a user would: draw, Ctrl+S and a name typed in the save
// dialog, New with its question answered, Ctrl+O and the name typed again,
// and the drawing is on screen once more.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "app/zoltapp.h"
#include "document/snapshot.h"
#include "tests/app/frame_fixture.h"
#include "tests/app/real_dialogs.h"

namespace {

using RealWindow = FrameTest;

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
