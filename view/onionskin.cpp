// The onion skin: the current layer's objects of the frame before and the
// frame after the current one, drawn faint and tinted beneath the current
// frame's objects, so that a change can be drawn against its neighbours.
// Only the window shows it: the exports read the frames, not the window,
// and printing draws the frame without it.
#include "platform/drawkey.h"
#include "view/onionskin.h"
#include "view/zoltview.h"

namespace {
// The frame before in red, the frame after in green.
constexpr CFaint kBefore{RGB(255, 0, 0), 50, 35};
constexpr CFaint kAfter{RGB(0, 160, 0), 50, 35};
}  // namespace

void CZoltView::DrawOnionSkin(CDC* pDC) {
  UpdateOnionLayers(*pDC);
  BlendOnionLayers(pDC);
}

void CZoltView::UpdateOnionLayers(CDC& like) {
  IViewWindow& window = m_services.window;
  // The neighbours as stepping shows them: past the span, up to the movie's
  // last frame, the layer's last frame (UpdatePastSpan); beyond the movie's
  // end, and before frame 1, nothing. The loop of playback does not make
  // frame 1 follow the last one here.
  const int sides[] = {m_nFrame - 1, m_nFrame + 1};
  if (m_onion.size() != 2) m_onion.resize(2);
  for (std::size_t i = 0; i < 2; ++i) {
    const int frame = sides[i];
    COnionLayer& kept = m_onion[i];
    kept.shown = frame >= 1 && frame < m_nFrameCount && !LayerIsEmpty(m_nLayer, frame);
    if (!kept.shown) continue;
    const auto drawOn = [&](CDC* dc) {
      for (const auto& obj : m_frameLists[std::size_t(frame)])
        if (IsContentType(obj->m_type) && obj->m_nDepth / 100 == m_nLayer) DrawObjectAsIs(dc, *obj);
    };
    // Drawn whole on a layer of its own and laid over at once, so that its
    // objects cover each other as they do in their frame. The layer drawn
    // last is laid again while its frame draws the same.
    CDrawKeyDC key(like);
    drawOn(&key);
    if (kept.dc && key.Key() == kept.drawn) continue;
    kept.dc.reset();  // its surface can be lent again
    kept.dc = window.CreateLayerDC(kPictureWidth, kPictureHeight);
    drawOn(kept.dc.get());
    kept.drawn = key.Key();
    kept.pictures = key.Pictures();
  }
}

void CZoltView::BlendOnionLayers(CDC* pDC) {
  const CFaint faint[] = {kBefore, kAfter};
  // The panels cover the rest of the picture.
  const int w = kPictureWidth - m_nPaletteWidth, h = kPictureHeight - m_nPaletteTop;
  for (std::size_t i = 0; i < m_onion.size(); ++i)
    if (m_onion[i].shown)
      pDC->BlendFaint(m_nPaletteWidth, m_nPaletteTop, w, h, *m_onion[i].dc, m_nPaletteWidth, m_nPaletteTop, faint[i]);
}
