// A steady clock and a one-shot timer on the user-interface thread: what
// playback measures its frames with and waits for the next one by.
#pragma once
#include <cstdint>
#include <functional>

class ITimer {
 public:
  virtual ~ITimer() = default;
  // Milliseconds on a clock that never goes back (its zero is arbitrary).
  virtual std::int64_t NowMs() const = 0;
  // Runs due once, delayMs from now (0: as soon as the pending events are
  // handled), on the user-interface thread. A call still pending is
  // forgotten: there is at most one.
  virtual void CallAfter(int delayMs, std::function<void()> due) = 0;
  // Forgets the pending call, if any.
  virtual void Cancel() = 0;
};
