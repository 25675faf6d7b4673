// The document: it holds no data. It only knows the file it was last opened
// from or saved to, which names the window.
#pragma once
#include <QString>

class CZoltDoc {
 public:
  // A fresh, untitled document.
  void OnNewDocument() { m_strPathName.clear(); }
  // Opens the file for reading and reads nothing; false with a reason when it
  // cannot be opened.
  bool OnOpenDocument(const QString& path, QString& error);
  // Writes the (empty) content to path, replacing the file only when the
  // whole write succeeded; false with a reason otherwise.
  bool OnSaveDocument(const QString& path, QString& error);

  const QString& PathName() const { return m_strPathName; }
  // The file name without its folder, or "Untitled".
  QString Title() const;

 private:
  QString m_strPathName;
};
