// Recovery copies of a drawing with unsaved changes, in the user's application
// data folder: written all at once, at most once a minute while there are
// changes the copy does not hold yet, and removed when the changes are saved
// or thrown away. A copy whose editor is gone (its lock file is free) was left
// by a crash and can be restored at the next start.
#pragma once
#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CRecovery {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr std::chrono::seconds kInterval{60};

  // folder: where copies live; the user's application data folder's
  // "recovery" when empty.
  explicit CRecovery(QString folder = {});
  ~CRecovery();  // leaves the copy in place: only Discard removes it
  CRecovery(const CRecovery&) = delete;
  CRecovery& operator=(const CRecovery&) = delete;

  // Writes the drawing, as it is now, to path; false with the reason.
  std::function<bool(const QString& path, QString& error)> write;
  // Told when a copy could not be written.
  std::function<void(const QString& error)> onWriteFailed;
  void SetClock(Clock clock) { m_clock = std::move(clock); }

  // After every change: whether the drawing has unsaved changes, a count that
  // grows with every change of the drawing, and the file it belongs to.
  void Update(bool modified, std::uint64_t change, const QString& source);
  // The changes were saved or thrown away: the copy goes.
  void Discard();
  // Writes the copy when it is due; the timer calls it.
  void Poll();
  bool IsPending() const { return m_pending; }
  const QString& Folder() const { return m_folder; }
  // This editor's copy; empty before its first write.
  const QString& CopyPath() const { return m_path; }

  // A copy left by an editor that ended without closing, held (no other
  // editor offers it meanwhile) until Remove or destruction.
  struct Orphan {
    QString path;
    QString source;  // the drawing's file; empty for an untitled drawing
    QDateTime written;
    std::unique_ptr<QLockFile> lock;
    void Remove();
  };
  // The newest such copy in folder, if any.
  static std::optional<Orphan> ClaimOrphan(const QString& folder);

 private:
  void WriteNow();
  void Schedule(std::chrono::steady_clock::duration wait);

  QString m_folder;
  Clock m_clock;
  QTimer m_timer;
  QString m_path;
  std::unique_ptr<QLockFile> m_lock;
  QString m_source;
  bool m_pending = false;
  std::uint64_t m_change = 0;            // the change the copy should hold
  std::optional<std::uint64_t> m_written;  // the change the copy holds
  std::optional<std::chrono::steady_clock::time_point> m_lastWrite;
};
