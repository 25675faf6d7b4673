#include "app/mainfrm.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>

#include "app/commandtable.h"
#include "app/printing.h"
#include "app/statusindicators.h"
#include "app/toolbaricons.h"
#include "app/viewwidget.h"
#include "platform/host.h"
#include "platform/qt/qtservices.h"
#include "view/zoltview.h"

namespace {
constexpr const char* kAppTitle = "zolt";

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The document has no file type of its own: Open and Save As list every file.
FileDialogRequest AnyFile() {
  FileDialogRequest r;
  r.filterLabel = "All Files";
  r.filterPattern.assign(1, '*');
  return r;
}

// "&2 /home/me/banner.fat": the entry's number is its mnemonic.
QString RecentLabel(int index, const QString& path) {
  QString shown = QDir::toNativeSeparators(path);
  shown.replace(QLatin1Char('&'), QLatin1String("&&"));
  return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}
}  // namespace

CMainFrame::CMainFrame(IDialogs& dialogs, ViewWidget* viewWindow)
    : m_dialogs(dialogs),
      m_viewWidget(viewWindow ? viewWindow : new ViewWidget),
      m_recentFiles(kRecentFileCount, kSettingsOrganisation, kSettingsApplication) {
  m_viewWidget->setObjectName(QStringLiteral("view"));
  setCentralWidget(m_viewWidget);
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
}

CMainFrame::~CMainFrame() { m_viewWidget->SetView(nullptr); }

void CMainFrame::AttachView(CZoltView* view) {
  m_view = view;
  m_viewWidget->SetView(view);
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
  for (int id : ToolBarButtons()) {
    if (id == 0) continue;
    m_actions[id]->setIcon(ToolBarIcon(id));
    m_actions[id]->setIconVisibleInMenu(false);
  }
}

void CMainFrame::CreateMenus() {
  for (const MenuSpec& spec : MainMenu()) {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(spec.label));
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
  if (id == ID_EDIT_UNDO) return false;  // nothing is ever undone
  if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + kRecentFileCount)
    return id - ID_FILE_MRU_FILE1 < m_recentFiles.Entries().size();
  return true;
}

void CMainFrame::OnCommand(int id) {
  if (onCommand) onCommand(id);
  if (!IsCommandEnabled(id)) return;
  if (m_view && m_view->OnCommand(id)) return;
  HandleFrameCommand(id);
}

bool CMainFrame::HandleFrameCommand(int id) {
  if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + kRecentFileCount) {
    OnRecentFile(id - ID_FILE_MRU_FILE1);
    return true;
  }
  switch (id) {
    case ID_FILE_NEW:
      // The same document and view live on; the editor keeps its drawing.
      m_doc.OnNewDocument();
      UpdateTitle();
      return true;
    case ID_FILE_OPEN: OnFileOpen(); return true;
    case ID_FILE_SAVE_AS: OnFileSaveAs(); return true;
    case ID_FILE_PRINT: OnFilePrint(); return true;
    case ID_FILE_PRINT_PREVIEW: OnFilePrintPreview(); return true;
    case ID_FILE_PRINT_SETUP: OnFilePrintSetup(); return true;
    case ID_APP_EXIT: close(); return true;
    case ID_VIEW_TOOLBAR: ToggleBar(m_toolBar, id); return true;
    case ID_VIEW_STATUS_BAR: ToggleBar(statusBar(), id); return true;
    case ID_APP_ABOUT: m_dialogs.MessageBox("Bla-bla-bla", "uau"); return true;
    case ID_NEXT_PANE:
    case ID_PREV_PANE:
      return true;  // the frame has a single pane
    default:
      return false;
  }
}

void CMainFrame::OnFileOpen() {
  FileDialogRequest request = AnyFile();
  request.save = false;
  std::string path;
  if (!m_dialogs.FileDialog(request, path) || path.empty()) return;
  OpenDocument(Q(path));
}

bool CMainFrame::OpenDocument(const QString& path) {
  QString error;
  if (!m_doc.OnOpenDocument(path, error)) {
    ShowError(QStringLiteral("Failed to open document.\n%1\n%2").arg(QDir::toNativeSeparators(path), error));
    return false;
  }
  m_recentFiles.Add(m_doc.PathName());
  UpdateRecentFileMenu();
  UpdateTitle();
  return true;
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

void CMainFrame::OnFileSaveAs() {
  FileDialogRequest request = AnyFile();
  request.save = true;
  request.initialName = (m_doc.PathName().isEmpty() ? m_doc.Title() : m_doc.PathName()).toStdString();
  request.overwritePrompt = true;
  std::string path;
  if (!m_dialogs.FileDialog(request, path) || path.empty()) return;
  QString error;
  if (!m_doc.OnSaveDocument(Q(path), error)) {
    ShowError(QStringLiteral("Failed to save document.\n%1\n%2").arg(QDir::toNativeSeparators(Q(path)), error));
    return;
  }
  m_recentFiles.Add(m_doc.PathName());
  UpdateRecentFileMenu();
  UpdateTitle();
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

void CMainFrame::ShowError(const QString& text) { m_dialogs.MessageBox(text.toStdString(), kAppTitle); }

void CMainFrame::UpdateTitle() { setWindowTitle(m_doc.Title() + QStringLiteral(" - ") + QLatin1String(kAppTitle)); }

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
