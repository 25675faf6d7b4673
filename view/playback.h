// Playing the movie's frames in a loop in real time, for ever or a number of
// times. The time elapsed since the start decides the frame: a frame that
// takes long to show delays only itself, and the frames whose time passed
// meanwhile are skipped, so the movie keeps its rate; once the time of the
// last pass's end frame has come, that frame shows and stays, however late
// the step that got there. The editor's own state is never touched: the
// view shows the played frame instead of its current one while playing, so
// stopping leaves everything as it was before.
#pragma once
#include <cstdint>
#include <functional>

class ITimer;

class CPlayback {
 public:
  // show draws a frame: at the start, and whenever the frame to show changes.
  CPlayback(ITimer* timer, std::function<void(int frame)> show);
  ~CPlayback();
  CPlayback(const CPlayback&) = delete;
  CPlayback& operator=(const CPlayback&) = delete;

  // Plays frames 1 to lastFrame, rate frames a second (both at least 1);
  // shows frame 1 at once. plays > 0 plays them that many times, the last
  // time up to endFrame (1 to lastFrame; 0 is lastFrame), which then stays.
  // False, and nothing done, without a timer.
  bool Start(int lastFrame, int rate, int plays = 0, int endFrame = 0);
  void Stop();
  // From the start until Stop, the end frame's time included.
  bool Playing() const { return m_playing; }
  // The plays are over: the end frame shows, and nothing more is timed.
  bool Ended() const { return m_playing && m_ended; }
  int Plays() const { return m_plays; }
  // The pass under way, 1 to Plays() (counting on for ever when 0).
  int Pass() const { return int(m_step / m_last) + 1; }
  // The frame shown, 1 to the last frame; 0 when not playing.
  int Frame() const { return m_playing ? m_frame : 0; }
  // The frame shown last, also once stopped; 0 before the first start.
  int LastShown() const { return m_frame; }
  int LastFrame() const { return m_last; }
  int Rate() const { return m_rate; }
  // Frames whose time came and went while another was being shown, since
  // the start.
  std::int64_t Skipped() const { return m_skipped; }

  // Which step of the loop (0, 1, 2 ... counting every frame since the
  // start) is due elapsedMs after the start, at rate frames a second; and
  // when step n is due.
  static std::int64_t StepAt(std::int64_t elapsedMs, int rate);
  static std::int64_t StepStart(std::int64_t step, int rate);
  // The step that shows the end frame of the last pass; -1 for ever.
  static std::int64_t FinalStep(int lastFrame, int plays, int endFrame);

 private:
  void Tick();
  void ScheduleNext();

  ITimer* m_timer;
  std::function<void(int)> m_show;
  bool m_playing = false;
  int m_last = 1, m_rate = 1, m_frame = 0, m_plays = 0;
  bool m_ended = false;
  std::int64_t m_start = 0, m_step = 0, m_skipped = 0, m_final = -1;
};
