#include "view/playback.h"

#include <algorithm>
#include <climits>

#include "platform/timer.h"

CPlayback::CPlayback(ITimer* timer, std::function<void(int)> show) : m_timer(timer), m_show(std::move(show)) {}

CPlayback::~CPlayback() { Stop(); }

std::int64_t CPlayback::StepAt(std::int64_t elapsedMs, int rate) {
  return std::max<std::int64_t>(elapsedMs, 0) * std::max(rate, 1) / 1000;
}

// The first whole millisecond at which StepAt reaches step.
std::int64_t CPlayback::StepStart(std::int64_t step, int rate) {
  const std::int64_t r = std::max(rate, 1);
  return (step * 1000 + r - 1) / r;
}

std::int64_t CPlayback::FinalStep(int lastFrame, int plays, int endFrame) {
  if (plays <= 0) return -1;
  const int last = std::max(lastFrame, 1);
  const int end = endFrame >= 1 && endFrame <= last ? endFrame : last;
  return std::int64_t(plays - 1) * last + end - 1;
}

bool CPlayback::Start(int lastFrame, int rate, int plays, int endFrame) {
  if (!m_timer) return false;
  Stop();
  m_last = std::max(lastFrame, 1);
  m_rate = std::max(rate, 1);
  m_plays = std::max(plays, 0);
  m_final = FinalStep(m_last, m_plays, endFrame);
  m_start = m_timer->NowMs();
  m_step = 0;
  m_skipped = 0;
  m_frame = 1;
  m_ended = false;
  m_playing = true;
  // One pass of one frame ends as it starts.
  if (m_final == 0) m_ended = true;
  if (m_show) m_show(m_frame);
  // Showing may have stopped it (a show that gives up, a test).
  if (m_playing && !m_ended) ScheduleNext();
  return true;
}

void CPlayback::Stop() {
  if (!m_playing) return;
  m_playing = false;
  m_timer->Cancel();
}

void CPlayback::Tick() {
  if (!m_playing || m_ended) return;
  std::int64_t step = StepAt(m_timer->NowMs() - m_start, m_rate);
  // However late this step, it carries the movie no further than its end.
  if (m_final >= 0 && step >= m_final) {
    step = m_final;
    m_ended = true;
  }
  if (step > m_step) {
    m_skipped += step - m_step - 1;
    m_step = step;
    const int frame = int(step % m_last) + 1;
    // The end frame is shown anew, also when it is the frame before: the
    // window then says that the movie has ended.
    if (frame != m_frame || m_ended) {
      m_frame = frame;
      if (m_show) m_show(frame);
      if (!m_playing) return;
    }
  }
  if (!m_ended) ScheduleNext();
}

void CPlayback::ScheduleNext() {
  // Measured after showing: when that took past the next frame's time, the
  // next tick comes at once and shows the frame due then.
  const std::int64_t wait = StepStart(m_step + 1, m_rate) - (m_timer->NowMs() - m_start);
  m_timer->CallAfter(int(std::clamp<std::int64_t>(wait, 0, INT_MAX)), [this] { Tick(); });
}
