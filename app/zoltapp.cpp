#include "app/zoltapp.h"

#include "app/mainfrm.h"
#include "app/textentrydlg.h"
#include "app/viewwidget.h"
#include "view/zoltview.h"

CZoltApp::CZoltApp() = default;

// The view goes first: it holds on to the window and the dialogs.
CZoltApp::~CZoltApp() {
  if (m_frame) m_frame->AttachView(nullptr);
  m_view.reset();
  m_dialogs.reset();
  m_frame.reset();
}

bool CZoltApp::InitInstance(const QStringList& arguments) {
  // The dialogs belong to the view's window, so popup menus open at the
  // view's own coordinates; the frame's messages use the same dialogs.
  auto* window = new ViewWidget;
  m_dialogs = std::make_unique<QtDialogs>(window);
  m_dialogs->SetTextEntryRunner(RunTextEntryDialog);
  m_frame = std::make_unique<CMainFrame>(*m_dialogs, window);
  m_view = std::make_unique<CZoltView>(ViewServices{*window, *m_dialogs, m_shell}, LoadSettings());
  m_frame->AttachView(m_view.get());

  if (arguments.size() > 1 && !m_frame->OpenDocument(arguments[1])) return false;

  m_frame->resize(m_frame->sizeHint());
  m_frame->show();
  // The first picture; every later one follows a change or a resize.
  m_view->Redraw();
  return true;
}
