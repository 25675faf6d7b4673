#include "view/strokefit.h"

#include <algorithm>
#include <cmath>

#include "scene/limits.h"

namespace {

constexpr float kCollinear = 0.0001f;
constexpr float kFarCentre = 10000.0f;
constexpr float kRadiusTolerance = 2.0f;
// The longest arc from a sample is looked for among the next this many
// samples, not among all the rest: arcs of up to about 400 pixels of stroke
// come out the same, a longer nearly straight run is covered by more arcs
// that fit it as well, and a long stroke is fitted in linear time.
constexpr int kLookAhead = 128;

FPoint Mid(FPoint a, FPoint b) { return FPoint((a.x + b.x) / 2, (a.y + b.y) / 2); }
float Length(float dx, float dy) { return std::sqrt(dx * dx + dy * dy); }
bool Finite(FPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Centre of the circle that leaves A towards B and is as far from B as from Z.
FPoint ArcCentre(FPoint A, FPoint B, FPoint Z) {
  const float mx = (B.x + Z.x) / 2, my = (B.y + Z.y) / 2;
  const float det = (B.x - A.x) * (B.y - Z.y) - (B.x - Z.x) * (B.y - A.y);
  if (det > kCollinear || det < -kCollinear) {
    return FPoint(((A.y - my) * (B.y - Z.y) * (B.y - A.y) + (B.x - A.x) * A.x * (B.y - Z.y) -
                   (B.x - Z.x) * mx * (B.y - A.y)) /
                      det,
                  (-(A.x - mx) * (B.x - A.x) * (B.x - Z.x) - (B.y - A.y) * A.y * (B.x - Z.x) +
                   (B.y - Z.y) * my * (B.x - A.x)) /
                      det);
  }
  if (A.y == Z.y) return FPoint(mx, kFarCentre);
  return FPoint(kFarCentre, (A.y + Z.y) / 2 - (A.x - Z.x) * (kFarCentre - (A.x + Z.x) / 2) / (A.y - Z.y));
}

bool OnCircle(FPoint p, FPoint c, float r) { return std::fabs(r - Length(p.x - c.x, p.y - c.y)) <= kRadiusTolerance; }

// The candidate arc about c from A to Z, turning the short way (sense +1 or
// -1, as the angle grows or shrinks).
struct Arc {
  FPoint c;
  float r;
  FPoint u, v;  // A - c, Z - c
  float sense;
  float ulen, vlen;
};

// On the arc's circle, and between the radii through its ends (within the
// tolerance): the stroke really runs along this arc, not round the rest of
// the circle.
bool OnArc(FPoint p, const Arc& a) {
  if (!OnCircle(p, a.c, a.r)) return false;
  const float qx = p.x - a.c.x, qy = p.y - a.c.y;
  const float afterStart = a.sense * (a.u.x * qy - a.u.y * qx);
  const float beforeEnd = a.sense * (qx * a.v.y - qy * a.v.x);
  return afterStart >= -kRadiusTolerance * a.ulen && beforeEnd >= -kRadiusTolerance * a.vlen;
}

// Whether every sample strictly between i and j lies on the arc. A few
// samples spread over the run are tried first: an arc that misses usually
// misses in the middle, so most candidates are refused without walking the
// whole run.
bool SamplesOnArc(const FPointArray& P, int i, int j, const Arc& arc) {
  const int span = j - i;
  if (span > 16) {
    const int step = span / 8;
    for (int k = i + step; k < j; k += step)
      if (!OnArc(P[std::size_t(k)], arc)) return false;
  }
  for (int k = i + 1; k < j; ++k)
    if (!OnArc(P[std::size_t(k)], arc)) return false;
  return true;
}

void AppendStraight(FPointArray& out, FPoint from, FPoint to) {
  out.push_back(FPoint(from.x + (to.x - from.x) / 3, from.y + (to.y - from.y) / 3));
  out.push_back(FPoint(to.x - (to.x - from.x) / 3, to.y - (to.y - from.y) / 3));
}

}  // namespace

float DirAngle(FPoint v, float pi) {
  float a = std::atan(v.y / v.x);
  if (v.x < 0) a += pi;
  return a;
}

FPointArray FitArcs(const FPointArray& P, float pi) {
  const int N = int(P.size());
  FPointArray out;
  if (N == 0) return out;
  out.reserve(std::size_t(N) + 3);
  out.push_back(P[0]);
  FPoint E = P[0];  // end of the last arc
  int i = 0;
  while (i < N - 2) {
    const FPoint A = P[std::size_t(i)], B = P[std::size_t(i) + 1];
    int j = std::min(N, i + kLookAhead + 1);
    FPoint C(0.0f, 0.0f);
    float R = 0, a0 = 0, a1 = 0;
    for (;;) {
      --j;
      const FPoint Z = P[std::size_t(j)];
      C = ArcCentre(A, B, Z);
      const float ux = A.x - C.x, uy = A.y - C.y, vx = Z.x - C.x, vy = Z.y - C.y;
      const float uu = ux * ux + uy * uy, vv = vx * vx + vy * vy;
      // Whether the ends are more than a quarter turn apart about the centre
      // is told by the sign of their dot product; only near a right angle,
      // where rounding could tip it, are the angles themselves compared.
      const float dot = ux * vx + uy * vy;
      const bool clear = dot * dot > 1e-4f * uu * vv;
      if (j > i + 1 && dot < 0 && clear) continue;
      R = std::sqrt(uu);
      if (j == i + 1) break;  // the next sample is always reached
      // The sample halfway must be on the circle too; cheaper than the rest.
      if (!OnCircle(P[std::size_t((i + j) / 2)], C, R)) continue;
      if (!(dot > 0 && clear)) {
        float b0 = DirAngle(FPoint(ux, uy), pi), b1 = DirAngle(FPoint(vx, vy), pi);
        if (b1 - b0 > pi)
          b1 -= 2 * pi;
        else if (b1 - b0 < -pi)
          b0 -= 2 * pi;
        if (b1 - b0 > pi / 2 || b0 - b1 > pi / 2) continue;
      }
      const float turn = ux * vy - uy * vx;
      const Arc arc{C, R, FPoint(ux, uy), FPoint(vx, vy), turn >= 0 ? 1.0f : -1.0f, R, std::sqrt(vv)};
      if (SamplesOnArc(P, i, j, arc)) break;
    }
    a0 = DirAngle(FPoint(A.x - C.x, A.y - C.y), pi);
    a1 = DirAngle(FPoint(P[std::size_t(j)].x - C.x, P[std::size_t(j)].y - C.y), pi);
    if (a1 - a0 > pi)
      a1 -= 2 * pi;
    else if (a1 - a0 < -pi)
      a0 -= 2 * pi;
    const float delta = a1 - a0;
    const float r = R / std::cos(delta / 3);
    const FPoint c1(C.x + r * std::cos(a0 + delta / 3), C.y + r * std::sin(a0 + delta / 3));
    const FPoint c2(C.x + r * std::cos(a1 - delta / 3), C.y + r * std::sin(a1 - delta / 3));
    const FPoint end(C.x + R * std::cos(a1), C.y + R * std::sin(a1));
    if (Finite(c1) && Finite(c2) && Finite(end)) {
      out.push_back(c1);
      out.push_back(c2);
      E = end;
    } else {
      // No circle to speak of (a centre on a sample): a straight piece.
      AppendStraight(out, E, P[std::size_t(j)]);
      E = P[std::size_t(j)];
    }
    out.push_back(E);
    i = j;
  }
  AppendStraight(out, E, P[0]);
  AlignTangents(out);
  for (FPoint& q : out) q = FPoint(limits::ClampCoordinate(q.x), limits::ClampCoordinate(q.y));
  return out;
}

void AlignTangents(FPointArray& Q) {
  const std::size_t M = Q.size();
  for (std::size_t k = 0; k + 1 < M; k += 3) {
    FPoint& U = Q[k == 0 ? M - 1 : k - 1];
    FPoint& V = Q[k + 1];
    const FPoint A = Q[k];
    if (U.x == V.x) {
      U.x = A.x;
      V.x = A.x;
      continue;
    }
    const float s = (V.y - U.y) / (V.x - U.x);
    const FPoint F((s * s * U.x + (A.y - U.y) * s + A.x) / (1 + s * s),
                   (s * s * A.y + (A.x - U.x) * s + U.y) / (1 + s * s));
    const FPoint shift(A.x - F.x, A.y - F.y);
    if (!Finite(shift)) continue;
    U = FPoint(U.x + shift.x, U.y + shift.y);
    V = FPoint(V.x + shift.x, V.y + shift.y);
  }
}

FPointArray SmoothStroke(const FPointArray& P) {
  const std::size_t N = P.size();
  if (N < 2) return {};
  FPointArray Q(3 * N);
  for (std::size_t i = 0; i + 1 < N; ++i) Q[3 * i] = Mid(P[i], P[i + 1]);
  Q[3 * N - 3] = Mid(P[N - 1], P[0]);
  for (std::size_t i = 0; i < N; ++i) {
    const FPoint& next = Q[(3 * i + 3) % (3 * N)];
    const FPoint& corner = P[(i + 1) % N];
    Q[3 * i + 1] = Mid(Q[3 * i], corner);
    Q[3 * i + 2] = Mid(next, corner);
  }
  return Q;
}
