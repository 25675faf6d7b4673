#include "swf/glyph.h"

#include <algorithm>
#include <cmath>

#include "swf/cubic.h"

namespace swf {

using detail::Contour;
using detail::GlyphEdge;
using detail::Point;

bool SWFGlyph::point(double x, double y, Point& p) {
  double rx = std::round(x), ry = std::round(y);
  if (!(std::fabs(rx) <= kMaxUnits && std::fabs(ry) <= kMaxUnits)) {  // NaN too
    if (error_.empty()) error_ = "glyph point out of range";
    return false;
  }
  p = Point{std::int32_t(rx), std::int32_t(ry)};
  return true;
}

void SWFGlyph::movePenTo(double x, double y) {
  Point p;
  if (!point(x, y, p)) return;
  pen_ = p;
  penX_ = x, penY_ = y;
  open_ = false;
}

void SWFGlyph::edge(const GlyphEdge& e) {
  // An edge that goes nowhere draws nothing.
  if (e.end == pen_ && (!e.curve || e.control == pen_)) return;
  if (!open_) {
    contours_.push_back(Contour{pen_, {}});
    open_ = true;
  }
  contours_.back().edges.push_back(e);
  pen_ = e.end;
}

void SWFGlyph::drawLineTo(double x, double y) {
  GlyphEdge e;
  if (!point(x, y, e.end)) return;
  edge(e);
  penX_ = x, penY_ = y;
}

void SWFGlyph::drawCurveTo(double cx, double cy, double ax, double ay) {
  GlyphEdge e;
  e.curve = true;
  if (!point(cx, cy, e.control) || !point(ax, ay, e.end)) return;
  edge(e);
  penX_ = ax, penY_ = ay;
}

void SWFGlyph::drawCubicTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay,
                           double tolerance) {
  auto quads = cubicToQuadratics({penX_, penY_}, {c1x, c1y}, {c2x, c2y}, {ax, ay}, tolerance);
  if (!quads) {
    if (error_.empty()) error_ = "glyph " + quads.error();
    return;
  }
  for (const QuadSegment& q : *quads) drawCurveTo(q.control.x, q.control.y, q.end.x, q.end.y);
}

namespace detail {

namespace {

using Polygon = std::vector<CurvePoint>;

// The contour's points, each curve by a few points along it: close enough
// to tell which way it runs and what lies inside it.
Polygon polygon(const Contour& c) {
  Polygon poly{{double(c.start.x), double(c.start.y)}};
  Point at = c.start;
  for (const GlyphEdge& e : c.edges) {
    if (e.curve)
      for (double t : {0.25, 0.5, 0.75}) {
        double u = 1 - t;
        poly.push_back({u * u * at.x + 2 * u * t * e.control.x + t * t * e.end.x,
                        u * u * at.y + 2 * u * t * e.control.y + t * t * e.end.y});
      }
    poly.push_back({double(e.end.x), double(e.end.y)});
    at = e.end;
  }
  return poly;
}

// Twice the signed area; above 0 for a contour running clockwise on a
// y-down screen.
double area2(const Polygon& p) {
  double sum = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const CurvePoint &a = p[i], &b = p[(i + 1) % p.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

bool inside(const Polygon& p, CurvePoint q) {
  bool in = false;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    const CurvePoint &a = p[i], &b = p[j];
    if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Whether most of a's points lie inside b: points the two share, where
// contours touch, cannot tip the count.
bool within(const Polygon& a, const Polygon& b) {
  const std::size_t step = std::max<std::size_t>(1, a.size() / 9);
  int in = 0, tested = 0;
  for (std::size_t i = 0; i < a.size(); i += step, ++tested) in += inside(b, a[i]);
  return 2 * in > tested;
}

struct Box {
  double xmin, xmax, ymin, ymax;
  bool within(const Box& b) const { return xmin >= b.xmin && xmax <= b.xmax && ymin >= b.ymin && ymax <= b.ymax; }
};

Box box(const Polygon& p) {
  Box b{p[0].x, p[0].x, p[0].y, p[0].y};
  for (const CurvePoint& q : p) {
    b.xmin = std::min(b.xmin, q.x), b.xmax = std::max(b.xmax, q.x);
    b.ymin = std::min(b.ymin, q.y), b.ymax = std::max(b.ymax, q.y);
  }
  return b;
}

Contour reversed(const Contour& c) {
  Contour r;
  r.start = c.edges.back().end;
  for (std::size_t k = c.edges.size(); k-- > 0;) {
    GlyphEdge e = c.edges[k];
    e.end = k == 0 ? c.start : c.edges[k - 1].end;
    r.edges.push_back(e);
  }
  return r;
}

// Closed, and turned so the ink is on the left: outer contours (inside an
// even number of others) counter-clockwise on a y-down screen, holes
// clockwise.
std::vector<Contour> oriented(const std::vector<Contour>& given) {
  std::vector<Contour> contours = given;
  std::vector<Polygon> polys;
  std::vector<Box> boxes;
  for (Contour& c : contours) {
    if (c.edges.back().end != c.start) c.edges.push_back(GlyphEdge{false, {}, c.start});
    polys.push_back(polygon(c));
    boxes.push_back(box(polys.back()));
  }
  for (std::size_t i = 0; i < contours.size(); ++i) {
    int depth = 0;
    for (std::size_t j = 0; j < contours.size(); ++j)
      if (j != i && boxes[i].within(boxes[j]) && within(polys[i], polys[j])) ++depth;
    double a = area2(polys[i]);
    bool hole = depth % 2 == 1;
    if ((hole && a < 0) || (!hole && a > 0)) contours[i] = reversed(contours[i]);
  }
  return contours;
}

}  // namespace

EncodedGlyph encodeGlyph(const SWFGlyph& glyph) {
  EncodedGlyph out;
  BitWriter w;
  w.ub(1, 4);  // NumFillBits: the one fill style
  w.ub(0, 4);  // NumLineBits: glyphs have no lines
  Bounds bounds;
  bool first = true;
  for (const Contour& c : oriented(glyph.contours())) {
    StyleChange sc;
    if (first) sc.fill0 = 1;
    first = false;
    sc.moveTo = true, sc.x = c.start.x, sc.y = c.start.y;
    writeStyleChange(w, sc, 1, 0);
    Point at = c.start;
    for (const GlyphEdge& e : c.edges) {
      if (e.curve) {
        writeCurvedEdge(w, e.control.x - at.x, e.control.y - at.y, e.end.x - e.control.x, e.end.y - e.control.y);
        bounds.addCurve(Quad{at, e.control, e.end});
      } else {
        writeStraightEdge(w, e.end.x - at.x, e.end.y - at.y);
        bounds.add(at);
        bounds.add(e.end);
      }
      at = e.end;
    }
  }
  writeEndShape(w);
  out.shape = w.take();
  out.bounds = bounds.rect();
  return out;
}

}  // namespace detail

}  // namespace swf
