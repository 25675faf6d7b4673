#include "app/zoltdoc.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool CZoltDoc::OnOpenDocument(const QString& path, QString& error) {
  QFile file(path);
  if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
    error = file.errorString();
    if (QFileInfo(path).isDir()) error = QStringLiteral("It is a folder.");
    return false;
  }
  m_strPathName = QFileInfo(path).absoluteFilePath();
  return true;
}

bool CZoltDoc::OnSaveDocument(const QString& path, QString& error) {
  // The document has no content; what reaches the disk is an empty file,
  // written beside the target and renamed over it.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || !file.commit()) {
    error = file.errorString();
    return false;
  }
  m_strPathName = QFileInfo(path).absoluteFilePath();
  return true;
}

QString CZoltDoc::Title() const {
  return m_strPathName.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_strPathName).fileName();
}
