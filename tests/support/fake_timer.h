// A clock that moves only when the test moves it, and a timer whose call
// runs when the clock reaches it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/timer.h"

class FakeTimer : public ITimer {
 public:
  std::int64_t NowMs() const override { return now; }
  void CallAfter(int delayMs, std::function<void()> due) override {
    m_due = now + delayMs;
    m_call = std::move(due);
    ++calls;
  }
  void Cancel() override { m_call = nullptr; }

  bool Pending() const { return bool(m_call); }
  std::int64_t DueAt() const { return m_due; }

  // Moves the clock on by ms, running each call on the way at its time (a
  // call that moves the clock itself takes that long).
  void Advance(std::int64_t ms) {
    const std::int64_t end = now + ms;
    while (m_call && m_due <= end) {
      now = std::max(now, m_due);
      auto call = std::exchange(m_call, nullptr);
      call();
    }
    now = std::max(now, end);
  }

  std::int64_t now = 1000;
  int calls = 0;  // CallAfter requests so far

 private:
  std::int64_t m_due = 0;
  std::function<void()> m_call;
};
