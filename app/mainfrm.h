// The main frame: menu, tool bar, status bar and the view's window. Commands
// from menu items, buttons and accelerators arrive by id and go to the view
// first; the frame handles the document, printing, the bars, About and Exit.
#pragma once
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/recentfiles.h"
#include "app/zoltdoc.h"

class CStatusIndicators;
class CZoltView;
class IDialogs;
class QLabel;
class QPrinter;
class ViewWidget;

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  // dialogs asks for file names and shows the messages of the frame's
  // commands. The frame takes viewWindow as its central widget, or makes one.
  explicit CMainFrame(IDialogs& dialogs, ViewWidget* viewWindow = nullptr);
  ~CMainFrame() override;

  ViewWidget& ViewWindow() { return *m_viewWidget; }
  // The editor that receives the view's commands and pointer input; null detaches it.
  void AttachView(CZoltView* view);

  // Runs a command as its menu item, button or accelerator would.
  void OnCommand(int id);
  bool IsCommandEnabled(int id) const;
  // The Open path, also taken by the recent-file entries and the command line:
  // the file must open for reading; nothing is read. Reports a failure.
  bool OpenDocument(const QString& path);

  // The action of a menu item or button, or null.
  QAction* Action(int id) const;
  const std::vector<QAction*>& AcceleratorActions() const { return m_accelerators; }
  QToolBar* ToolBar() const { return m_toolBar; }
  QLabel* MessagePane() const { return m_messagePane; }
  CStatusIndicators& Indicators() { return *m_indicators; }
  CZoltDoc& Document() { return m_doc; }
  CRecentFileList& RecentFiles() { return m_recentFiles; }

  // Runs before each command is handled (observers such as tests).
  std::function<void(int)> onCommand;

 private:
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void CreateStatusBar();
  void CreateAccelerators();
  void UpdateTitle();
  void UpdateRecentFileMenu();

  bool HandleFrameCommand(int id);
  void OnFileOpen();
  void OnFileSaveAs();
  void OnRecentFile(int index);
  void OnFilePrint();
  void OnFilePrintPreview();
  void OnFilePrintSetup();
  void ToggleBar(QWidget* bar, int id);
  QPrinter& Printer();
  void ShowError(const QString& text);

  IDialogs& m_dialogs;
  CZoltView* m_view = nullptr;
  ViewWidget* m_viewWidget = nullptr;
  QToolBar* m_toolBar = nullptr;
  QLabel* m_messagePane = nullptr;
  CStatusIndicators* m_indicators = nullptr;
  std::map<int, QAction*> m_actions;
  std::vector<QAction*> m_recentActions;
  std::vector<QAction*> m_accelerators;
  CZoltDoc m_doc;
  CRecentFileList m_recentFiles;
  std::unique_ptr<QPrinter> m_printer;
};
