// The main frame: menu, tool bar, status bar and the view's window. Commands
// from menu items, buttons and accelerators arrive by id and go to the view
// first; the frame handles the document, printing, the bars, About and Exit.
// After every command and every input the view handled, the frame compares
// the drawing with the saved one: the title marks unsaved changes, and the
// recovery copy follows them.
#pragma once
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/recentfiles.h"
#include "app/recovery.h"
#include "app/zoltdoc.h"
#include "platform/host.h"

class CStatusIndicators;
class CZoltView;
class IDialogs;
class QLabel;
class QPrinter;
class ViewWidget;

class CMainFrame : public QMainWindow, public IDocumentFile {
  Q_OBJECT
 public:
  // dialogs asks for file names and answers, and shows the messages of the
  // frame's commands. The frame takes viewWindow as its central widget, or
  // makes one. Recovery copies go to recoveryFolder (empty: the user's
  // application data folder).
  explicit CMainFrame(IDialogs& dialogs, ViewWidget* viewWindow = nullptr, const QString& recoveryFolder = {});
  ~CMainFrame() override;

  ViewWidget& ViewWindow() { return *m_viewWidget; }
  // The editor that receives the view's commands and pointer input; null detaches it.
  void AttachView(CZoltView* view);

  // Runs a command as its menu item, button or accelerator would.
  void OnCommand(int id);
  bool IsCommandEnabled(int id) const;
  // The Open path, also taken by the recent-file entries and the command line:
  // reads and checks the file, asks whether to save unsaved changes, then
  // shows it. False when the file cannot be opened (reported; the drawing on
  // screen stays); true also when the user cancelled.
  bool OpenDocument(const QString& path);
  // The same with the file already read (loaded: what ReadDocument gave).
  bool OpenDocument(const QString& path, Result<LoadedDrawing> loaded);
  // Asks Save / Discard / Cancel when the drawing has unsaved changes. False
  // when the user cancelled or the save failed: the caller goes no further.
  bool SaveModified();
  // Brings the title's mark, the recovery copy and the undo history up to
  // date with the drawing.
  void DocumentMayHaveChanged();
  // At start: offers to restore a recovery copy an editor left when it did not
  // close; true when one was restored. named: a drawing the command line
  // names, which the question mentions and a restore puts in the recent files.
  // asked: set to whether there was a copy to ask about.
  bool OfferRecovery(const QString& named = {}, bool* asked = nullptr);

  // The document's file, for the view's File Save.
  std::string PathName() const override;
  bool SaveTo(const std::string& path) override;
  bool IsDrawingFile(const std::string& path) const override;

  // The action of a menu item or button, or null.
  QAction* Action(int id) const;
  const std::vector<QAction*>& AcceleratorActions() const { return m_accelerators; }
  QToolBar* ToolBar() const { return m_toolBar; }
  QLabel* MessagePane() const { return m_messagePane; }
  CStatusIndicators& Indicators() { return *m_indicators; }
  CZoltDoc& Document() { return m_doc; }
  CRecentFileList& RecentFiles() { return m_recentFiles; }
  CRecovery& Recovery() { return m_recovery; }

  // Runs before each command is handled (observers such as tests).
  std::function<void(int)> onCommand;

 protected:
  // Closing the window asks about unsaved changes first, as Exit does.
  void closeEvent(QCloseEvent* e) override;

 private:
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void CreateStatusBar();
  void CreateAccelerators();
  void UpdateTitle();
  void UpdateRecentFileMenu();
  // The View menu's Play and Onion skin marks, from the view.
  void UpdateViewChecks();
  // The Edit menu's Undo and Redo (labels naming the step, enabled states),
  // their buttons and keys, after the history.
  void UpdateUndoActions();
  void ShowModified();

  bool HandleFrameCommand(int id);
  // F6 and Shift+F6: the keyboard goes to the next or the previous pane.
  void MoveToPane(int step);
  void OnEditUndo(bool undo);
  void OnFileNew();
  void OnFileOpen();
  bool OnFileSaveAs();
  bool DoSave(const QString& path);
  void ReportMissingPictures(const std::vector<std::string>& missing);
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
  CRecovery m_recovery;
  bool m_bClosed = false;  // the window was closed for good
  std::unique_ptr<QPrinter> m_printer;
};
