// Pointer input in window pixels, forwarded by the window: a left-button
// gesture is a press (classified into a screen area), moves and a release.
#include <algorithm>

#include "view/zoltview.h"

namespace {
// Sponsor-link click bands: x strictly inside the panel, y strictly inside
// one band.
constexpr int kSponsorBands[5][2] = {{120, 140}, {140, 180}, {180, 220}, {220, 260}, {260, 300}};
constexpr int kScrollLimit = 380;
}  // namespace

int CZoltView::AreaAt(int x, int y) {
  int area = AREA_NONE;
  const int frame = (x - m_nTimelineLeft) / kFrameWidth + 1 + m_nFirstFrame;
  if (y < kHeaderHeight && x >= m_nTimelineLeft) {
    area = AREA_HEADER;
    SelectCell(m_nLayer, frame);
  }
  if (y >= kHeaderHeight && y < m_nPaletteTop && x >= m_nTimelineLeft) {
    area = AREA_CELLS;
    SelectCell(std::min((y - kHeaderHeight) / kLayerRowHeight, 3), frame);
  }
  if (y >= kHeaderHeight && y < m_nPaletteTop && x < m_nTimelineLeft) area = AREA_LAYERS;
  if (y >= m_nPaletteTop && x > m_nPaletteWidth) area = AREA_WORK;
  return area;
}

void CZoltView::OnLButtonDown(int x, int y, unsigned flags) {
  EnsureAllFrames();
  m_bPressStoppedPlayback = PressStopsPlayback(x, y);
  if (m_bPressStoppedPlayback) return;
  m_nPressFlags = flags;
  m_nPressArea = AreaAt(x, y);
  const int left = SponsorLeft();
  for (int i = 0; i < 5; ++i)
    if (x > left && x < left + kSponsorWidth && y > kSponsorBands[i][0] && y < kSponsorBands[i][1])
      m_services.shell.OpenUrl(m_settings.sponsorUrls[std::size_t(i)]);
  if (x < m_nPaletteWidth) {
    OnPalettePress(x, y);
    m_nPressArea = AREA_PALETTE;
    auto dc = m_services.window.GetClientDC();
    DrawPanels(dc.get());
  }
  // Moves and the release reach the view even outside its window.
  m_services.window.SetCapture();
  if (m_nPressArea == AREA_WORK) OnCanvasPress(FPoint(x, y));
}

void CZoltView::OnMouseMove(int x, int y) {
  IViewWindow& window = m_services.window;
  if (!window.HasCapture()) return;
  if (m_nPressArea == AREA_HEADER) {
    // One step per move: scroll while the pointer is held beyond either end,
    // and follow it with the current frame, never past the last frame in use.
    if (x > window.ClientWidth() && m_nFirstFrame < kScrollLimit) ++m_nFirstFrame;
    if (x < m_nTimelineLeft && m_nFirstFrame > 0) --m_nFirstFrame;
    if (x > m_nTimelineLeft) {
      int frame = (x - m_nTimelineLeft) / kFrameWidth + 1 + m_nFirstFrame;
      frame = std::max(std::min(frame, LastUsedFrame()), 1);
      if (frame != m_nFrame) SelectCell(m_nLayer, frame);
    }
    auto dc = window.GetClientDC();
    DrawTimeline(dc.get());
  }
  if (m_nPressArea == AREA_WORK) OnCanvasDrag(FPoint(x, y));
}

void CZoltView::OnLButtonUp(int x, int y) {
  if (!m_services.window.HasCapture()) return;
  m_services.window.ReleaseCapture();
  if (m_nPressArea == AREA_WORK) OnCanvasRelease(FPoint(x, y));
}
