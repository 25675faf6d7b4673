// The status bar's CAP, NUM and SCRL panes: shown enabled while the lock is
// on and greyed while it is off or the window system cannot tell.
#pragma once
#include <QObject>
#include <array>
#include <functional>
#include <optional>

class QLabel;
class QStatusBar;

struct LockStates {
  bool caps = false, num = false, scroll = false;
};

// The keyboard's lock states as the window system reports them; nothing when
// it cannot tell (only X11 can be asked).
std::optional<LockStates> QueryLockStates();

class CStatusIndicators : public QObject {
 public:
  using Query = std::function<std::optional<LockStates>()>;
  // Adds the three panes to the right end of bar.
  explicit CStatusIndicators(QStatusBar* bar, Query query = QueryLockStates);
  ~CStatusIndicators() override;

  void Refresh();
  QLabel* Pane(int i) const { return m_panes[std::size_t(i)]; }

 protected:
  // Lock keys and the application's activation refresh the panes.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Query m_query;
  std::array<QLabel*, 3> m_panes{};
};
