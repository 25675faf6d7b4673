// The application: builds the main frame, the desktop services and the one
// editor view, and processes the command line.
#pragma once
#include <QStringList>
#include <memory>

#include "platform/qt/qtservices.h"

class CMainFrame;
class CZoltView;

class CZoltApp {
 public:
  CZoltApp();
  ~CZoltApp();

  // Builds the frame and the view and shows the frame. A file named on the
  // command line (the first argument after the program's) is opened as Open
  // would; false when it cannot be, and the program ends.
  bool InitInstance(const QStringList& arguments);

  CMainFrame* Frame() const { return m_frame.get(); }
  CZoltView* View() const { return m_view.get(); }

 private:
  std::unique_ptr<CMainFrame> m_frame;
  std::unique_ptr<QtDialogs> m_dialogs;
  QtShell m_shell;
  std::unique_ptr<CZoltView> m_view;
};
