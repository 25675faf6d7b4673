#include "platform/affine.h"

#include <cmath>

namespace {
// this = m * this (m acts first on a point)
void Prepend(Affine& t, double a, double b, double c, double d, double ex, double ey) {
  Affine r;
  r.m11 = a * t.m11 + b * t.m21;
  r.m12 = a * t.m12 + b * t.m22;
  r.m21 = c * t.m11 + d * t.m21;
  r.m22 = c * t.m12 + d * t.m22;
  r.dx = ex * t.m11 + ey * t.m21 + t.dx;
  r.dy = ex * t.m12 + ey * t.m22 + t.dy;
  t = r;
}
}  // namespace

void Affine::Translate(double tx, double ty) { Prepend(*this, 1, 0, 0, 1, tx, ty); }

void Affine::Rotate(double degrees) {
  double r = degrees * 3.14159265358979323846 / 180.0;
  double c = std::cos(r), s = std::sin(r);
  Prepend(*this, c, s, -s, c, 0, 0);
}

void Affine::Scale(double sx, double sy) { Prepend(*this, sx, 0, 0, sy, 0, 0); }

void Affine::Map(double x, double y, double& ox, double& oy) const {
  ox = x * m11 + y * m21 + dx;
  oy = x * m12 + y * m22 + dy;
}

bool Affine::Invert(Affine& out) const {
  double det = m11 * m22 - m12 * m21;
  if (det == 0 || !std::isfinite(det)) return false;
  out.m11 = m22 / det;
  out.m12 = -m12 / det;
  out.m21 = -m21 / det;
  out.m22 = m11 / det;
  out.dx = -(dx * out.m11 + dy * out.m21);
  out.dy = -(dx * out.m12 + dy * out.m22);
  return true;
}
