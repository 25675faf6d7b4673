// Turning one keyframe object into a library object placed in its layer's
// clip: paths become shapes, or morph shapes when a tween changes their
// outline; texts and pictures are in exporttext.cpp.
#include <cmath>

#include "export/exportsession.h"
#include "export/moviegradient.h"
#include "export/swfexport.h"
#include "scene/imageobject.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"
#include "swf/swf.h"
#include "timeline/tweenfill.h"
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

swf::SWFFill AddGradientFill(swf::SWFShape& shape, const MovieGradient& g) {
  swf::SWFGradient entries;
  for (const RampStop& s : g.stops)
    (void)entries.addEntry(s.offset, std::uint8_t(s.color >> 16), std::uint8_t(s.color >> 8), std::uint8_t(s.color),
                           255);
  swf::SWFFill fill(
      shape.addGradientFillStyle(entries, g.linear ? swf::kFillLinearGradient : swf::kFillRadialGradient));
  fill.setMatrix(g.a, g.b, g.c, g.d, g.tx, g.ty);
  return fill;
}

// c := the path `where` stands in, filled as the tween from o to p at t.
void FillAt(const CPathObject& where, const CPathObject& o, const CPathObject& p, double t, CPathObject& c) {
  c.m_x = where.m_x, c.m_y = where.m_y, c.m_fAngle = where.m_fAngle, c.m_fScale = where.m_fScale;
  c.m_mat = where.m_mat;
  c.m_poly = where.m_poly;
  BlendFill(o, p, t, c);
}
}  // namespace

const CSceneObject* FindNthOnLayer(const CZoltView& view, int n, int layer, int frame) {
  if (frame < 0 || frame >= view.m_nFrameCount) return nullptr;
  int count = 0;
  for (const auto& o : view.FrameList(frame)) {
    if (o->m_nDepth / 100 != layer) continue;
    if (count++ == n) return o.get();
  }
  return nullptr;
}

double ItemDegrees(const CZoltView& view, float radians) { return -double(radians) * 180 / double(view.m_fPi); }

void BuildShape(const CZoltView& view, const CPathObject& o, swf::SWFShape& shape) {
  if (o.m_nStops > 0) {
    MovieGradient g = MovieGradientOf(o, ItemDegrees(view, o.m_fAngle));
    UseWholeRatioRange(g);
    shape.setLeftFill(AddGradientFill(shape, g));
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

bool MorphGradients(const CZoltView& view, const CPathObject& a, const CPathObject& b, MovieGradient& g1,
                    MovieGradient& g2) {
  // Each end filled as the editor's in-betweens blend it, at t = 0 and 1:
  // both solid, or gradients of one kind.
  CPathObject start, end;
  FillAt(a, a, b, 0, start);
  FillAt(b, a, b, 1, end);
  if (start.m_nStops == 0) return false;
  g1 = MovieGradientOf(start, -double(a.m_fAngle) * 180 / 3.14159265);
  g2 = MovieGradientOf(end, ItemDegrees(view, b.m_fAngle));
  MatchStops(g1, g2);
  return true;
}

void BuildMorph(const CZoltView& view, swf::SWFMorph& morph, const CPathObject& a, const CPathObject& b) {
  swf::SWFShape& s1 = morph.getShape1();
  swf::SWFShape& s2 = morph.getShape2();
  if (MovieGradient g1, g2; MorphGradients(view, a, b, g1, g2)) {
    UseWholeRatioRange(g1, g2);
    s1.setLeftFill(AddGradientFill(s1, g1));
    s2.setLeftFill(AddGradientFill(s2, g2));
  } else {
    s1.setLeftFill(s1.addSolidFill(Red(a.m_crFill), Green(a.m_crFill), Blue(a.m_crFill), 255));
    s2.setLeftFill(s2.addSolidFill(Red(b.m_crFill), Green(b.m_crFill), Blue(b.m_crFill), 255));
  }
  // A pixel wide, as every other outline.
  s1.setLine(20, Red(a.m_crLine), Green(a.m_crLine), Blue(a.m_crLine), 255);
  s2.setLine(20, Red(b.m_crLine), Green(b.m_crLine), Blue(b.m_crLine), 255);
  const double sa = a.m_fScale, sb = b.m_fScale;
  s2.movePenTo(b.m_ctrl[0].x * sb, b.m_ctrl[0].y * sb);
  s1.movePenTo(a.m_ctrl[0].x * sa, a.m_ctrl[0].y * sa);
  for (int k = 0; k + 2 < int(b.m_ctrl.size()); k += 3) {
    DrawOutline(s2, b.m_ctrl, k, sb);
    DrawOutline(s1, a.m_ctrl, k, sa);
  }
}

std::string DescribeObject(const CSceneObject& o, int keyframe) {
  std::string what;
  switch (o.m_type) {
    case OT_PATH:
      what = "path at depth " + std::to_string(o.m_nDepth);
      break;
    case OT_TEXT: {
      std::string_view first = static_cast<const CTextObject&>(o).Lines().front();
      constexpr std::size_t kShown = 24;
      std::string shown(first.substr(0, kShown));
      if (first.size() > kShown) {
        // Not through a character of several bytes.
        while (!shown.empty() && (static_cast<unsigned char>(first[shown.size()]) & 0xC0) == 0x80) shown.pop_back();
        shown += "...";
      }
      what = "text \"" + shown + "\"";
      break;
    }
    case OT_IMAGE:
      what = "picture " + static_cast<const CImageObject&>(o).m_strFile;
      break;
    default:
      what = "object at depth " + std::to_string(o.m_nDepth);
  }
  return what + " of layer " + std::to_string(o.Layer() + 1) + " in keyframe " + std::to_string(keyframe);
}

Status ExportObject(const CZoltView& view, const CSceneObject& o, int i, const CSceneObject* partner, int frame,
                    std::vector<swf::SWFDisplayItem*>& slots, swf::SWFMovieClip& clip, ExportSession& session) {
  if (slots.size() <= std::size_t(i)) slots.resize(std::size_t(i) + 1, nullptr);
  slots[std::size_t(i)] = nullptr;
  const std::string label = DescribeObject(o, frame);
  switch (o.m_type) {
    case OT_PATH:
      break;
    case OT_TEXT:
      return ExportText(view, static_cast<const CTextObject&>(o), slots[std::size_t(i)], clip, label, session);
    case OT_IMAGE:
      ExportImage(view, static_cast<const CImageObject&>(o), slots[std::size_t(i)], clip, label, session);
      return {};
    default:
      return {};
  }
  const auto& path = static_cast<const CPathObject&>(o);
  const double x = double(o.m_x) - view.m_nCanvasX, y = double(o.m_y) - view.m_nCanvasY;
  // Only outlines that pair point for point can morph; a partner of another
  // kind or with another point count gets a plain shape that the tween
  // moves, turns and scales instead.
  if (CanMorph(o, partner)) {
    auto morph = swf::SWFMorph::create();
    morph->setLabel(label);
    BuildMorph(view, *morph, path, static_cast<const CPathObject&>(*partner));
    swf::SWFDisplayItem& item = clip.add(std::move(morph));
    item.setLabel(label);
    item.setRatio(0.0);
    item.rotateTo(-double(o.m_fAngle) * 180 / 3.14159265);
    item.moveTo(x, y);
    slots[std::size_t(i)] = &item;
    return {};
  }
  auto shape = swf::SWFShape::create();
  shape->setLabel(label);
  BuildShape(view, path, *shape);
  swf::SWFDisplayItem& item = clip.add(std::move(shape));
  slots[std::size_t(i)] = &item;
  item.setLabel(label);
  item.rotateTo(ItemDegrees(view, o.m_fAngle));
  item.moveTo(x, y);
  return {};
}
