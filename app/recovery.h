// Recovery copies of a drawing with unsaved changes, in the user's application
// data folder: written a moment after the changes stop (and while they go on,
// every few seconds), so that a crash or a kill loses only the last seconds
// of work; removed when the changes are saved or thrown away. A copy is
// written on a thread of its own from a snapshot of the drawing, so the
// window goes on meanwhile. A copy whose editor is gone (its lock file is
// free) was left by a crash and can be restored at the next start.
#pragma once
#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>

#include "base/result.h"

class CRecovery {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // A copy is written once the drawing has not changed for kQuiet, and at
  // the latest kMaxDelay after the first change it does not hold yet.
  static constexpr std::chrono::milliseconds kQuiet{1500};
  static constexpr std::chrono::seconds kMaxDelay{5};

  // folder: where copies live; the user's application data folder's
  // "recovery" when empty.
  explicit CRecovery(QString folder = {});
  ~CRecovery();  // waits for a copy being written, and leaves it: only Discard removes it
  CRecovery(const CRecovery&) = delete;
  CRecovery& operator=(const CRecovery&) = delete;

  // Writes a drawing to a path, or fails with the reason. It runs on the
  // copy's own thread, so it may read only what it holds.
  using Writer = std::function<Status(const QString& path)>;
  // Takes the drawing as it is now, on the window's thread, as a Writer.
  std::function<Writer()> takeCopy;
  // Told when a copy could not be written.
  std::function<void(const QString& error)> onWriteFailed;
  void SetClock(Clock clock) { m_clock = std::move(clock); }

  // After every change: whether the drawing has unsaved changes, a count that
  // grows with every change of the drawing, and the file it belongs to.
  void Update(bool modified, std::uint64_t change, const QString& source);
  // The changes were saved or thrown away: the copy goes.
  void Discard();
  // Starts the copy when it is due; the timer calls it.
  void Poll();
  // Waits for the copy being written, if any, and takes its outcome.
  void Finish();
  // Changes the copy does not hold yet, written or to be written.
  bool IsPending() const { return m_pending || m_running.valid(); }
  const QString& Folder() const { return m_folder; }
  // This editor's copy; empty before its first write.
  const QString& CopyPath() const { return m_path; }

  // A copy left by an editor that ended without closing, held (no other
  // editor offers it meanwhile) until Remove, Release or destruction.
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
  bool StartWrite();
  void Schedule(std::chrono::steady_clock::duration wait);
  void TakeOutcome();

  QString m_folder;
  Clock m_clock;
  QTimer m_timer;
  QObject m_context;  // where a finished copy reports, on the window's thread
  QString m_path;
  std::unique_ptr<QLockFile> m_lock;
  QString m_source;
  bool m_pending = false;  // a change to copy that no copy under way holds
  std::uint64_t m_change = 0;              // the change the copy should hold
  std::optional<std::uint64_t> m_written;  // the change the copy holds
  std::chrono::steady_clock::time_point m_lastChange, m_firstUnwritten;
  std::future<Status> m_running;  // the copy being written
  std::uint64_t m_runningChange = 0;  // the change it holds
  std::uint64_t m_writeId = 0;        // which copy its outcome belongs to
};
