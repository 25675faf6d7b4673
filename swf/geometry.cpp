#include "swf/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace swf::detail {

void Bounds::add(Point p) {
  double x = p.x, y = p.y;
  if (empty_) {
    xmin_ = xmax_ = x;
    ymin_ = ymax_ = y;
    empty_ = false;
    return;
  }
  xmin_ = std::min(xmin_, x);
  xmax_ = std::max(xmax_, x);
  ymin_ = std::min(ymin_, y);
  ymax_ = std::max(ymax_, y);
}

namespace {

// Where the curve's coordinate turns back, if it does between the ends.
bool extremum(double a, double b, double c, double& value) {
  if (b >= std::min(a, c) && b <= std::max(a, c)) return false;
  double t = (a - b) / (a - 2 * b + c);
  value = (1 - t) * (1 - t) * a + 2 * (1 - t) * t * b + t * t * c;
  return true;
}

}  // namespace

void Bounds::addCurve(const Quad& q) {
  add(q.p0);
  add(q.p1);
  double v;
  if (extremum(q.p0.x, q.c.x, q.p1.x, v)) {
    xmin_ = std::min(xmin_, std::floor(v));
    xmax_ = std::max(xmax_, std::ceil(v));
  }
  if (extremum(q.p0.y, q.c.y, q.p1.y, v)) {
    ymin_ = std::min(ymin_, std::floor(v));
    ymax_ = std::max(ymax_, std::ceil(v));
  }
}

Rect Bounds::rect(std::int32_t pad) const {
  if (empty_) return Rect{};
  auto clamp = [](double v) {
    return std::int32_t(std::clamp(v, -double(kMaxTwips), double(kMaxTwips)));
  };
  return Rect{clamp(xmin_ - pad), clamp(xmax_ + pad), clamp(ymin_ - pad), clamp(ymax_ + pad)};
}

namespace {

bool deltaFits(std::int64_t d) { return d >= kMinEdgeDelta && d <= kMaxEdgeDelta; }

std::int64_t maxAbs(std::int64_t a, std::int64_t b) { return std::max(std::llabs(a), std::llabs(b)); }

}  // namespace

bool lineFits(Point p0, Point p1) {
  return deltaFits(std::int64_t(p1.x) - p0.x) && deltaFits(std::int64_t(p1.y) - p0.y);
}

bool quadFits(const Quad& q) {
  return deltaFits(std::int64_t(q.c.x) - q.p0.x) && deltaFits(std::int64_t(q.c.y) - q.p0.y) &&
         deltaFits(std::int64_t(q.p1.x) - q.c.x) && deltaFits(std::int64_t(q.p1.y) - q.c.y);
}

int linePieces(Point p0, Point p1) {
  std::int64_t d = maxAbs(std::int64_t(p1.x) - p0.x, std::int64_t(p1.y) - p0.y);
  return int(std::max<std::int64_t>(1, (d + kMaxEdgeDelta - 1) / kMaxEdgeDelta));
}

int quadPieces(const Quad& q) {
  std::int64_t d = std::max(maxAbs(std::int64_t(q.c.x) - q.p0.x, std::int64_t(q.c.y) - q.p0.y),
                            maxAbs(std::int64_t(q.p1.x) - q.c.x, std::int64_t(q.p1.y) - q.c.y));
  // A piece's deltas shrink about as 1/n; start there and grow until rounding
  // no longer spills over.
  int n = int(std::max<std::int64_t>(1, (d + kMaxEdgeDelta - 1) / kMaxEdgeDelta));
  for (;; ++n) {
    bool fits = true;
    for (int i = 0; i < n && fits; ++i) fits = quadFits(quadPiece(q, i, n));
    if (fits) return n;
  }
}

namespace {

std::int32_t lerp(std::int32_t a, std::int32_t b, int i, int n) {
  if (i == 0) return a;
  if (i == n) return b;
  return std::int32_t(std::llround(a + (double(b) - a) * i / n));
}

// Point of the curve at t = i/n.
Point quadPoint(const Quad& q, int i, int n) {
  if (i == 0) return q.p0;
  if (i == n) return q.p1;
  double t = double(i) / n, u = 1 - t;
  auto at = [&](double a, double c, double b) {
    return std::int32_t(std::llround(u * u * a + 2 * u * t * c + t * t * b));
  };
  return Point{at(q.p0.x, q.c.x, q.p1.x), at(q.p0.y, q.c.y, q.p1.y)};
}

}  // namespace

Point linePoint(Point p0, Point p1, int i, int n) {
  return Point{lerp(p0.x, p1.x, i, n), lerp(p0.y, p1.y, i, n)};
}

Quad quadPiece(const Quad& q, int i, int n) {
  if (n == 1) return q;
  double t0 = double(i) / n, t1 = double(i + 1) / n;
  // The control point of the curve restricted to [t0, t1].
  double w0 = (1 - t0) * (1 - t1), w1 = (1 - t0) * t1 + t0 * (1 - t1), w2 = t0 * t1;
  Point c{std::int32_t(std::llround(w0 * q.p0.x + w1 * q.c.x + w2 * q.p1.x)),
          std::int32_t(std::llround(w0 * q.p0.y + w1 * q.c.y + w2 * q.p1.y))};
  return Quad{quadPoint(q, i, n), c, quadPoint(q, i + 1, n)};
}

Quad lineAsQuad(Point p0, Point p1) {
  Point c{std::int32_t(p0.x + (std::int64_t(p1.x) - p0.x) / 2),
          std::int32_t(p0.y + (std::int64_t(p1.y) - p0.y) / 2)};
  return Quad{p0, c, p1};
}

}  // namespace swf::detail
