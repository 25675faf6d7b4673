// A view drawing on a real Qt surface, off screen, for checks at pixels.
#pragma once
#include <gtest/gtest.h>

#include <QImage>

#include "platform/qt/qtsurfacewindow.h"
#include "scene/pathobject.h"
#include "tests/support/fake_timer.h"
#include "tests/support/scripted_host.h"
#include "tests/view/gui_app.h"
#include "view/zoltview.h"

constexpr QRgb Rgb(int r, int g, int b) { return QRgb((r << 16) | (g << 8) | b); }

class RenderedView : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }

  QtSurfaceWindow window;
  ScriptedDialogs dialogs;
  ScriptedShell shell;
  FakeTimer timer;  // playback's clock, moved by the tests
  CZoltView view{ViewServices{window, dialogs, shell, nullptr, &timer}};

  QRgb At(int x, int y) { return window.Surface().pixel(x, y) & 0xFFFFFF; }
  // A shape of the tool with half-sizes a, b at (x, y), on top of layer 0.
  CPathObject* AddShape(int tool, float x, float y, int a, int b, COLORREF line, COLORREF fill) {
    auto p = std::make_unique<CPathObject>();
    p->m_x = x, p->m_y = y;
    p->m_crLine = line, p->m_crFill = fill;
    p->m_nDepth = NextDepth(*view.m_pFrameList, 0);
    p->SetControlPoints(ToolOutline(tool, a, b));
    return InsertByDepth(*view.m_pFrameList, std::move(p));
  }
  // How many pixels of the box (l, t, r, b exclusive) satisfy pred.
  template <class Pred>
  int CountIn(int l, int t, int r, int b, Pred pred) {
    int n = 0;
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x) n += pred(At(x, y)) ? 1 : 0;
    return n;
  }
};
