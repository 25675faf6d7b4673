// Turning one keyframe object into a library object placed in its layer's
// clip: paths become shapes, or morph shapes when a tween changes their
// outline; texts and pictures are in exporttext.cpp.
#include <cmath>

#include "export/exportsession.h"
#include "scene/imageobject.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"
#include "swf/swf.h"
#include "timeline/tweenpairs.h"
#include "view/zoltview.h"

namespace {
std::uint8_t Red(COLORREF c) { return std::uint8_t(GetRValue(c)); }
std::uint8_t Green(COLORREF c) { return std::uint8_t(GetGValue(c)); }
std::uint8_t Blue(COLORREF c) { return std::uint8_t(GetBValue(c)); }

// Each cubic segment as two quadratics meeting at the segment's mean point.
void DrawOutline(swf::SWFShape& shape, const FPointArray& P, int k, double s) {
  const int n = int(P.size());
  const int j = (k == n - 3) ? 0 : k + 3;
  const FPoint &A = P[std::size_t(k)], &B = P[std::size_t(k + 1)], &C = P[std::size_t(k + 2)],
               &D = P[std::size_t(j)];
  const float mx = float((double(A.x) + B.x + C.x + D.x) / 4.0);
  const float my = float((double(A.y) + B.y + C.y + D.y) / 4.0);
  shape.drawCurveTo((double(A.x) + B.x) / 2 * s, (double(A.y) + B.y) / 2 * s, mx * s, my * s);
  shape.drawCurveTo((double(C.x) + D.x) / 2 * s, (double(C.y) + D.y) / 2 * s, D.x * s, D.y * s);
}
}  // namespace

CSceneObject* CZoltView::FindNthOnLayer(int n, int layer, int frame) {
  if (frame < 0 || frame >= m_nFrameCount) return nullptr;
  int count = 0;
  for (const auto& o : m_frameLists[std::size_t(frame)]) {
    if (o->m_nDepth / 100 != layer) continue;
    if (count++ == n) return o.get();
  }
  return nullptr;
}

void CZoltView::BuildShape(const CPathObject& o, swf::SWFShape& shape) {
  if (o.m_nStops > 0) {
    swf::SWFGradient g;
    // The user's stops from index 8 downwards; positions count from the
    // rim in the editor and from the centre in the file.
    const int entries = std::min(o.m_nStops - 1, int(swf::SWFGradient::kMaxEntries));
    for (int k = 1; k <= entries; ++k) {
      const int j = 9 - k;
      const ARGB c = o.m_colors[j];
      const double ratio = std::clamp(1.0 - double(o.m_positions[j]), 0.0, 1.0);
      (void)g.addEntry(ratio, std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c), 255);
    }
    // Always a radial fill, the linear kind included.
    swf::SWFFill fill(shape.addGradientFillStyle(g, swf::kFillRadialGradient));
    fill.scaleXY(double(o.m_fScale) * 1.15, double(o.m_fScale) * 1.15);
    fill.move(double(o.m_ptGradient.x), double(o.m_ptGradient.y));
    shape.setLeftFill(fill);
  } else {
    shape.setLeftFill(shape.addSolidFill(Red(o.m_crFill), Green(o.m_crFill), Blue(o.m_crFill), 255));
  }
  shape.setLine(20, Red(o.m_crLine), Green(o.m_crLine), Blue(o.m_crLine), 255);
  const FPointArray& P = o.m_ctrl;
  const double s = o.m_fScale;
  if (P.size() < 3) return;
  shape.movePenTo(P[0].x * s, P[0].y * s);
  for (int k = 0; k + 2 < int(P.size()); k += 3) DrawOutline(shape, P, k, s);
}

void CZoltView::BuildMorph(swf::SWFMorph& morph, const CPathObject& a, const CPathObject& b) {
  swf::SWFShape& s1 = morph.getShape1();
  swf::SWFShape& s2 = morph.getShape2();
  // Morphs are filled solid, whatever gradient the paths carry.
  s1.setLeftFill(s1.addSolidFill(Red(a.m_crFill), Green(a.m_crFill), Blue(a.m_crFill), 255));
  s2.setLeftFill(s2.addSolidFill(Red(b.m_crFill), Green(b.m_crFill), Blue(b.m_crFill), 255));
  s1.setLine(1, Red(a.m_crLine), Green(a.m_crLine), Blue(a.m_crLine), 255);
  s2.setLine(1, Red(b.m_crLine), Green(b.m_crLine), Blue(b.m_crLine), 255);
  const double sa = a.m_fScale, sb = b.m_fScale;
  s2.movePenTo(b.m_ctrl[0].x * sb, b.m_ctrl[0].y * sb);
  s1.movePenTo(a.m_ctrl[0].x * sa, a.m_ctrl[0].y * sa);
  for (int k = 0; k + 2 < int(b.m_ctrl.size()); k += 3) {
    DrawOutline(s2, b.m_ctrl, k, sb);
    DrawOutline(s1, a.m_ctrl, k, sa);
  }
}

void CZoltView::ExportObject(const CSceneObject& o, int i, const CSceneObject* partner,
                             std::vector<swf::SWFDisplayItem*>& slots, swf::SWFMovieClip& clip,
                             ExportSession& session) {
  if (slots.size() <= std::size_t(i)) slots.resize(std::size_t(i) + 1, nullptr);
  slots[std::size_t(i)] = nullptr;
  switch (o.m_type) {
    case OT_PATH:
      break;
    case OT_TEXT:
      ExportText(static_cast<const CTextObject&>(o), slots[std::size_t(i)], clip, session);
      return;
    case OT_IMAGE:
      ExportImage(static_cast<const CImageObject&>(o), slots[std::size_t(i)], clip, session);
      return;
    default:
      return;
  }
  const auto& path = static_cast<const CPathObject&>(o);
  const double x = double(o.m_x) - m_nCanvasX, y = double(o.m_y) - m_nCanvasY;
  // Only outlines that pair point for point can morph; a partner of another
  // kind or with another point count gets a plain shape that the tween
  // moves, turns and scales instead.
  if (CanMorph(o, partner)) {
    auto morph = swf::SWFMorph::create();
    BuildMorph(*morph, path, static_cast<const CPathObject&>(*partner));
    swf::SWFDisplayItem& item = clip.add(std::move(morph));
    item.setRatio(0.0);
    item.rotateTo(-double(o.m_fAngle) * 180 / 3.14159265);
    item.moveTo(x, y);
    slots[std::size_t(i)] = &item;
    return;
  }
  auto shape = swf::SWFShape::create();
  BuildShape(path, *shape);
  swf::SWFDisplayItem& item = clip.add(std::move(shape));
  slots[std::size_t(i)] = &item;
  item.rotateTo(-double(o.m_fAngle) * 180 / double(m_fPi));
  item.moveTo(x, y);
}
