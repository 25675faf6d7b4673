#include "app/recovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "base/atomicfile.h"
#include "base/readfile.h"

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

CRecovery::~CRecovery() {
  if (m_running.valid()) m_running.wait();
}

void CRecovery::Update(bool modified, std::uint64_t change, const QString& source) {
  if (!modified) {
    Discard();
    return;
  }
  m_source = source;
  if (change == m_change && (m_pending || m_written == change || m_running.valid())) return;
  m_change = change;
  if (m_written == change) {
    m_pending = false;
    m_timer.stop();
    return;
  }
  const auto now = m_clock();
  if (!m_pending) m_firstUnwritten = now;
  m_lastChange = now;
  m_pending = true;
  Poll();
}

void CRecovery::Poll() {
  if (!m_pending || m_running.valid()) return;  // a copy under way calls again when done
  const auto now = m_clock();
  const auto due = std::min(m_lastChange + kQuiet, m_firstUnwritten + kMaxDelay);
  if (now < due) return Schedule(due - now);
  StartWrite();
}

void CRecovery::Schedule(std::chrono::steady_clock::duration wait) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
  m_timer.start(int(std::clamp<long long>(ms, 1, 60000)));
}

bool CRecovery::StartWrite() {
  m_pending = false;
  m_timer.stop();
  if (!takeCopy) return false;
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
      return false;
    }
    m_lock = std::move(lock);
    m_path = path;
  }
  Writer write = takeCopy();
  m_runningChange = m_change;
  const std::uint64_t id = ++m_writeId;
  const QString path = m_path;
  const QByteArray source = m_source.toUtf8();
  m_running = std::async(std::launch::async, [this, write = std::move(write), path, source, id] {
    Status written = write(path);
    if (written)
      written = WriteFileAtomically(SourcePath(path).toStdString(),
                                    reinterpret_cast<const std::uint8_t*>(source.constData()), std::size_t(source.size()));
    // Told on the window's thread, unless Finish or Discard took it first.
    QMetaObject::invokeMethod(
        &m_context, [this, id] { if (id == m_writeId && m_running.valid()) TakeOutcome(); }, Qt::QueuedConnection);
    return written;
  });
  return true;
}

void CRecovery::Finish() {
  if (m_running.valid()) TakeOutcome();
}

void CRecovery::TakeOutcome() {
  const Status written = m_running.get();
  if (written)
    m_written = m_runningChange;
  else if (onWriteFailed)
    onWriteFailed(QString::fromStdString(written.error()));
  Poll();  // changes made meanwhile
}

void CRecovery::Discard() {
  if (m_running.valid()) m_running.wait();  // the copy under way goes too
  m_running = {};
  ++m_writeId;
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
    // Read as every file is: a regular file, within a path's length.
    auto source = ReadRegularFile(SourcePath(o.path).toStdString(), 1 << 16);
    if (source) o.source = QString::fromUtf8(reinterpret_cast<const char*>(source->data()), qsizetype(source->size()));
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
