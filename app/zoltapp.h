// The application: builds the main frame, the desktop services and the one
// editor view, and processes the command line.
#pragma once
#include <QStringList>
#include <future>
#include <memory>

#include "document/fatfile.h"
#include "platform/qt/qtservices.h"
#include "platform/qt/qttimer.h"

class CMainFrame;
class CZoltView;

class CZoltApp {
 public:
  CZoltApp();
  ~CZoltApp();

  // Builds the frame and the view and shows the frame, then offers to
  // restore a drawing left by a crash. Otherwise a drawing named on the
  // command line (arguments as QCoreApplication gives them) is opened as Open
  // would; one that cannot be is reported and the editor stays. Recovery
  // copies go to recoveryFolder (empty: the user's application data folder).
  // early: the named drawing being read already (ReadNamedDrawing), if it is.
  bool InitInstance(const QStringList& arguments, const QString& recoveryFolder = {},
                    std::future<Result<LoadedDrawing>> early = {});
  // Starts reading the drawing at path on a thread of its own, so that it is
  // read while the toolkit starts and the window is built: reading a large
  // drawing takes about as long.
  static std::future<Result<LoadedDrawing>> ReadNamedDrawing(const QString& path);

  CMainFrame* Frame() const { return m_frame.get(); }
  CZoltView* View() const { return m_view.get(); }

 private:
  std::unique_ptr<CMainFrame> m_frame;
  std::unique_ptr<QtDialogs> m_dialogs;
  QtShell m_shell;
  QtTimer m_timer;
  std::unique_ptr<CZoltView> m_view;
};
