#include "app/recovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// The drawing's file, kept beside the copy.
QString SourcePath(const QString& copy) { return copy + QStringLiteral(".source"); }
QString LockPath(const QString& copy) {
  QString base = copy;
  base.chop(4);  // ".fat"
  return base + QStringLiteral(".lock");
}
}  // namespace

CRecovery::CRecovery(QString folder) : m_folder(std::move(folder)), m_clock(&std::chrono::steady_clock::now) {
  if (m_folder.isEmpty())
    m_folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
  m_timer.setSingleShot(true);
  QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
}

CRecovery::~CRecovery() = default;

void CRecovery::Update(bool modified, std::uint64_t change, const QString& source) {
  if (!modified) {
    Discard();
    return;
  }
  m_source = source;
  m_change = change;
  if (m_written == change) {
    m_pending = false;
    m_timer.stop();
    return;
  }
  m_pending = true;
  Poll();
}

void CRecovery::Poll() {
  if (!m_pending) return;
  const auto now = m_clock();
  if (m_lastWrite && now - *m_lastWrite < kInterval) {
    Schedule(*m_lastWrite + kInterval - now);
    return;
  }
  WriteNow();
}

void CRecovery::Schedule(std::chrono::steady_clock::duration wait) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
  m_timer.start(int(std::max<long long>(ms, 1)));
}

void CRecovery::WriteNow() {
  m_pending = false;
  m_timer.stop();
  m_lastWrite = m_clock();
  if (!write) return;
  if (m_path.isEmpty()) {
    // The lock first: from then on no other editor takes the copy for a crash's.
    QDir().mkpath(m_folder);
    const QString path = QStringLiteral("%1/drawing-%2-%3.fat")
                             .arg(m_folder)
                             .arg(QCoreApplication::applicationPid())
                             .arg(QDateTime::currentMSecsSinceEpoch());
    auto lock = std::make_unique<QLockFile>(LockPath(path));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
      if (onWriteFailed) onWriteFailed(QStringLiteral("the recovery folder %1 cannot be used").arg(m_folder));
      return;
    }
    m_lock = std::move(lock);
    m_path = path;
  }
  QString error;
  QSaveFile source(SourcePath(m_path));
  if (!write(m_path, error) || !source.open(QIODevice::WriteOnly) || source.write(m_source.toUtf8()) < 0 ||
      !source.commit()) {
    if (error.isEmpty()) error = source.errorString();
    if (onWriteFailed) onWriteFailed(error);
    return;
  }
  m_written = m_change;
}

void CRecovery::Discard() {
  m_pending = false;
  m_timer.stop();
  m_written.reset();
  if (m_path.isEmpty()) return;
  QFile::remove(m_path);
  QFile::remove(SourcePath(m_path));
}

std::optional<CRecovery::Orphan> CRecovery::ClaimOrphan(const QString& folder) {
  const QFileInfoList copies =
      QDir(folder).entryInfoList({QStringLiteral("*.fat")}, QDir::Files, QDir::Time);  // newest first
  for (const QFileInfo& copy : copies) {
    auto lock = std::make_unique<QLockFile>(LockPath(copy.absoluteFilePath()));
    lock->setStaleLockTime(0);  // only a lock whose editor is gone is free
    if (!lock->tryLock(0)) continue;
    Orphan o;
    o.path = copy.absoluteFilePath();
    o.written = copy.lastModified();
    QFile source(SourcePath(o.path));
    if (source.open(QIODevice::ReadOnly)) o.source = QString::fromUtf8(source.readAll());
    o.lock = std::move(lock);
    return o;
  }
  return std::nullopt;
}

void CRecovery::Orphan::Remove() {
  QFile::remove(path);
  QFile::remove(SourcePath(path));
  lock.reset();  // unlocking removes the lock file
}
