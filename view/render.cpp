// Drawing the editor's window: the whole picture is composed off screen and
// copied to the window in one transfer, so it never shows half drawn.
#include <algorithm>
#include <string>

#include "scene/imageobject.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"
#include "view/artwork.h"
#include "view/colors.h"
#include "view/zoltview.h"

namespace {
using namespace colors;

constexpr const char* kLabelFace = "MS Sans Serif";
constexpr const char* kTimelineFace = "Arial";
// Where CTextObject::Draw sets its lines: 2 pixels in, 3.6 x the size apart.
constexpr int kTextIndent = 2;
constexpr double kLinePitch = 3.6;
}  // namespace

void CZoltView::SetFont(const std::string& face, int pointSize, bool bold, bool italic) {
  // The resolution of the window does not change; asking a window context for
  // it once also keeps SetFont from opening a second context on the window
  // while the panels are being drawn onto it.
  if (m_nLogPixelsY <= 0) m_nLogPixelsY = m_services.window.GetClientDC()->GetDeviceCaps(LOGPIXELSY);
  auto font = std::make_unique<CFont>();
  font->height = -MulDiv(pointSize, m_nLogPixelsY, 72);
  font->weight = bold ? 700 : 400;
  font->italic = italic;
  font->face = face;
  m_pFont = std::move(font);
}

void CZoltView::SetTextFont(const CTextObject& text) {
  SetFont(text.m_strFont, Trunc(text.m_fFontSize), false, false);
  if (!m_bEmbedTextOutlines) return;
  // Drawn as the movie and the page draw it: a point is 96/72 of the
  // stage's pixels whatever the screen's resolution.
  m_pFont->outlines = true;
  m_pFont->height = -MulDiv(Trunc(text.m_fFontSize), 96, 72);
}

void CZoltView::MeasureLines(CObjectList& list) {
  for (const auto& obj : list) {
    if (obj->m_type != OT_TEXT) continue;
    auto& text = static_cast<CTextObject&>(*obj);
    if (text.LinesMeasured() && text.LinesMeasuredWithOutlines() == m_bEmbedTextOutlines) continue;
    if (!m_measureDC) m_measureDC = m_services.window.CreateMemoryDC(1, 1);
    // In the font DrawObject draws it in.
    SetTextFont(text);
    const std::vector<std::string_view> lines = text.Lines();
    int width = 0, lineHeight = 0;
    for (std::string_view line : lines) {
      const CSize extent = m_measureDC->TextExtent(*m_pFont, line);
      width = std::max(width, extent.cx);
      lineHeight = std::max(lineHeight, extent.cy);
    }
    const double lastLine = double(lines.size() - 1) * text.m_fFontSize * kLinePitch;
    text.SetLinesSize(kTextIndent + width, int(std::min(lastLine + lineHeight, double(1 << 30))), m_pFont->outlines);
  }
}

void CZoltView::Redraw() {
  // A frame made of keyframes alone, without the onion skin's neighbours,
  // is whole while the other frames are still being made.
  if (FramesPending() && (IsPlaying() || m_bOnionSkin || !KeyframeOnEveryLayer(m_nFrame))) EnsureAllFrames();
  IViewWindow& window = m_services.window;
  // Hits take the texts' lines as they are drawn.
  if (m_pFrameList) MeasureLines(*m_pFrameList);
  auto mem = window.CreateMemoryDC(kPictureWidth, kPictureHeight);
  if (!(m_bKeepDrawing && window.RepeatsDrawingExactly() && m_pFrameList && DrawFrameKept(*mem))) {
    DrawCanvas(mem.get());
    DrawFrameObjects(mem.get());
  }

  DrawPanels(mem.get());

  window.GetClientDC()->BitBlt(0, 0, kPictureWidth, kPictureHeight, *mem, 0, 0);
}

void CZoltView::DrawCanvas(CDC* pDC) {
  pDC->FillRect(CRect{0, 0, kPictureWidth, kPictureHeight}, CBrush::Solid(kPictureGrey));
  pDC->SelectObject(CBrush::Solid(m_crBackground));
  pDC->SelectObject(CPen::Solid(1, kBlack));
  pDC->Rectangle(m_nCanvasX, m_nCanvasY, m_nCanvasX + m_nMovieWidth, m_nCanvasY + m_nMovieHeight);
}

void CZoltView::DrawObject(CDC* pDC, CSceneObject& obj) {
  if (obj.m_type == OT_TEXT) {
    SetTextFont(static_cast<const CTextObject&>(obj));
    pDC->SelectObject(*m_pFont);
  }
  if (obj.m_fOpacity == 100.0f) return obj.Draw(pDC);
  const float was = pDC->SetOpacity(obj.m_fOpacity);
  obj.Draw(pDC);
  pDC->SetOpacity(was);
}

void CZoltView::DrawObjectAsIs(CDC* pDC, CSceneObject& obj) {
  // Drawing settles a path's gradient end colours and a picture's size; a
  // frame drawn for playback or the onion skin must be left exactly as it
  // was, or playing would count as a change to the drawing.
  if (obj.m_type == OT_PATH) {
    auto& path = static_cast<CPathObject&>(obj);
    const ARGB first = path.m_colors[0], last = path.m_colors[9];
    DrawObject(pDC, obj);
    path.m_colors[0] = first, path.m_colors[9] = last;
  } else if (obj.m_type == OT_IMAGE) {
    auto& image = static_cast<CImageObject&>(obj);
    const int w = image.m_nWidth, h = image.m_nHeight;
    DrawObject(pDC, obj);
    image.m_nWidth = w, image.m_nHeight = h;
  } else {
    DrawObject(pDC, obj);
  }
}

void CZoltView::DrawFrameObjects(CDC* pDC) {
  if (IsPlaying()) {
    DrawMovieFrame(pDC, m_playback.Frame());
    return;
  }
  if (m_bOnionSkin) DrawOnionSkin(pDC);
  // Ascending depth: later objects cover earlier ones; the selection's aids
  // sit above every layer.
  if (m_pFrameList)
    for (const auto& obj : *m_pFrameList) DrawObject(pDC, *obj);
}

void CZoltView::DrawMovieFrame(CDC* pDC, int frame) {
  for (CSceneObject* obj : MovieFrameObjects(frame)) DrawObjectAsIs(pDC, *obj);
}

std::vector<CSceneObject*> CZoltView::MovieFrameObjects(int frame) {
  // Each layer is a clip of its own in the movie, the lower layers below;
  // a clip keeps its last frame on stage once its span has ended.
  std::vector<CSceneObject*> objects;
  for (int L = 0; L < m_nLayerCount; ++L) {
    int source = std::clamp(frame, 1, m_nFrameCount - 1);
    while (source > 1 && !GetCell(L, source).m_bInSpan) --source;
    for (const auto& obj : m_frameLists[std::size_t(source)])
      if (IsContentType(obj->m_type) && obj->m_nDepth / 100 == L) objects.push_back(obj.get());
  }
  return objects;
}

void CZoltView::DrawPanels(CDC* pDC) {
  IViewWindow& window = m_services.window;
  const int T = m_nPaletteTop;

  if (!m_paletteArt) m_paletteArt = MakePaletteArt(window);
  pDC->BitBlt(0, T, kPaletteArtWidth, kPaletteArtHeight, *m_paletteArt, 0, 0);

  pDC->SelectObject(CPen::Solid(1, kRed));
  if (auto mark = ToolMarkOf(m_nTool)) {
    const int x = mark->x, y = T + mark->y;
    pDC->MoveTo(x, y);
    pDC->LineTo(x + 20, y);
    pDC->LineTo(x + 20, y + 17);
    pDC->LineTo(x, y + 17);
    pDC->LineTo(x, y);
  }

  pDC->SelectObject(CBrush::Solid(m_crLineColor));
  pDC->Rectangle(2, T + 97, 20, T + 110);
  pDC->SelectObject(CBrush::Solid(m_crFillColor));
  pDC->Rectangle(25, T + 97, 43, T + 110);

  if (m_bCreateControls) {
    m_bCreateControls = 0;
    // The box starts at position 0 without notifying, so a selection that
    // exists at the first drawing keeps its depth.
    m_spinDepth = &window.CreateDepthBox(CRect{1, T + 160, 46, T + 180}, 2, 0, 399, [this] { OnDepthChanged(); });
    m_spinOpacity = &window.CreateOpacityBox(CRect{1, T + 184, 46, T + 204}, [this] { OnOpacityChanged(); });
  }

  // Labels and the depth number sit on white boxes.
  pDC->SetBkMode(OPAQUE);
  if (m_pSelected && m_spinDepth) {
    pDC->SetTextColor(kBlack);
    SetFont(kLabelFace, 10, true, false);
    pDC->SelectObject(*m_pFont);
    pDC->TextOut(3, T + 162, std::to_string(m_spinDepth->GetPos()));
  }

  pDC->SetTextColor(kBlue);
  SetFont(kLabelFace, 10, true, false);
  pDC->SelectObject(*m_pFont);
  const std::string labels[5] = {
      HostOf(m_settings.sponsorUrls[0]),
      "Forex: start with $25",
      HostOf(m_settings.sponsorUrls[2]),
      "Games for $$$",
      "100MB Free Hosting bannerless",
  };
  for (int i = 0; i < 5; ++i) pDC->TextOut(SponsorLeft(), 120 + 40 * i, labels[i]);

  DrawTimeline(pDC);
}

int CZoltView::TimelineFirstFrame() const {
  if (!IsPlaying()) return m_nFirstFrame;
  // While playing, the frames scroll by a strip's width at a time to keep
  // the played frame in sight; the scroll the user chose is kept.
  const int shown = m_playback.Frame();
  const int columns = std::max(1, (std::min(m_services.window.ClientWidth(), kTimelineArtWidth) - m_nTimelineLeft) /
                                      kFrameWidth);
  if (shown > m_nFirstFrame && shown <= m_nFirstFrame + columns) return m_nFirstFrame;
  return (shown - 1) / columns * columns;
}

// The ruler: a tick at each frame, a number at every fifth, and the shown
// frame's box; the box's left edge is returned for the shown frame's line.
int CZoltView::DrawTimelineRuler(CDC& dc, int F, int W, int shown) const {
  const int left = m_nTimelineLeft;
  // Up to the last frame there is, 499.
  for (int k = 0; kFrameWidth * k < W - left - 20 && F + 1 + k < m_nFrameCount; ++k) {
    const int x = left + kFrameWidth * k;
    const int n = F + 1 + k;
    dc.MoveTo(x, 0);
    dc.LineTo(x, 2);
    dc.MoveTo(x, 20);
    dc.LineTo(x, 18);
    if (n % 5 == 0) {
      dc.Rectangle(x, 18, x + kFrameWidth, 20);
      dc.TextOut(x, 2, std::to_string(n));
    }
  }

  const int cx = left + kFrameWidth * (shown - F) - kFrameWidth;
  dc.Rectangle(cx, 0, cx + kFrameWidth, 20);

  return cx;
}

// Layer L's row: its span, tweened cells, the current cell, easing marks
// and keyframes.
void CZoltView::DrawTimelineRow(CDC& dc, int L, int F, int shown, const CPen& redPen, const CBrush& whiteBrush) const {
  const int left = m_nTimelineLeft;
  const auto& cells = m_pCells[std::size_t(L)];
  const int count = std::min(m_nFrameCount, int(cells.size()));
  const int y0 = 21 + kLayerRowHeight * L, y1 = 39 + kLayerRowHeight * L;
  dc.SelectObject(redPen);
  dc.SelectObject(whiteBrush);

  for (int e = std::max(F + 1, 1); e < count; ++e) {
    if (cells[std::size_t(e)].m_bSpanEnd) {
      dc.Rectangle(left, y0, left + kFrameWidth * (e - F), y1);
      break;
    }
  }

  for (int g = F + 1; g >= 1 && g < count && cells[std::size_t(g)].m_bInSpan == 1; ++g) {
    const FrameCell& cell = cells[std::size_t(g)];
    const int x = left + kFrameWidth * (g - F) - kFrameWidth;
    dc.SelectObject(redPen);
    if (cell.m_bTween) {
      // One column wider, so neighbouring tweened cells share a line.
      dc.SelectObject(CBrush::Solid(kLilac));
      dc.Rectangle(x, y0, x + kFrameWidth + 1, y1);
    }
    if (L == m_nLayer && g == shown) {
      dc.SelectObject(CPen::Solid(2, kGreen));
      dc.SelectObject(whiteBrush);
      dc.Rectangle(x, y0, x + kFrameWidth, y1);
    }
    if (cell.m_bTween && !cell.m_bKeyframe && g > 1 && cells[std::size_t(g - 1)].m_bKeyframe &&
        !cells[std::size_t(g - 1)].m_easing.IsLinear())
      DrawEasingMark(&dc, cells[std::size_t(g - 1)].m_easing, x, y0, y1);
    if (cell.m_bKeyframe) {
      dc.SelectObject(redPen);
      dc.SelectObject(cell.m_bEmpty == 0 ? CBrush::Solid(kBlue) : whiteBrush);
      dc.Ellipse(x + 1, 27 + kLayerRowHeight * L, x + 7, 33 + kLayerRowHeight * L);
    }
  }
}

void CZoltView::DrawTimeline(CDC* pDC) {
  IViewWindow& window = m_services.window;
  const int F = TimelineFirstFrame();
  const int W = window.ClientWidth();
  const int shown = ShownFrame();

  // Composed in a context of its own, so that nothing reaches past the
  // strip's 1201 columns however wide the window is.
  if (!m_timelineArt) m_timelineArt = MakeTimelineArt(window);
  auto dc = window.CreateMemoryDC(kTimelineArtWidth, kTimelineArtHeight);
  dc->BitBlt(0, 0, kTimelineArtWidth, kTimelineArtHeight, *m_timelineArt, 0, 0);

  const CPen redPen = CPen::Solid(1, kRed);
  const CBrush whiteBrush = CBrush::Solid(kWhite);
  dc->SetTextColor(kRed);
  dc->SetBkMode(TRANSPARENT);
  dc->SelectObject(CFont{-MulDiv(9, dc->GetDeviceCaps(LOGPIXELSY), 72), 400, false, kTimelineFace});
  dc->SelectObject(CBrush::Solid(kPink));
  dc->SelectObject(redPen);

  const int cx = DrawTimelineRuler(*dc, F, W, shown);
  for (int L = 0; L < kLayerCount; ++L) DrawTimelineRow(*dc, L, F, shown, redPen, whiteBrush);

  dc->SelectObject(redPen);
  dc->MoveTo(cx + 3, 20);
  dc->LineTo(cx + 3, 100);

  pDC->BitBlt(0, 0, kTimelineArtWidth, kTimelineArtHeight, *dc, 0, 0);
}
