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
#include "platform/qt/qtservices.h"
#include "tests/support/scripted_host.h"
#include "view/zoltview.h"

class FrameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QApplication::instance()) return;
    // Before any settings are opened: the recent-file list must not reach
    // the user's own settings.
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    static int argc = 1;
    static char arg0[] = "app_tests";
    static char* argv[] = {arg0, nullptr};
    new QApplication(argc, argv);
  }
  static void ClearRecentFiles() {
    QSettings(kSettingsOrganisation, kSettingsApplication).remove("Recent File List");
  }

  struct Frame {
    ScriptedDialogs dialogs;
    ScriptedShell shell;
    CMainFrame frame{dialogs};
    CZoltView view{ViewServices{frame.ViewWindow(), dialogs, shell}};
    std::vector<int> commands;  // every command the frame was asked to run
    Frame() {
      frame.AttachView(&view);
      frame.onCommand = [this](int id) { commands.push_back(id); };
    }
    ~Frame() { frame.AttachView(nullptr); }
  };

  // Made after the settings were cleared, so each test starts with an empty list.
  std::unique_ptr<Frame> MakeFrame() { return std::make_unique<Frame>(); }

  void SetUp() override {
    ClearRecentFiles();
    f = MakeFrame();
  }
  void TearDown() override { f.reset(); }

  CMainFrame& frame() { return f->frame; }
  CZoltView& view() { return f->view; }
  ScriptedDialogs& dialogs() { return f->dialogs; }
  void Run(int id) { f->frame.OnCommand(id); }

  std::unique_ptr<Frame> f;
  QTemporaryDir dir;
  QString InDir(const QString& name) const { return dir.filePath(name); }
};
