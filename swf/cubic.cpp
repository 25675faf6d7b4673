#include "swf/cubic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace swf {

namespace {

CurvePoint lerp(CurvePoint a, CurvePoint b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// The cubic's blossom at (u, v, w): B(t, t, t) is the point at t, and the
// piece from t0 to t1 has the control points B(t0,t0,t0), B(t0,t0,t1),
// B(t0,t1,t1), B(t1,t1,t1).
CurvePoint blossom(const CurvePoint p[4], double u, double v, double w) {
  CurvePoint a[3] = {lerp(p[0], p[1], u), lerp(p[1], p[2], u), lerp(p[2], p[3], u)};
  CurvePoint b[2] = {lerp(a[0], a[1], v), lerp(a[1], a[2], v)};
  return lerp(b[0], b[1], w);
}

bool finite(CurvePoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

std::string number(double v) {
  char s[32];
  std::snprintf(s, sizeof s, "%g", v);
  return s;
}

}  // namespace

Result<std::vector<QuadSegment>> cubicToQuadratics(CurvePoint p0, CurvePoint c1, CurvePoint c2, CurvePoint p1,
                                                   double tolerance) {
  if (!finite(p0) || !finite(c1) || !finite(c2) || !finite(p1)) return Status::fail("cubic curve point is not finite");
  if (!(tolerance > 0) || !std::isfinite(tolerance))
    return Status::fail("cubic curve tolerance " + number(tolerance) + " is not above 0");
  const CurvePoint p[4] = {p0, c1, c2, p1};
  const double dx = p1.x - 3 * c2.x + 3 * c1.x - p0.x, dy = p1.y - 3 * c2.y + 3 * c1.y - p0.y;
  const double error = std::sqrt(3.0) / 36.0 * std::hypot(dx, dy);
  const double pieces = std::max(1.0, std::ceil(std::cbrt(error / tolerance)));
  if (!(pieces <= kMaxCubicPieces))
    return Status::fail("cubic curve needs more than " + std::to_string(kMaxCubicPieces) +
                        " pieces for a tolerance of " + number(tolerance));
  const int n = int(pieces);
  std::vector<QuadSegment> out;
  out.reserve(std::size_t(n));
  for (int i = 0; i < n; ++i) {
    const double t0 = double(i) / n, t1 = double(i + 1) / n;
    const CurvePoint q0 = i == 0 ? p0 : blossom(p, t0, t0, t0), q1 = blossom(p, t0, t0, t1),
                     q2 = blossom(p, t0, t1, t1), q3 = i == n - 1 ? p1 : blossom(p, t1, t1, t1);
    const CurvePoint control{(3 * (q1.x + q2.x) - (q0.x + q3.x)) / 4, (3 * (q1.y + q2.y) - (q0.y + q3.y)) / 4};
    out.push_back({control, q3});
  }
  return out;
}

}  // namespace swf
