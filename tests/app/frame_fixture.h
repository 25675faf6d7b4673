// A main frame with an editor view on scripted dialogs, on the offscreen
// platform, with the user's settings kept in a folder of the test's own.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>
#include <vector>

#include "app/commandtable.h"
#include "app/mainfrm.h"
#include "app/viewwidget.h"
#include "scene/pathobject.h"
#include "platform/qt/qtgraphics.h"
#include "platform/qt/qtservices.h"
#include "tests/support/palette_cells.h"
#include "tests/support/scripted_host.h"
#include "view/zoltview.h"

class FrameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QApplication::instance()) return;
    // Before any settings are opened: the recent-file list must not reach
    // the user's own settings.
    static QTemporaryDir config, data;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    static int argc = 1;
    static char arg0[] = "app_tests";
    static char* argv[] = {arg0, nullptr};
    new QApplication(argc, argv);
  }
  static void ClearRecentFiles() {
    QSettings(kSettingsOrganisation, kSettingsApplication).remove("Recent File List");
  }

  struct Frame {
    explicit Frame(const QString& recoveryFolder) : frame(dialogs, nullptr, recoveryFolder) {
      frame.AttachView(&view);
      frame.onCommand = [this](int id) { commands.push_back(id); };
    }
    ~Frame() { frame.AttachView(nullptr); }
    ScriptedDialogs dialogs;
    ScriptedShell shell;
    CMainFrame frame;
    CZoltView view{ViewServices{frame.ViewWindow(), dialogs, shell, &frame, nullptr, &QtPictureDecoder()}};
    std::vector<int> commands;  // every command the frame was asked to run
  };

  // Made after the settings were cleared, so each test starts with an empty
  // list; recovery copies go to a folder of the test's own.
  std::unique_ptr<Frame> MakeFrame() { return std::make_unique<Frame>(recovery.path()); }

  void SetUp() override {
    ClearRecentFiles();
    f = MakeFrame();
  }
  void TearDown() override { f.reset(); }

  CMainFrame& frame() { return f->frame; }
  CZoltView& view() { return f->view; }
  ScriptedDialogs& dialogs() { return f->dialogs; }
  void Run(int id) { f->frame.OnCommand(id); }

  // Where to press in the view: inside a tool's palette cell, inside the
  // timeline cell of a layer's frame.
  static QPoint CellOf(int tool) { return {PaletteCellOf(tool).x, PaletteCellOf(tool).y}; }
  static QPoint CellAt(int layer, int frame) { return {TimelineCellOf(layer, frame).x, TimelineCellOf(layer, frame).y}; }

  // A path on layer 0 of frame 1, its span grown to frame 3, as the editor
  // has them after drawing and a keyframe command.
  void Draw(CZoltView& v) {
    auto path = std::make_unique<CPathObject>();
    path->m_nDepth = 2, path->m_x = 300, path->m_y = 320;
    path->m_crLine = RGB(0, 0, 255), path->m_crFill = RGB(255, 255, 0);
    path->SetControlPoints(ToolOutline(TOOL_RECT, 30, 20));
    InsertByDepth(v.m_frameLists[1], std::move(path));
    v.UpdateEmptyFlag(0, 1);
    v.SelectCell(0, 3);
    v.OnInsertKeyframe();
    v.SelectCell(0, 1);
  }

  std::unique_ptr<Frame> f;
  QTemporaryDir dir, recovery;
  QString InDir(const QString& name) const { return dir.filePath(name); }
};
