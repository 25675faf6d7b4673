#include "timeline/easing.h"

#include <cmath>

namespace {
// One coordinate of the curve with inner control values a and b at s.
double Bezier(double a, double b, double s) {
  const double u = 1 - s;
  return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
}
double Slope(double a, double b, double s) {
  const double u = 1 - s;
  return 3 * u * u * a + 6 * u * s * (b - a) + 3 * s * s * (1 - b);
}

// The s whose x is t: Newton's steps from s = t, then halving where they
// stall (a flat stretch of x). x rises from 0 to 1, as both x are in 0..1.
double SolveX(double x1, double x2, double t) {
  double s = t;
  for (int i = 0; i < 8; ++i) {
    const double err = Bezier(x1, x2, s) - t;
    if (std::fabs(err) < 1e-9) return s;
    const double d = Slope(x1, x2, s);
    if (std::fabs(d) < 1e-6) break;
    s -= err / d;
  }
  double lo = 0, hi = 1;
  s = t;
  for (int i = 0; i < 60; ++i) {
    const double x = Bezier(x1, x2, s);
    if (std::fabs(x - t) < 1e-9) break;
    (x < t ? lo : hi) = s;
    s = (lo + hi) / 2;
  }
  return s;
}

struct Named {
  Easing::Kind kind;
  const char* name;
  EasingCurve curve;
};
constexpr Named kPresets[] = {
    {Easing::kLinear, "linear", {0, 0, 1, 1}},
    {Easing::kEaseIn, "ease-in", {0.42, 0, 1, 1}},
    {Easing::kEaseOut, "ease-out", {0, 0, 0.58, 1}},
    {Easing::kEaseInOut, "ease-in-out", {0.42, 0, 0.58, 1}},
};
}  // namespace

bool IsEasingCurve(double x1, double y1, double x2, double y2) {
  auto within = [](double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; };
  return within(x1, 0, 1) && within(x2, 0, 1) && within(y1, kEasingMinY, kEasingMaxY) &&
         within(y2, kEasingMinY, kEasingMaxY);
}

Easing CustomEasing(float x1, float y1, float x2, float y2) {
  if (!IsEasingCurve(x1, y1, x2, y2)) return {};
  return Easing{Easing::kCustom, x1, y1, x2, y2};
}

EasingCurve Curve(const Easing& e) {
  for (const Named& p : kPresets)
    if (p.kind == e.kind) return p.curve;
  return EasingCurve{e.x1, e.y1, e.x2, e.y2};
}

double Eased(const Easing& e, double t) {
  if (e.kind == Easing::kLinear || t <= 0 || t >= 1) return t;
  const EasingCurve c = Curve(e);
  return Bezier(c.y1, c.y2, SolveX(c.x1, c.x2, t));
}

const char* EasingName(Easing::Kind kind) {
  for (const Named& p : kPresets)
    if (p.kind == kind) return p.name;
  return nullptr;
}

std::optional<Easing> EasingNamed(std::string_view name) {
  for (const Named& p : kPresets)
    if (name == p.name) return Easing{p.kind};
  return std::nullopt;
}
