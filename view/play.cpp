// Playing the movie in the editor's window, and the onion skin's switch.
// While playing, the window shows the played frame instead of the current
// one; nothing of the editor's state changes, so the drawing, the selection
// and the current frame are as they were when playback stops.
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/memory.h"
#include "view/onionskin.h"
#include "view/zoltview.h"

void CZoltView::OnPlay() {
  if (IsPlaying()) {
    StopPlayback();
    return;
  }
  // A gesture under way would go on editing a frame that is not shown.
  if (m_services.window.HasCapture()) {
    m_services.dialogs.ShowStatus("Release the mouse button first: playback starts when no drawing is under way.");
    return;
  }
  m_played.Clear();
  m_services.window.SetFramesPassing(true);
  if (!m_playback.Start(LastUsedFrame(), PlayedRate(m_nRate), m_nPlays, EndFrame())) {
    m_services.window.SetFramesPassing(false);
    m_services.dialogs.ShowStatus("Playback is not available: the editor has no timer here.");
  }
}

void CZoltView::StopPlayback() {
  if (!IsPlaying()) return;
  LetPlayedFramesGo();
  Redraw();
  // What the played frames took lies scattered between what stays.
  ReturnFreedMemory();
  m_services.dialogs.ShowStatus("Playback stopped at frame " + std::to_string(m_playback.LastShown()) + ".");
}

void CZoltView::LetPlayedFramesGo() {
  m_playback.Stop();
  m_played.Clear();
  m_services.window.SetFramesPassing(false);
}

void CZoltView::ShowPlayedFrame(int frame) {
  Redraw();
  const int plays = m_playback.Plays();
  if (m_playback.Ended()) {
    // The time the banner moves for, its end frame's own included, as the
    // ad networks count it.
    const double seconds = double(CPlayback::FinalStep(m_playback.LastFrame(), plays, frame) + 1) / m_playback.Rate();
    // Tenths rounded up, as the export's warnings give the time, so that a
    // time over a limit never reads as the limit.
    char time[32];
    std::snprintf(time, sizeof time, "%.1f", std::ceil(seconds * 10 - 1e-9) / 10);
    std::string t = time;
    if (t.ends_with(".0")) t.resize(t.size() - 2);
    m_services.dialogs.ShowStatus("Played " + std::string(plays == 1 ? "once" : std::to_string(plays) + " times") +
                                  " in " + t + " s: the movie stays on its end frame, " + std::to_string(frame) +
                                  ". Enter or Escape goes back to frame " + std::to_string(m_nFrame) + ".");
    return;
  }
  std::string status = "Playing frame " + std::to_string(frame) + " of " + std::to_string(m_playback.LastFrame());
  if (plays > 0) status += ", play " + std::to_string(m_playback.Pass()) + " of " + std::to_string(plays) + ",";
  status += " at " + std::to_string(m_playback.Rate()) + " frames a second";
  if (m_nRate <= 0) status += " (the movie's rate is 0)";
  m_services.dialogs.ShowStatus(status + ". Enter or Escape stops.");
}

void CZoltView::OnOnionSkin() {
  m_bOnionSkin = !m_bOnionSkin;
  if (!m_bOnionSkin) m_onion.clear();  // its surfaces go back to the window
  Redraw();
}

bool CZoltView::PressStopsPlayback(int x, int y) {
  if (!IsPlaying()) return false;
  StopPlayback();
  // The work area showed a frame that is not the current one: a press there
  // must not edit what lay under it in the current frame.
  return y >= m_nPaletteTop && x > m_nPaletteWidth;
}
