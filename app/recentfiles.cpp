/*
 * Keeps absolute paths, newest first, in step with numbered keys in the user's settings: the
 * constructor reads them, and each later change rewrites the whole set.
 */
#include "app/recentfiles.h"

#include <QFileInfo>
#include <QSettings>

namespace {
constexpr const char* kSection = "Recent File List";
QString Key(int i) { return QStringLiteral("File%1").arg(i + 1); }
}  // namespace

CRecentFileList::CRecentFileList(int size, QString organisation, QString application)
    : m_size(size), m_organisation(std::move(organisation)), m_application(std::move(application)) {
  QSettings store(m_organisation, m_application);
  store.beginGroup(kSection);
  for (int i = 0; i < m_size; ++i) {
    QString path = store.value(Key(i)).toString();
    // Gaps and duplicates close up, so with only File1 and File3 stored, File3 becomes entry 1.
    if (!path.isEmpty() && !m_entries.contains(path)) m_entries.append(path);
  }
}

void CRecentFileList::Add(const QString& path) {
  // Made absolute before comparing, so a relative spelling of a listed file moves its entry
  // instead of adding another.
  QString full = QFileInfo(path).absoluteFilePath();
  m_entries.removeAll(full);
  m_entries.prepend(full);
  while (m_entries.size() > m_size) m_entries.removeLast();
  Save();
}

void CRecentFileList::Remove(int index) {
  if (index < 0 || index >= m_entries.size()) return;
  m_entries.removeAt(index);
  Save();
}

// Written at once rather than at exit, so the list survives a crash.
void CRecentFileList::Save() const {
  QSettings store(m_organisation, m_application);
  store.beginGroup(kSection);
  for (int i = 0; i < m_size; ++i) {
    // Unused keys must go, or a removed entry would return at the next start.
    if (i < m_entries.size())
      store.setValue(Key(i), m_entries[i]);
    else
      store.remove(Key(i));
  }
}
