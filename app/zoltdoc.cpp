#include "app/zoltdoc.h"

#include <QFileInfo>
#include <utility>

#include "platform/memory.h"
#include "view/zoltview.h"

void CZoltDoc::AttachView(CZoltView* view) {
  m_view = view;
  if (!m_view) {
    m_history = DocumentHistory();
    m_runOf = nullptr;
    HistoryChanged();
    return;
  }
  MarkSaved();
  StartHistory();
}

void CZoltDoc::MarkSaved() {
  m_saved = TakeSnapshot(*m_view);
  m_last = m_saved;
  m_bModified = false;
  ++m_nChanges;
}

void CZoltDoc::StartHistory() {
  m_runOf = nullptr;
  m_history.Reset(m_last ? *m_last : TakeSnapshot(*m_view));
  // A drawing shown before and its history are gone: the memory they took
  // lies scattered between what stays. While the frames of a drawing just
  // opened are being made, that waits for them: the window gives the memory
  // back once they are in.
  if (!m_view->FramesPending()) ReturnFreedMemory();
  HistoryChanged();
}

void CZoltDoc::HistoryChanged() {
  if (onHistoryChanged) onHistoryChanged();
}

void CZoltDoc::OnNewDocument() {
  m_strPathName.clear();
  if (!m_view) return;
  m_view->NewDrawing();
  m_view->Redraw();
  MarkSaved();
  StartHistory();
}

Result<LoadedDrawing> CZoltDoc::ReadDocument(const QString& path, const QString& pictureFolder) {
  return LoadFatFile(QFileInfo(path).absoluteFilePath().toStdString(), pictureFolder.toStdString());
}

void CZoltDoc::ShowDocument(LoadedDrawing loaded, const QString& path) {
  m_strPathName = QFileInfo(path).absoluteFilePath();
  if (!m_view) return;
  // Nothing is made beside the window before it has shown the drawing.
  ShowDrawingFirst(*m_view, std::move(loaded.drawing), FramesBegin::WhenNeeded);
  MarkSaved();
  StartHistory();
}

void CZoltDoc::ShowRecovered(LoadedDrawing loaded, const QString& source) {
  m_strPathName = source.isEmpty() ? QString() : QFileInfo(source).absoluteFilePath();
  if (!m_view) return;
  ShowDrawing(*m_view, std::move(loaded.drawing));
  // With no saved snapshot the check below must report a modified drawing. StartHistory goes
  // first, so that check compares with the recovered drawing and not with the history of the one
  // before.
  m_saved.reset();
  m_last.reset();
  StartHistory();
  CheckModified();
}

Status CZoltDoc::OnSaveDocument(const QString& path) {
  const QString full = QFileInfo(path).absoluteFilePath();
  if (!m_view) return Status::fail("There is no drawing to save.");
  // A gesture's half-done change is no state to keep: the drawing the last
  // check saw (before the gesture began) is written instead.
  m_bSavedBeforeGesture = InGesture() && m_last;
  Status saved = m_bSavedBeforeGesture ? SaveFatFile(*m_last, full.toStdString())
                                       : SaveFatFile(*m_view, full.toStdString());
  if (!saved) return saved;
  m_strPathName = full;
  if (!m_bSavedBeforeGesture) {
    MarkSaved();
    return {};
  }
  m_saved = m_last;
  m_bModified = TakeSnapshot(*m_view) != *m_saved;
  ++m_nChanges;
  return {};
}

bool CZoltDoc::InGesture() const { return m_view && m_view->Services().window.HasCapture(); }

bool CZoltDoc::CheckModified(bool recordStep) {
  if (!m_view) return false;
  DocumentSnapshot now = TakeSnapshot(*m_view);
  const CSceneObject* depthOf = std::exchange(m_view->m_pDepthChanged, nullptr);
  const CSceneObject* opacityOf = std::exchange(m_view->m_pOpacityChanged, nullptr);
  const CSceneObject* runOf = depthOf ? depthOf : opacityOf;
  const bool opacityRun = !depthOf && opacityOf;
  if (recordStep) {
    const bool folded =
        runOf && runOf == m_runOf && opacityRun == m_opacityRun && m_history.FoldIntoLatest(now);
    const bool recorded = !folded && m_history.Record(now, m_view->m_strAction, {m_view->m_nLayer, m_view->m_nFrame});
    if (folded || recorded) {
      m_runOf = runOf;
      m_opacityRun = opacityRun;
      HistoryChanged();
    }
  }
  if (!m_last || now != *m_last) ++m_nChanges;
  m_bModified = !m_saved || now != *m_saved;
  m_last = std::move(now);
  return m_bModified;
}

bool CZoltDoc::Undo() {
  if (!m_view || !m_history.Undo(*m_view)) return false;
  m_runOf = nullptr;
  HistoryChanged();
  CheckModified(/*recordStep=*/false);
  return true;
}

bool CZoltDoc::Redo() {
  if (!m_view || !m_history.Redo(*m_view)) return false;
  m_runOf = nullptr;
  HistoryChanged();
  CheckModified(/*recordStep=*/false);
  return true;
}

QString CZoltDoc::Title() const {
  return m_strPathName.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_strPathName).fileName();
}
