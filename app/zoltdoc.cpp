#include "app/zoltdoc.h"

#include <QFileInfo>

#include "view/zoltview.h"

void CZoltDoc::AttachView(CZoltView* view) {
  m_view = view;
  if (m_view) MarkSaved();
}

void CZoltDoc::MarkSaved() {
  m_saved = TakeSnapshot(*m_view);
  m_last = m_saved;
  m_bModified = false;
  ++m_nChanges;
}

void CZoltDoc::OnNewDocument() {
  m_strPathName.clear();
  if (!m_view) return;
  m_view->NewDrawing();
  m_view->Redraw();
  MarkSaved();
}

std::optional<LoadedDrawing> CZoltDoc::ReadDocument(const QString& path, QString& error,
                                                    const QString& pictureFolder) const {
  auto loaded = LoadFatFile(QFileInfo(path).absoluteFilePath().toStdString(), pictureFolder.toStdString());
  if (!loaded) {
    error = QString::fromStdString(loaded.error());
    return std::nullopt;
  }
  return std::move(*loaded);
}

void CZoltDoc::ShowDocument(LoadedDrawing loaded, const QString& path) {
  m_strPathName = QFileInfo(path).absoluteFilePath();
  if (!m_view) return;
  ShowDrawing(*m_view, std::move(loaded.drawing));
  MarkSaved();
}

void CZoltDoc::ShowRecovered(LoadedDrawing loaded, const QString& source) {
  m_strPathName = source.isEmpty() ? QString() : QFileInfo(source).absoluteFilePath();
  if (!m_view) return;
  ShowDrawing(*m_view, std::move(loaded.drawing));
  m_saved.reset();
  m_last.reset();
  CheckModified();
}

bool CZoltDoc::OnSaveDocument(const QString& path, QString& error) {
  const QString full = QFileInfo(path).absoluteFilePath();
  if (!m_view) {
    error = QStringLiteral("There is no drawing to save.");
    return false;
  }
  Status saved = SaveFatFile(*m_view, full.toStdString());
  if (!saved) {
    error = QString::fromStdString(saved.error());
    return false;
  }
  m_strPathName = full;
  MarkSaved();
  return true;
}

bool CZoltDoc::WriteCopy(const QString& path, QString& error) const {
  if (!m_view) return false;
  Status saved = SaveFatFile(*m_view, path.toStdString(), /*relativePictures=*/false);
  if (!saved) error = QString::fromStdString(saved.error());
  return saved.ok();
}

bool CZoltDoc::CheckModified() {
  if (!m_view) return false;
  DocumentSnapshot now = TakeSnapshot(*m_view);
  if (!m_last || now != *m_last) ++m_nChanges;
  m_bModified = !m_saved || now != *m_saved;
  m_last = std::move(now);
  return m_bModified;
}

QString CZoltDoc::Title() const {
  return m_strPathName.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_strPathName).fileName();
}
