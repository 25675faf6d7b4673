#include "app/zoltapp.h"

#include <QStatusBar>

#include "app/commandline.h"
#include "app/mainfrm.h"
#include "app/optionsdlg.h"
#include "app/textentrydlg.h"
#include "app/viewwidget.h"
#include "platform/qt/qtgraphics.h"
#include "view/zoltview.h"

namespace {
// How long a line the editor shows stays before the idle text comes back.
constexpr int kStatusMessageMs = 10000;
}  // namespace

CZoltApp::CZoltApp() = default;

// The view goes first: it holds on to the window, the dialogs and the frame.
CZoltApp::~CZoltApp() {
  if (m_frame) m_frame->AttachView(nullptr);
  m_view.reset();
  m_dialogs.reset();
  m_frame.reset();
}

std::future<Result<LoadedDrawing>> CZoltApp::ReadNamedDrawing(const QString& path) {
  return std::async(std::launch::async, [path] { return CZoltDoc::ReadDocument(path); });
}

bool CZoltApp::InitInstance(const QStringList& arguments, const QString& recoveryFolder,
                            std::future<Result<LoadedDrawing>> early) {
  const CommandLine line = ParseCommandLine(arguments);
  if (!early.valid() && !line.drawing.isEmpty()) early = ReadNamedDrawing(line.drawing);
  // The dialogs belong to the view's window, so popup menus open at the
  // view's own coordinates; the frame's messages use the same dialogs.
  auto* window = new ViewWidget;
  m_dialogs = std::make_unique<QtDialogs>(window);
  m_dialogs->SetTextEntryRunner(RunTextEntryDialog);
  m_dialogs->SetOptionsRunner(
      [this](OptionsData& data) { return RunOptionsDialog(data, m_view ? m_view->LastUsedFrame() : 0); });
  m_frame = std::make_unique<CMainFrame>(*m_dialogs, window, recoveryFolder);
  m_dialogs->SetStatusRunner([frame = m_frame.get()](const std::string& text) {
    frame->statusBar()->showMessage(QString::fromStdString(text), kStatusMessageMs);
  });
  m_view = std::make_unique<CZoltView>(ViewServices{*window, *m_dialogs, m_shell, m_frame.get(), &m_timer, &QtPictureDecoder()}, LoadSettings());
  m_frame->AttachView(m_view.get());

  m_frame->resize(m_frame->sizeHint());
  // The first picture is drawn as the window is shown, for the view's first
  // resize; every later one follows a change or a resize.
  m_frame->show();

  // A drawing left by a crash comes first; the one named on the command line
  // is opened when no such drawing was restored (after a restore it waits in
  // the recent files). One that cannot be opened is reported, and the editor
  // stays with an empty drawing.
  // What was read before a question about a recovery copy is read again
  // after it: the file may have changed while the question waited.
  bool asked = false;
  const bool restored = m_frame->OfferRecovery(line.drawing, &asked);
  if (early.valid() && !restored) {
    if (asked)
      m_frame->OpenDocument(line.drawing);
    else
      m_frame->OpenDocument(line.drawing, early.get());
  }
  return true;
}
