// Flattening of cubic outlines into integer polygons, re-centring, and the
// even-odd point-in-polygon test. Storage is float, arithmetic double.
#include <algorithm>

#include "scene/pathobject.h"

namespace {
float Half(float a, float b) { return float((double(a) + double(b)) / 2.0); }

// Depth 1 emits only the midpoint; depth d at most 2^d - 1 points.
void Subdivide(FPointArray& list, const QuadRecord& q, int depth) {
  FPoint m(float((double(q.q1.x) * 2 + q.q0.x + q.q2.x) / 4.0),
           float((double(q.q1.y) * 2 + q.q0.y + q.q2.y) / 4.0));
  const double t = 0.5;
  double lx = double(q.q0.x) - m.x, ly = double(q.q0.y) - m.y;
  if (depth > 1 && lx * lx + ly * ly > 4.0) {
    // one de Casteljau step at t = 0.5, keeping the left half
    FPoint q2p(float(t * q.q1.x + (1 - t) * q.q2.x), float(t * q.q1.y + (1 - t) * q.q2.y));
    FPoint q1p(float(t * q.q0.x + (1 - t) * q.q1.x), float(t * q.q0.y + (1 - t) * q.q1.y));
    FPoint q2pp(float(t * q1p.x + (1 - t) * q2p.x), float(t * q1p.y + (1 - t) * q2p.y));
    Subdivide(list, QuadRecord{q.q0, q1p, q2pp}, depth - 1);
  }
  list.push_back(m);
  double rx = double(q.q2.x) - m.x, ry = double(q.q2.y) - m.y;
  if (depth > 1 && rx * rx + ry * ry > 4.0) {
    FPoint q0p(float(t * q.q0.x + (1 - t) * q.q1.x), float(t * q.q0.y + (1 - t) * q.q1.y));
    FPoint q1p(float(t * q.q1.x + (1 - t) * q.q2.x), float(t * q.q1.y + (1 - t) * q.q2.y));
    FPoint q0pp(float(t * q0p.x + (1 - t) * q1p.x), float(t * q0p.y + (1 - t) * q1p.y));
    Subdivide(list, QuadRecord{q0pp, q1p, q.q2}, depth - 1);
  }
}

// The depth that keeps `quadratics` pieces within the outline's point budget.
int DepthFor(std::size_t quadratics) {
  int depth = 1;
  while (depth < kMaxFlattenDepth && (std::size_t(2) << depth) * std::max<std::size_t>(quadratics, 1) <=
                                         std::size_t(kMaxOutlinePoints))
    ++depth;
  return depth;
}
}  // namespace

void SubdivideQuadratic(FPointArray& list, const QuadRecord& q) { Subdivide(list, q, DepthFor(1)); }

void FlattenCubicInto(FPoint p0, FPoint p1, FPoint p2, FPoint p3, FPointArray& out, int segments) {
  const int depth = DepthFor(2 * std::size_t(std::max(segments, 1)));
  FPoint a(Half(p0.x, p1.x), Half(p0.y, p1.y));
  FPoint b(Half(p2.x, p3.x), Half(p2.y, p3.y));
  FPoint m(float(((double(p2.x) + p3.x) / 2 + a.x) / 2), float(((double(p2.y) + p3.y) / 2 + a.y) / 2));
  out.push_back(p0);
  Subdivide(out, QuadRecord{p0, a, m}, depth);
  Subdivide(out, QuadRecord{m, b, p3}, depth);
}

FPointArray FlattenCubic(FPoint p0, FPoint p1, FPoint p2, FPoint p3) {
  FPointArray out;
  FlattenCubicInto(p0, p1, p2, p3, out);
  out.shrink_to_fit();
  return out;
}

void CPathObject::RebuildOutline() {
  // One scratch buffer per thread: flattening on every pointer move and every
  // tween frame reuses its capacity instead of allocating per point.
  thread_local FPointArray scratch;
  m_poly.clear();
  const int n = int(m_ctrl.size());
  const int segments = n / 3;
  for (int i = 0; i + 2 < n; i += 3) {
    int j = (i == n - 3) ? 0 : i + 3;
    scratch.clear();
    FlattenCubicInto(m_mat.Apply(m_ctrl[i]), m_mat.Apply(m_ctrl[i + 1]), m_mat.Apply(m_ctrl[i + 2]),
                     m_mat.Apply(m_ctrl[j]), scratch, segments);
    for (const FPoint& f : scratch)
      m_poly.push_back(CPoint{Trunc(double(m_x) + f.x), Trunc(double(m_y) + f.y)});
  }
}

void CPathObject::SetControlPoints(FPointArray points) {
  m_ctrl = std::move(points);
  RebuildOutline();
}

void CPathObject::Recentre() {
  if (m_ctrl.empty()) return;
  float sx = 0, sy = 0;
  for (const FPoint& p : m_ctrl) {
    sx = float(double(sx) + p.x);
    sy = float(double(sy) + p.y);
  }
  const double n = double(m_ctrl.size());
  int cx = Trunc(sx / n), cy = Trunc(sy / n);
  for (FPoint& p : m_ctrl) {
    p.x = float(double(p.x) - cx);
    p.y = float(double(p.y) - cy);
  }
  MoveBy(cx, cy);
}

bool PointInPolygon(float px, float py, const CPoint* points, int count) {
  const float ys = float(double(py) + 0.1);
  int crossings = 0;
  for (int i = 0; i < count; ++i) {
    int j = (i == count - 1) ? 0 : i + 1;
    const CPoint& a = points[i];
    const CPoint& b = points[j];
    bool counts = (a.y > ys && b.y < ys) || (a.y < ys && b.y > ys);
    if (!counts) continue;
    double xs = double(b.x - a.x) / double(b.y - a.y) * (double(ys) - a.y) + a.x;
    if (xs < px) ++crossings;
  }
  return (crossings & 1) != 0;
}
