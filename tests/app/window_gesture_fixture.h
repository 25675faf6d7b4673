// The main window shown on the offscreen platform, driven with real mouse
// events through its QWindow (so Qt routes them as it would a user's: to the
// widget under the pointer, or to the one holding the pointer grab).
#pragma once
#include <QTest>
#include <QWindow>

#include "tests/app/frame_fixture.h"

class WindowGestures : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    frame().resize(1300, 900);
    frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame()));
    view().Redraw();
  }

  ViewWidget& View() { return frame().ViewWindow(); }
  QWindow* Window() { return frame().windowHandle(); }
  // A point of the view in the window's coordinates.
  QPoint InWindow(QPoint p) { return View().mapTo(&frame(), p); }

  void Press(QPoint p, Qt::KeyboardModifiers keys = {}) { QTest::mousePress(Window(), Qt::LeftButton, keys, InWindow(p)); }
  void Move(QPoint p) { QTest::mouseMove(Window(), InWindow(p)); }
  void Release(QPoint p, Qt::KeyboardModifiers keys = {}) {
    QTest::mouseRelease(Window(), Qt::LeftButton, keys, InWindow(p));
  }
  void Click(QPoint p, Qt::KeyboardModifiers keys = {}) {
    Press(p, keys);
    Release(p, keys);
  }
  // A key as the user types it: to the widget that has the keyboard.
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTest::keyClick(QApplication::focusWidget(), key, mods);
  }
  // Press, several moves on the way, release.
  void Drag(QPoint from, QPoint to, int steps = 6) {
    Press(from);
    for (int i = 1; i <= steps; ++i) Move(from + (to - from) * i / steps);
    Release(to);
  }
  void Drag(const std::vector<QPoint>& points) {
    Press(points.front());
    for (const QPoint& p : points) Move(p);
    Release(points.back());
  }

  void UseTool(int tool) {
    Click(CellOf(tool));
    ASSERT_EQ(view().m_nTool, tool);
  }

  // The view as the window shows it.
  QImage Shown() { return View().grab().toImage().convertToFormat(QImage::Format_RGB32); }
  static QRgb Colour(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

  std::vector<CSceneObject*> Content(int frame) {
    std::vector<CSceneObject*> out;
    for (const auto& o : view().m_frameLists[std::size_t(frame)])
      if (IsContentType(o->m_type)) out.push_back(o.get());
    return out;
  }
};
