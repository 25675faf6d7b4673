// The recent-file list of the File menu, most recent first, kept in the
// user's settings under "Recent File List".
#pragma once
#include <QString>
#include <QStringList>

class CRecentFileList {
 public:
  CRecentFileList(int size, QString organisation, QString application);

  // Puts path first, dropping an older entry of the same file and the
  // entries beyond the list's size.
  void Add(const QString& path);
  void Remove(int index);
  const QStringList& Entries() const { return m_entries; }

 private:
  void Save() const;

  int m_size;
  QString m_organisation, m_application;
  QStringList m_entries;
};
