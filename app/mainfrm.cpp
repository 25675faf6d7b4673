#include "app/mainfrm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QLabel>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "app/commandtable.h"
#include "app/printing.h"
#include "app/savetarget.h"
#include "app/statusindicators.h"
#include "app/toolbaricons.h"
#include "app/viewwidget.h"
#include "document/fatfile.h"
#include "export/swfexport.h"
#include "html5/bannerpackage.h"
#include "html5/htmlexport.h"
#include "platform/host.h"
#include "platform/memory.h"
#include "platform/qt/qtservices.h"
#include "view/backupimage.h"
#include "view/zoltview.h"

namespace {
// Runs `then` once the widget has been painted for the first time from now,
// or at once when it is not shown, so nothing waits for a paint that never
// comes.
class AfterNextPaint : public QObject {
 public:
  AfterNextPaint(QWidget* widget, std::function<void()> then) : QObject(widget), m_then(std::move(then)) {
    if (!widget->isVisible()) {
      QTimer::singleShot(0, this, [this] { Done(); });
      return;
    }
    widget->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      // After the paint has been handled and shown.
      QTimer::singleShot(0, this, [this] { Done(); });
    }
    return false;
  }

 private:
  void Done() {
    if (auto then = std::exchange(m_then, {})) then();
    deleteLater();
  }
  std::function<void()> m_then;
};

constexpr const char* kAppTitle = "zolt";

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Open and Save As list every file, whatever its name ends with.
FileDialogRequest AnyFile() {
  FileDialogRequest r;
  r.filterLabel = "All Files";
  r.filterPattern.assign(1, '*');
  return r;
}

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// The view in a scroll area: a window smaller than the picture shows scroll
// bars to reach the rest, a larger one the whole picture at the top left.
// Its preferred size is the whole picture's.
class ViewScrollArea : public QScrollArea {
 public:
  explicit ViewScrollArea(QWidget* view) {
    setObjectName(QStringLiteral("viewArea"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(view);
    // The keyboard stays with the view and the frame's shortcuts.
    setFocusPolicy(Qt::NoFocus);
  }
  QSize sizeHint() const override { return widget()->sizeHint(); }
};

// "&2 /home/me/banner.fat": the entry's number is its mnemonic.
QString RecentLabel(int index, const QString& path) {
  QString shown = QDir::toNativeSeparators(path);
  shown.replace(QLatin1Char('&'), QLatin1String("&&"));
  return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}
}  // namespace

CMainFrame::CMainFrame(IDialogs& dialogs, ViewWidget* viewWindow, const QString& recoveryFolder)
    : m_dialogs(dialogs),
      m_viewWidget(viewWindow ? viewWindow : new ViewWidget),
      m_recentFiles(kRecentFileCount, kSettingsOrganisation, kSettingsApplication),
      m_recovery(recoveryFolder) {
  m_viewWidget->setObjectName(QStringLiteral("view"));
  m_viewWidget->onInputHandled = [this] { DocumentMayHaveChanged(); };
  // The copy is written on its own thread, from the snapshot the last check took.
  m_recovery.takeCopy = [this]() -> CRecovery::Writer {
    const std::optional<DocumentSnapshot>& last = m_doc.LastChecked();
    if (!last) return [](const QString&) { return Status::fail("there is no drawing"); };
    return [snapshot = *last](const QString& path) {
      // Picture paths absolute: the copy lies in another folder than the drawing.
      return SaveFatFile(snapshot, path.toStdString(), /*relativePictures=*/false);
    };
  };
  m_recovery.onWriteFailed = [this](const QString& error) {
    statusBar()->showMessage(QStringLiteral("The recovery copy could not be written: %1").arg(error), 10000);
  };
  setCentralWidget(new ViewScrollArea(m_viewWidget));
  // No bar-toggling menu of its own: View holds the toggles and keeps them
  // in step with the bars.
  setContextMenuPolicy(Qt::PreventContextMenu);
  CreateActions();
  CreateMenus();
  CreateToolBar();
  CreateStatusBar();
  CreateAccelerators();
  UpdateRecentFileMenu();
  UpdateTitle();
  m_doc.onHistoryChanged = [this] { UpdateUndoActions(); };
  UpdateUndoActions();
}

CMainFrame::~CMainFrame() { m_viewWidget->SetView(nullptr); }

void CMainFrame::AttachView(CZoltView* view) {
  m_view = view;
  m_viewWidget->SetView(view);
  m_doc.AttachView(view);
  setWindowModified(false);
}

void CMainFrame::CreateActions() {
  auto make = [this](int id) {
    const CommandInfo* info = FindCommand(id);
    auto* action = new QAction(QString::fromUtf8(info->label), this);
    action->setData(id);
    action->setStatusTip(Q(StatusPrompt(*info)));
    if (!ToolTip(*info).empty()) action->setToolTip(Q(ToolTip(*info)));
    action->setEnabled(IsCommandEnabled(id));
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    m_actions[id] = action;
    return action;
  };
  for (const MenuSpec& menu : MainMenu())
    for (int id : menu.items)
      if (id != 0) make(id);
  for (int i = 1; i < kRecentFileCount; ++i) make(ID_FILE_MRU_FILE1 + i);
  for (int i = 0; i < kRecentFileCount; ++i) m_recentActions.push_back(m_actions[ID_FILE_MRU_FILE1 + i]);
  for (int id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
    m_actions[id]->setCheckable(true);
    m_actions[id]->setChecked(true);
  }
  // Checked while the view plays, and while it shows the onion skin.
  for (int id : {ID_VIEW_PLAY, ID_VIEW_ONION_SKIN}) m_actions[id]->setCheckable(true);
  for (int id : ToolBarButtons()) {
    if (id == 0) continue;
    m_actions[id]->setIcon(ToolBarIcon(id));
    m_actions[id]->setIconVisibleInMenu(false);
  }
}

void CMainFrame::CreateMenus() {
  for (const MenuSpec& spec : MainMenu()) {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(spec.label));
    // Playback also stops without a command (a press in the window).
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateViewChecks);
    for (int id : spec.items) {
      if (id == 0)
        menu->addSeparator();
      else if (id == ID_FILE_MRU_FILE1)
        for (QAction* a : m_recentActions) menu->addAction(a);
      else
        menu->addAction(m_actions[id]);
    }
  }
}

void CMainFrame::CreateToolBar() {
  m_toolBar = new QToolBar(QStringLiteral("Standard"), this);
  m_toolBar->setObjectName(QStringLiteral("toolbar"));
  m_toolBar->setIconSize(QSize(kButtonWidth, kButtonHeight));
  m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
  for (int id : ToolBarButtons()) {
    if (id == 0)
      m_toolBar->addSeparator();
    else
      m_toolBar->addAction(m_actions[id]);
  }
  addToolBar(Qt::TopToolBarArea, m_toolBar);
}

void CMainFrame::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("statusbar"));
  // The idle text sits under the fly-by prompts and shows whenever no
  // prompt does.
  m_messagePane = new QLabel(QStringLiteral("Ready"), bar);
  m_messagePane->setObjectName(QStringLiteral("message"));
  bar->addWidget(m_messagePane, 1);
  m_indicators = new CStatusIndicators(bar);
  // A message longer than the window is wide (an export's sizes and its
  // warnings) is cut at the bar's end: its tooltip holds it whole while it
  // shows.
  connect(bar, &QStatusBar::messageChanged, bar, &QWidget::setToolTip);
}

void CMainFrame::CreateAccelerators() {
  for (const Accelerator& acc : Accelerators()) {
    auto* action = new QAction(this);
    action->setObjectName(QStringLiteral("accel %1").arg(QString::fromLatin1(acc.keys)));
    action->setShortcut(QKeySequence(QString::fromLatin1(acc.keys), QKeySequence::PortableText));
    action->setData(acc.id);
    action->setEnabled(IsCommandEnabled(acc.id));
    int id = acc.id;
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    addAction(action);
    m_accelerators.push_back(action);
  }
}

QAction* CMainFrame::Action(int id) const {
  auto it = m_actions.find(id);
  return it == m_actions.end() ? nullptr : it->second;
}

bool CMainFrame::IsCommandEnabled(int id) const {
  if (id == ID_EDIT_UNDO) return m_doc.History().CanUndo();
  if (id == ID_EDIT_REDO) return m_doc.History().CanRedo();
  if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + kRecentFileCount)
    return id - ID_FILE_MRU_FILE1 < m_recentFiles.Entries().size();
  return true;
}

void CMainFrame::OnCommand(int id) {
  if (onCommand) onCommand(id);
  if (!IsCommandEnabled(id)) return;
  // Undo and redo bring the drawing to a state the history holds: no step.
  if (id == ID_EDIT_UNDO || id == ID_EDIT_REDO) return OnEditUndo(id == ID_EDIT_UNDO);
  if (!m_view || !m_view->OnCommand(id)) HandleFrameCommand(id);
  UpdateViewChecks();
  DocumentMayHaveChanged();
}

void CMainFrame::UpdateViewChecks() {
  m_actions[ID_VIEW_PLAY]->setChecked(m_view && m_view->IsPlaying());
  m_actions[ID_VIEW_ONION_SKIN]->setChecked(m_view && m_view->OnionSkin());
}

void CMainFrame::DocumentMayHaveChanged() {
  // A gesture under way (a key pressed while the button is held) is checked
  // once it ends, as one step.
  if (!m_view || m_bClosed || m_view->Services().window.HasCapture()) return;
  m_doc.CheckModified();
  ShowModified();
}

void CMainFrame::ShowModified() {
  const bool modified = m_doc.IsModified();
  setWindowModified(modified);
  m_recovery.Update(modified, m_doc.ChangeCount(), m_doc.PathName());
}

void CMainFrame::OnEditUndo(bool undo) {
  // A gesture under way (a key pressed while the button is held) goes on
  // undisturbed: its step is made when it ends.
  if (!m_view || m_bClosed || m_view->Services().window.HasCapture()) return;
  // The step shows where it was made, in the frame as edited, not played.
  if (m_view->IsPlaying()) {
    m_view->OnCommand(ID_VIEW_STOP);
    UpdateViewChecks();
  }
  if (undo ? m_doc.Undo() : m_doc.Redo()) ShowModified();
}

void CMainFrame::UpdateUndoActions() {
  const DocumentHistory& history = m_doc.History();
  for (int id : {ID_EDIT_UNDO, ID_EDIT_REDO}) {
    const bool undo = id == ID_EDIT_UNDO;
    const bool enabled = IsCommandEnabled(id);
    const QString step = Q(undo ? history.UndoName() : history.RedoName());
    // "&Undo Draw Rectangle\tCtrl+Z": the table's label with the step's name.
    const QStringList label = QString::fromUtf8(FindCommand(id)->label).split(QLatin1Char('\t'));
    QString text = label.front();
    if (enabled && !step.isEmpty()) text += QLatin1Char(' ') + QString(step).replace(QLatin1Char('&'), QLatin1String("&&"));
    if (label.size() > 1) text += QLatin1Char('\t') + label.back();
    QAction* action = m_actions[id];
    action->setText(text);
    action->setToolTip(enabled && !step.isEmpty() ? (undo ? QStringLiteral("Undo ") : QStringLiteral("Redo ")) + step
                                                  : QString::fromStdString(ToolTip(*FindCommand(id))));
    action->setEnabled(enabled);
    for (QAction* key : m_accelerators)
      if (key->data().toInt() == id) key->setEnabled(enabled);
  }
}

bool CMainFrame::HandleFrameCommand(int id) {
  if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + kRecentFileCount) {
    OnRecentFile(id - ID_FILE_MRU_FILE1);
    return true;
  }
  switch (id) {
    case ID_FILE_NEW: OnFileNew(); return true;
    case ID_FILE_OPEN: OnFileOpen(); return true;
    case ID_FILE_SAVE_AS: OnFileSaveAs(); return true;
    case ID_FILE_PRINT: OnFilePrint(); return true;
    case ID_FILE_PRINT_PREVIEW: OnFilePrintPreview(); return true;
    case ID_FILE_PRINT_SETUP: OnFilePrintSetup(); return true;
    // The exports read the view from above it: the view has stopped
    // playback and named the action, they ask for the file.
    case ID_FILE_EXPORT: if (m_view) OnExportSwf(*m_view); return true;
    case ID_FILE_EXPORT_HTML: if (m_view) OnExportHtml(*m_view); return true;
    case ID_FILE_EXPORT_PACKAGE: if (m_view) OnExportPackage(*m_view); return true;
    case ID_FILE_EXPORT_BACKUP: if (m_view) OnExportBackup(*m_view); return true;
    case ID_FILE_PREVIEW: if (m_view) OnPreviewInBrowser(*m_view); return true;
    case ID_APP_EXIT: close(); return true;
    case ID_VIEW_TOOLBAR: ToggleBar(m_toolBar, id); return true;
    case ID_VIEW_STATUS_BAR: ToggleBar(statusBar(), id); return true;
    case ID_APP_ABOUT: m_dialogs.MessageBox("Bla-bla-bla", "uau"); return true;
    case ID_NEXT_PANE: MoveToPane(+1); return true;
    case ID_PREV_PANE: MoveToPane(-1); return true;
    default:
      return false;
  }
}

void CMainFrame::MoveToPane(int step) {
  // The panes that take the keyboard, in order: the canvas, then the depth
  // box once the view has made it (it lies inside the canvas's widget, so
  // it is asked first).
  std::vector<QWidget*> panes{m_viewWidget};
  if (auto* depth = m_viewWidget->findChild<QSpinBox*>()) panes.push_back(depth);
  const QWidget* focus = QApplication::focusWidget();
  int at = 0;
  for (int i = int(panes.size()) - 1; i >= 0; --i)
    if (focus && (focus == panes[std::size_t(i)] || panes[std::size_t(i)]->isAncestorOf(focus))) {
      at = i;
      break;
    }
  const int n = int(panes.size());
  panes[std::size_t(((at + step) % n + n) % n)]->setFocus(Qt::ShortcutFocusReason);
}

void CMainFrame::OnFileNew() {
  if (!SaveModified()) return;
  m_doc.OnNewDocument();
  UpdateTitle();
  DocumentMayHaveChanged();
}

void CMainFrame::OnFileOpen() {
  FileDialogRequest request = AnyFile();
  request.save = false;
  std::string path;
  if (!m_dialogs.FileDialog(request, path) || path.empty()) return;
  OpenDocument(Q(path));
}

bool CMainFrame::OpenDocument(const QString& path) { return OpenDocument(path, m_doc.ReadDocument(path)); }

bool CMainFrame::OpenDocument(const QString& path, Result<LoadedDrawing> loaded) {
  // The file is read and checked first: a file that cannot be opened costs
  // no question and leaves everything as it was.
  if (!loaded) {
    ShowError(QStringLiteral("Failed to open document.\n%1").arg(Q(loaded.error())));
    return false;
  }
  if (!SaveModified()) return true;
  const std::vector<std::string> missing = std::move(loaded->missingPictures);
  m_doc.ShowDocument(std::move(*loaded), path);
  // The frames between keyframes are still being made: they are put in
  // once the first frame is on screen, or before, by whatever needs them.
  if (m_view && m_view->FramesPending())
    new AfterNextPaint(m_viewWidget, [this] {
      if (m_view) m_view->EnsureAllFrames();
      ReturnFreedMemory();
    });
  m_recentFiles.Add(m_doc.PathName());
  UpdateRecentFileMenu();
  UpdateTitle();
  // Just shown and marked saved: nothing to compare, only the mark to show
  // (a snapshot of a large drawing costs the first paint milliseconds).
  ShowModified();
  ReportMissingPictures(missing);
  return true;
}

void CMainFrame::ReportMissingPictures(const std::vector<std::string>& missing) {
  if (missing.empty()) return;
  QString names;
  for (const std::string& p : missing) names += QStringLiteral("\n") + Native(Q(p));
  ShowError(QStringLiteral("These pictures of %1 are missing:%2\n\nThe drawing keeps them in their places and "
                           "shows them again once the files are back.")
                .arg(m_doc.Title(), names));
}

void CMainFrame::OnRecentFile(int index) {
  const QStringList& entries = m_recentFiles.Entries();
  if (index >= entries.size()) return;
  // An entry whose file cannot be opened any more leaves the list.
  if (!OpenDocument(entries[index])) {
    m_recentFiles.Remove(index);
    UpdateRecentFileMenu();
  }
}

bool CMainFrame::OnFileSaveAs() {
  FileDialogRequest request = AnyFile();
  request.save = true;
  request.defaultExt = "fat";
  request.initialName = (m_doc.PathName().isEmpty() ? m_doc.Title() : m_doc.PathName()).toStdString();
  request.overwritePrompt = true;
  std::string path;
  if (!m_dialogs.FileDialog(request, path) || path.empty()) return false;
  return DoSave(Q(path));
}

std::string CMainFrame::PathName() const { return m_doc.PathName().toStdString(); }

bool CMainFrame::SaveTo(const std::string& path) { return DoSave(Q(path)); }

bool CMainFrame::IsDrawingFile(const std::string& path) const { return IsFatFile(path); }

bool CMainFrame::DoSave(const QString& path) {
  switch (ConfirmSaveTarget(m_dialogs, path)) {
    case SaveTargetAnswer::Cancel: return false;
    case SaveTargetAnswer::SaveElsewhere: return OnFileSaveAs();
    case SaveTargetAnswer::Save: break;
  }
  if (Status saved = m_doc.OnSaveDocument(path); !saved) {
    ShowError(QStringLiteral("Failed to save document.\n%1\n%2").arg(Native(path), Q(saved.error())));
    return false;
  }
  m_recentFiles.Add(m_doc.PathName());
  UpdateRecentFileMenu();
  UpdateTitle();
  DocumentMayHaveChanged();
  if (m_doc.SavedBeforeGesture()) {
    ShowModified();
    statusBar()->showMessage(QStringLiteral("Saved the drawing as it was before this drag; the drag is not saved "
                                            "yet."),
                             10000);
  }
  return true;
}

bool CMainFrame::SaveModified() {
  DocumentMayHaveChanged();
  if (!m_doc.IsModified()) return true;
  const QString question = QStringLiteral("Save changes to %1?").arg(m_doc.Title());
  switch (m_dialogs.AskSaveChanges(question.toStdString(), kAppTitle)) {
    case IDYES:
      // The document's file, or a name asked for as Save As asks.
      return m_doc.PathName().isEmpty() ? OnFileSaveAs() : DoSave(m_doc.PathName());
    case IDNO:
      m_recovery.Discard();
      return true;
    default:
      return false;
  }
}

void CMainFrame::closeEvent(QCloseEvent* e) {
  if (!SaveModified()) {
    e->ignore();
    return;
  }
  m_recovery.Discard();
  m_bClosed = true;
  e->accept();
}

bool CMainFrame::OfferRecovery(const QString& named, bool* asked) {
  auto orphan = CRecovery::ClaimOrphan(m_recovery.Folder());
  if (asked) *asked = bool(orphan);
  if (!orphan) return false;
  const QString name = orphan->source.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(orphan->source).fileName();
  // Another file than the copy's own drawing, by its name or through a link.
  const QFileInfo namedFile(named);
  const QString canonical = namedFile.canonicalFilePath();  // empty when there is no such file
  const bool other = !named.isEmpty() && namedFile.absoluteFilePath() != orphan->source &&
                     (canonical.isEmpty() || canonical != QFileInfo(orphan->source).canonicalFilePath());
  QString question =
      QStringLiteral("Zolt did not close properly. A recovery copy of %1 with its unsaved changes was kept "
                     "(written %2).\n\nRestore it? Later keeps the copy for the next start; Delete throws it away.")
          .arg(name, QLocale().toString(orphan->written, QLocale::ShortFormat));
  if (other)
    question += QStringLiteral("\n\n%1 was named to open: Later and Delete open it; after Restore it waits first in "
                               "the File menu's recent files.")
                    .arg(namedFile.fileName());
  switch (m_dialogs.AskRestore(question.toStdString(), kAppTitle)) {
    case IDYES: break;
    case IDNO: orphan->Remove(); return false;
    default: return false;  // the copy stays, and its lock goes with the orphan
  }
  // Copies keep picture paths absolute; any relative one is the drawing's.
  const QString folder = orphan->source.isEmpty() ? QString() : QFileInfo(orphan->source).absolutePath();
  auto loaded = m_doc.ReadDocument(orphan->path, folder);
  orphan->Remove();
  if (!loaded) {
    ShowError(QStringLiteral("The recovery copy cannot be restored.\n%1").arg(Q(loaded.error())));
    return false;
  }
  const std::vector<std::string> missing = std::move(loaded->missingPictures);
  m_doc.ShowRecovered(std::move(*loaded), orphan->source);
  UpdateTitle();
  DocumentMayHaveChanged();
  ReportMissingPictures(missing);
  if (other) {
    m_recentFiles.Add(namedFile.absoluteFilePath());
    UpdateRecentFileMenu();
    statusBar()->showMessage(
        QStringLiteral("%1 was not opened: it is first in the File menu's recent files.").arg(namedFile.fileName()),
        10000);
  }
  return true;
}

QPrinter& CMainFrame::Printer() {
  // Made on first use: finding the printers can take a moment.
  if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *m_printer;
}

void CMainFrame::OnFilePrint() {
  if (!m_view) return;
  QPrintDialog dialog(&Printer(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (!PrintCanvas(Printer(), *m_view, *m_viewWidget)) ShowError(QStringLiteral("Failed to start printing."));
}

void CMainFrame::OnFilePrintPreview() {
  if (!m_view) return;
  QPrintPreviewDialog dialog(&Printer(), this);
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* printer) { PrintCanvas(*printer, *m_view, *m_viewWidget); });
  dialog.exec();
}

void CMainFrame::OnFilePrintSetup() {
  QPageSetupDialog dialog(&Printer(), this);
  dialog.exec();
}

void CMainFrame::ToggleBar(QWidget* bar, int id) {
  bar->setVisible(bar->isHidden());
  m_actions[id]->setChecked(!bar->isHidden());
}

void CMainFrame::ShowError(const QString& text) { m_dialogs.WarningBox(text.toStdString(), kAppTitle); }

// "[*]" is where Qt shows the unsaved-changes mark.
void CMainFrame::UpdateTitle() {
  setWindowTitle(m_doc.Title() + QStringLiteral("[*] - ") + QLatin1String(kAppTitle));
}

void CMainFrame::UpdateRecentFileMenu() {
  const QStringList& entries = m_recentFiles.Entries();
  for (int i = 0; i < kRecentFileCount; ++i) {
    QAction* a = m_recentActions[std::size_t(i)];
    if (entries.isEmpty() && i == 0) {
      // The placeholder, greyed while the list is empty.
      a->setText(QString::fromUtf8(FindCommand(ID_FILE_MRU_FILE1)->label));
      a->setVisible(true);
    } else {
      a->setVisible(i < entries.size());
      if (i < entries.size()) a->setText(RecentLabel(i, entries[i]));
    }
    a->setEnabled(IsCommandEnabled(ID_FILE_MRU_FILE1 + i));
  }
}
