// The timer and clock on Qt: a precise single-shot QTimer and a
// QElapsedTimer started with it.
#pragma once
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "platform/timer.h"

class QtTimer : public ITimer {
 public:
  QtTimer();
  std::int64_t NowMs() const override { return m_clock.elapsed(); }
  void CallAfter(int delayMs, std::function<void()> due) override;
  void Cancel() override;

 private:
  QElapsedTimer m_clock;
  QTimer m_timer;
  std::function<void()> m_due;
};
