#include "platform/qt/qttimer.h"

#include <algorithm>
#include <utility>

QtTimer::QtTimer() {
  m_clock.start();
  m_timer.setSingleShot(true);
  // Frames a few milliseconds apart: the coarse timer's 5% slack would show.
  m_timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&m_timer, &QTimer::timeout, [this] {
    // The call may ask for the next one.
    auto due = std::exchange(m_due, nullptr);
    if (due) due();
  });
}

void QtTimer::CallAfter(int delayMs, std::function<void()> due) {
  m_due = std::move(due);
  m_timer.start(std::max(delayMs, 0));
}

void QtTimer::Cancel() {
  m_timer.stop();
  m_due = nullptr;
}
