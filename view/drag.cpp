// Continuing a work-area gesture while the button is held: moving objects,
// dragging each kind of handle, stretching the rubber band, sampling a
// freehand stroke and sizing a new shape.
//
// Values that come from the pointer are kept within scene/limits.h: a move
// that would carry a position beyond the coordinate range is shortened, a
// turn or scaling step whose angle or ratio is undefined (the previous
// pointer point on the centre) is skipped, and scale factors are held inside
// the scale range, so no NaN, infinity or zero scale is ever stored.
#include <algorithm>
#include <cmath>
#include <optional>

#include "scene/handles.h"
#include "scene/limits.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"
#include "view/strokefit.h"
#include "view/zoltview.h"

namespace {

constexpr double kPivotOffset = 0.1;
constexpr float kPenThreshold = 9;       // squared pixels between samples
constexpr float kPencilThreshold = 1600;
constexpr double kGradientUnit = 1000.0;
constexpr float kMinFontSize = 1.0f;

bool IsMember(const CObjectRefs& refs, const CSceneObject* o) {
  return std::find(refs.begin(), refs.end(), o) != refs.end();
}

// Moves o by (dx, dy), shortened so its position stays within the range.
void LimitedMoveBy(CSceneObject& o, int dx, int dy) {
  const int mx = Trunc(double(limits::ClampCoordinate(float(double(o.m_x) + dx))) - o.m_x);
  const int my = Trunc(double(limits::ClampCoordinate(float(double(o.m_y) + dy))) - o.m_y);
  o.MoveBy(mx, my);
}

int ClampInt(int v) {
  const int m = int(limits::kMaxCoordinate);
  return std::clamp(v, -m, m);
}

FPoint ClampPoint(FPoint p) { return FPoint(limits::ClampCoordinate(p.x), limits::ClampCoordinate(p.y)); }

// The inverse of a path's transform: window offsets to control-point space.
CMatrix2 InverseOf(const CSceneObject& o) {
  CMatrix2 m;
  m.SetIdentity();
  m.SetRotation(-double(o.m_fAngle));
  m.ScaleBy(1.0 / o.m_fScale, 1.0 / o.m_fScale);
  return m;
}

FPoint Local(const CMatrix2& inverse, const CSceneObject& o, double x, double y) {
  return ClampPoint(inverse.Apply(float(x - o.m_x), float(y - o.m_y)));
}

// A turn and scaling about c from the previous pointer point to the current
// one; nothing when the angle or the ratio is undefined.
struct Turn {
  float a0, a1, k;
};
std::optional<Turn> TurnAbout(FPoint c, FPoint last, FPoint p, float pi) {
  const FPoint s(last.x - c.x, last.y - c.y), e(p.x - c.x, p.y - c.y);
  const float ss = s.x * s.x + s.y * s.y, ee = e.x * e.x + e.y * e.y;
  if (!(ss > 0) || !(ee > 0) || !std::isfinite(ss) || !std::isfinite(ee)) return std::nullopt;
  Turn t{DirAngle(s, pi), DirAngle(e, pi), std::sqrt(ee / ss)};
  if (!std::isfinite(t.a0) || !std::isfinite(t.a1) || !(t.k > 0) || !std::isfinite(t.k)) return std::nullopt;
  return t;
}

// Narrows [lo, hi], the factors that keep value * k within [min, max].
void AllowFactors(double value, double min, double max, double& lo, double& hi) {
  if (!(value > 0)) return;
  lo = std::max(lo, min / value);
  hi = std::min(hi, max / value);
}

float NewAngle(float angle, const Turn& t) {
  const float a = t.a1 + angle - t.a0;
  return std::isfinite(a) ? a : angle;
}

void PlacePointHandles(CObjectList& list, const CPathObject& o) {
  for (const auto& obj : list) {
    if (obj->m_type != OT_POINT_HANDLE) continue;
    auto& h = static_cast<CPointHandle&>(*obj);
    if (h.m_pOwner != &o || h.m_nIndex < 0 || h.m_nIndex >= int(o.m_ctrl.size())) continue;
    const FPoint q = o.m_mat.Apply(o.m_ctrl[std::size_t(h.m_nIndex)]);
    h.m_x = float(Trunc(double(o.m_x) + q.x));
    h.m_y = float(Trunc(double(o.m_y) + q.y));
    if (h.m_pLineNext) h.m_pLineNext->Refresh();
    if (h.m_nIndex % 3 == 0 && h.m_pLinePrev) h.m_pLinePrev->Refresh();
  }
}

void DragPointHandle(CPointHandle& h, int dx, int dy) {
  CPathObject* o = h.m_pOwner;
  if (!o || !limits::IsValidScale(o->m_fScale)) return;
  FPointArray ctrl = o->m_ctrl;
  const int n = int(ctrl.size()), i = h.m_nIndex;
  if (i < 0 || i >= n) return;
  const CMatrix2 M = InverseOf(*o);
  ctrl[std::size_t(i)] = Local(M, *o, h.m_x, h.m_y);
  if (i % 3 == 0) {
    // An anchor carries its two control points along.
    for (CGuideLine* line : {h.m_pLineNext, h.m_pLinePrev}) {
      if (!line) continue;
      if (line->m_pEnd2) LimitedMoveBy(*line->m_pEnd2, dx, dy);
      line->Refresh();
    }
    if (h.m_pLinePrev)
      ctrl[std::size_t(i == 0 ? n - 1 : i - 1)] = Local(M, *o, h.m_pLinePrev->m_nX2, h.m_pLinePrev->m_nY2);
    if (h.m_pLineNext && i + 1 < n)
      ctrl[std::size_t(i + 1)] = Local(M, *o, h.m_pLineNext->m_nX2, h.m_pLineNext->m_nY2);
  } else if (h.m_pLineNext) {
    h.m_pLineNext->Refresh();
  }
  o->SetControlPoints(std::move(ctrl));
}

// The turn of a rotate or group handle drag, from where the pointer and the
// objects were when it began: each move turns and scales the objects from
// there, so a pointer passing over the centre, where the size nears the
// least scale, takes nothing of the size with it. Paths and pictures turn
// and scale; texts scale their size and box. Members move about c when
// aboutCentre (a group) and keep their places otherwise (the rotate
// handle turns its path about its own position).
void TurnFromStart(CZoltView& v, FPoint c, FPoint p, bool aboutCentre) {
  auto turn = TurnAbout(c, v.m_turn.from, p, v.m_fPi);
  if (!turn) return;
  // One factor for all, within what every member allows.
  double lo = 0, hi = INFINITY;
  for (const CTurnStart::Member& m : v.m_turn.members) {
    if (m.obj->m_type == OT_TEXT)
      AllowFactors(m.fontSize, kMinFontSize, limits::kMaxFontSize, lo, hi);
    else
      AllowFactors(m.scale, limits::kMinScale, limits::kMaxScale, lo, hi);
  }
  if (lo > hi) return;
  const float k = float(std::clamp(double(turn->k), lo, hi));
  CMatrix2 G;
  G.SetIdentity();
  G.SetRotation(double(turn->a1) - double(turn->a0));
  G.ScaleBy(k, k);
  for (const CTurnStart::Member& m : v.m_turn.members) {
    CSceneObject& o = *m.obj;
    if (o.m_type == OT_TEXT) {
      auto& text = static_cast<CTextObject&>(o);
      text.m_fFontSize = std::clamp(m.fontSize * k, kMinFontSize, limits::kMaxFontSize);
      text.m_fWidth = std::min(m.width * k, limits::kMaxCoordinate);
      text.m_fHeight = std::min(m.height * k, limits::kMaxCoordinate);
      continue;
    }
    o.m_fAngle = NewAngle(m.angle, *turn);
    o.m_fScale = limits::ClampScale(k * m.scale);
    if (aboutCentre) {
      const FPoint q = G.Apply(float(double(m.x) - c.x), float(double(m.y) - c.y));
      o.m_x = limits::ClampCoordinate(float(double(c.x) + q.x));
      o.m_y = limits::ClampCoordinate(float(double(c.y) + q.y));
    }
    if (o.m_type == OT_PATH) {
      auto& path = static_cast<CPathObject&>(o);
      path.UpdateTransform();
      path.RebuildOutline();
    }
  }
}

// The objects a turn takes, as they are now; the pointer at the press.
void BeginTurn(CZoltView& v, const CObjectRefs& objects) {
  v.m_turn = CTurnStart{v.m_ptLast, {}};
  for (CSceneObject* o : objects) {
    CTurnStart::Member m{o, o->m_x, o->m_y, o->m_fAngle, o->m_fScale, 0, 0, 0};
    if (o->m_type == OT_TEXT) {
      const auto& t = static_cast<const CTextObject&>(*o);
      m.fontSize = t.m_fFontSize, m.width = t.m_fWidth, m.height = t.m_fHeight;
    }
    if (IsContentType(o->m_type)) v.m_turn.members.push_back(m);
  }
}

void DragRotateHandle(CZoltView& v, CRotateHandle& h, FPoint p) {
  CPathObject* o = h.m_pOwner;
  if (!o) return;
  if (v.m_turn.members.empty()) BeginTurn(v, {o});
  const FPoint c(float(double(o->m_x) + kPivotOffset), float(double(o->m_y) + kPivotOffset));
  TurnFromStart(v, c, p, false);
  PlacePointHandles(*v.m_pFrameList, *o);
}

void DragGroupHandle(CZoltView& v, FPoint p) {
  if (v.m_turn.members.empty()) BeginTurn(v, *v.m_pMultiSel);
  const FPoint c(float(double(v.m_ptGroup.x) + kPivotOffset), float(double(v.m_ptGroup.y) + kPivotOffset));
  TurnFromStart(v, c, p, true);
}

void DragPivotHandle(CZoltView& v, CPivotHandle& h, int dx, int dy) {
  CPathObject* o = h.m_pOwner;
  if (!o || !limits::IsValidScale(o->m_fScale)) return;
  const float x0 = o->m_x, y0 = o->m_y;
  LimitedMoveBy(*o, dx, dy);
  const int mx = Trunc(double(o->m_x) - x0), my = Trunc(double(o->m_y) - y0);
  // The point handles stay, so the outline stays: only the centre of later
  // turns and scalings moves.
  const CMatrix2 M = InverseOf(*o);
  for (const auto& obj : *v.m_pFrameList) {
    if (obj->m_type != OT_POINT_HANDLE) continue;
    const auto& ph = static_cast<const CPointHandle&>(*obj);
    if (ph.m_pOwner != o || ph.m_nIndex < 0 || ph.m_nIndex >= int(o->m_ctrl.size())) continue;
    o->m_ctrl[std::size_t(ph.m_nIndex)] = Local(M, *o, ph.m_x, ph.m_y);
  }
  o->RebuildOutline();
  if (o->m_nStops > 0) o->m_ptGradient = CPoint{ClampInt(o->m_ptGradient.x - mx), ClampInt(o->m_ptGradient.y - my)};
}

void DragGradientHandle(CZoltView& v, CGradientHandle& g, int dx, int dy) {
  if (CPathObject* o = g.m_pOwner)
    o->m_ptGradient = CPoint{ClampInt(o->m_ptGradient.x + dx), ClampInt(o->m_ptGradient.y + dy)};
  for (const auto& obj : *v.m_pFrameList)
    if (obj->m_type == OT_STOP_HANDLE && static_cast<CStopHandle&>(*obj).m_pGradientHandle == &g)
      LimitedMoveBy(*obj, dx, dy);
}

void DragStopHandle(CStopHandle& s) {
  CGradientHandle* g = s.m_pGradientHandle;
  if (!g || !g->m_pOwner || s.m_nIndex < 1 || s.m_nIndex > 8) return;
  CPathObject& o = *g->m_pOwner;
  if (!limits::IsValidScale(o.m_fScale)) return;
  // Along the rail the stops stand on below the centre: the distance
  // across, without sign.
  const float cx = float(double(g->m_x) + kPivotOffset);
  const float dist = std::fabs(s.m_x - cx);
  float position;
  if (o.m_bLinear) {
    position = std::min(float(dist / kGradientUnit / 2 / o.m_fScale + 0.5), 1.0f);
  } else {
    const float t = std::min(float(dist / kGradientUnit / o.m_fScale), 1.0f);
    position = 1 - t;
  }
  if (std::isfinite(position)) o.m_positions[s.m_nIndex] = position;
}

// The rubber band, from the press point to the pointer.
void StretchBand(CGuideLine* const (&band)[4], FPoint press, FPoint p) {
  const int X = Trunc(press.x), Y = Trunc(press.y), x = Trunc(p.x), y = Trunc(p.y);
  const int ends[4][4] = {{X, Y, X, y}, {X, y, x, y}, {x, y, x, Y}, {x, Y, X, Y}};
  for (int i = 0; i < 4; ++i)
    if (band[i]) band[i]->SetLine(ends[i][0], ends[i][1], ends[i][2], ends[i][3]);
}

// What a handle's drag changes, once the handle has moved by (dx, dy) with
// the pointer, now at p; nothing more for an object.
void DragHandle(CZoltView& v, CSceneObject& target, FPoint p, int dx, int dy) {
  switch (target.m_type) {
    case OT_POINT_HANDLE:
      DragPointHandle(static_cast<CPointHandle&>(target), dx, dy);
      break;
    case OT_ROTATE_HANDLE:
      DragRotateHandle(v, static_cast<CRotateHandle&>(target), p);
      break;
    case OT_GROUP_HANDLE:
      DragGroupHandle(v, p);
      break;
    case OT_PIVOT_HANDLE:
      DragPivotHandle(v, static_cast<CPivotHandle&>(target), dx, dy);
      break;
    case OT_GRADIENT_HANDLE:
      DragGradientHandle(v, static_cast<CGradientHandle&>(target), dx, dy);
      break;
    case OT_STOP_HANDLE:
      DragStopHandle(static_cast<CStopHandle&>(target));
      break;
    default:
      break;
  }
}

}  // namespace

void CZoltView::OnCanvasDrag(FPoint p) {
  if (!GetCell(m_nLayer, m_nFrame).m_bKeyframe) return;
  switch (m_nTool) {
    case TOOL_SELECT:
    case TOOL_SUBSELECT:
      DragSelect(p);
      return;
    case TOOL_PEN:
    case TOOL_PENCIL:
      DragStroke(p);
      return;
    case TOOL_ELLIPSE:
    case TOOL_RECT:
    case TOOL_OVAL:
      DragShape(p);
      return;
    default:
      return;
  }
}

void CZoltView::DragSelect(FPoint p) {
  if (!m_pDragTarget) {
    StretchBand(m_pBandLine, m_ptPress, p);
    Redraw();
    return;
  }
  CSceneObject& target = *m_pDragTarget;
  const float x0 = target.m_x, y0 = target.m_y;
  LimitedMoveBy(target, Trunc(double(p.x) - m_ptLast.x), Trunc(double(p.y) - m_ptLast.y));
  const int dx = Trunc(double(target.m_x) - x0), dy = Trunc(double(target.m_y) - y0);
  // The group's other members follow a member; an object outside it ends it.
  if (IsContentType(target.m_type)) {
    if (IsMember(*m_pMultiSel, &target)) {
      for (CSceneObject* o : *m_pMultiSel)
        if (o != &target) LimitedMoveBy(*o, dx, dy);
    } else {
      m_pMultiSel->clear();
    }
  }
  DragHandle(*this, target, p, dx, dy);
  Redraw();
  m_ptLast = p;
}

void CZoltView::DragStroke(FPoint p) {
  const float threshold = m_nTool == TOOL_PEN ? kPenThreshold : kPencilThreshold;
  const float ddx = m_ptPress.x - p.x, ddy = m_ptPress.y - p.y;
  if (!(ddx * ddx + ddy * ddy > threshold)) return;
  // Only the new piece, straight on the window: no full redraw.
  {
    auto dc = m_services.window.GetClientDC();
    dc->SelectObject(CPen::Solid(1, RGB(0, 255, 0)));
    dc->MoveTo(Trunc(m_ptPress.x), Trunc(m_ptPress.y));
    dc->LineTo(Trunc(p.x), Trunc(p.y));
  }
  m_ptPress = p;
  m_strokePoints.push_back(ClampPoint(p));
}

void CZoltView::DragShape(FPoint p) {
  if (!m_pNewObject) return;
  const int a = ClampInt(Trunc(double(m_ptPress.x) - p.x)), b = ClampInt(Trunc(double(m_ptPress.y) - p.y));
  m_pNewObject->SetControlPoints(ToolOutline(m_nTool, a, b));
  m_pSelected = m_pNewObject;
  RebuildHandles();
}
