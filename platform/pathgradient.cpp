/*
 * Works out a path gradient's colour one window point at a time. ColorAt takes the point back to
 * gradient space through the inverted transform, BlendAt turns it into a blend position, and
 * ColorAtBlend mixes the two stops around that position.
 */
#include "platform/pathgradient.h"

#include <algorithm>
#include <cmath>

std::optional<double> PathGradient::BlendAt(double gx, double gy) const {
  double hw = width / 2, hh = height / 2;
  if (!(hw > 0) || !(hh > 0)) return std::nullopt;
  double dx = (gx - (x + hw)) / hw, dy = (gy - (y + hh)) / hh;
  double r = boundary == Boundary::Ellipse ? std::sqrt(dx * dx + dy * dy)
                                           : std::max(std::fabs(dx), std::fabs(dy));
  // Written as a negated test so that a NaN distance also counts as outside.
  if (!(r <= 1.0)) return std::nullopt;
  double f = std::max(focusX, focusY);
  double pos = 1.0 - r;
  // With f = 0.5, r = 0.75 gives 0.25 / 0.5 = 0.5, and any r up to 0.5 ends at 1 after the clamp.
  if (f > 0 && f < 1) pos = pos / (1.0 - f);
  return std::clamp(pos, 0.0, 1.0);
}

ARGB PathGradient::ColorAtBlend(double pos) const {
  if (count <= 0) return 0;
  if (count == 1 || pos <= positions[0]) return colors[0];
  for (int i = 0; i + 1 < count; ++i) {
    double p0 = positions[i], p1 = positions[i + 1];
    if (pos > p1) continue;
    if (pos < p0) return colors[i];
    double t = p1 > p0 ? (pos - p0) / (p1 - p0) : 1.0;
    ARGB a = colors[i], b = colors[i + 1], out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
      out |= ARGB(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
  }
  return colors[count - 1];
}

std::optional<ARGB> PathGradient::ColorAt(double wx, double wy) const {
  Affine inv;
  if (!transform.Invert(inv)) return std::nullopt;
  double gx, gy;
  inv.Map(wx, wy, gx, gy);
  auto pos = BlendAt(gx, gy);
  if (!pos) return std::nullopt;
  return ColorAtBlend(*pos);
}
