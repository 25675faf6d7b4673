/*
 * Shows the keyboard's lock states in three status bar labels. A filter on the whole application
 * sees lock keys whichever widget has the focus, and Refresh then asks the query anew instead of
 * toggling a remembered state.
 */
#include "app/statusindicators.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

CStatusIndicators::CStatusIndicators(QStatusBar* bar, Query query) : QObject(bar), m_query(std::move(query)) {
  const char* texts[] = {"CAP", "NUM", "SCRL"};
  for (std::size_t i = 0; i < m_panes.size(); ++i) {
    auto* pane = new QLabel(QString::fromLatin1(texts[i]), bar);
    pane->setObjectName(QString::fromLatin1(texts[i]));
    pane->setAlignment(Qt::AlignCenter);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(pane->text()) + 12);
    bar->addPermanentWidget(pane);
    m_panes[i] = pane;
  }
  if (qApp) qApp->installEventFilter(this);
  Refresh();
}

CStatusIndicators::~CStatusIndicators() {
  if (qApp) qApp->removeEventFilter(this);
}

void CStatusIndicators::Refresh() {
  std::optional<LockStates> s = m_query ? m_query() : std::nullopt;
  // The order must match the labels' texts in the constructor. With no answer from the query, all
  // three are off.
  bool on[3] = {s && s->caps, s && s->num, s && s->scroll};
  for (std::size_t i = 0; i < m_panes.size(); ++i) m_panes[i]->setEnabled(on[i]);
}

bool CStatusIndicators::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock) Refresh();
      break;
    }
    case QEvent::ApplicationStateChange:
      // The locks may have been switched while another application had the keyboard.
      Refresh();
      break;
    default:
      break;
  }
  // The base class returns false, so the watched event still reaches its target.
  return QObject::eventFilter(watched, event);
}
