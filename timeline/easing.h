// A motion tween's easing: how the frames between two keyframes spread the
// change. Every in-between quantity follows the eased fraction instead of the
// frame's plain fraction of the way. The curve is a cubic Bezier from (0, 0)
// to (1, 1) with two inner control points, solved for x = the frame's
// fraction as web pages' cubic-bezier() timing is, so that the banner page's
// runtime (html5/runtime.js, the same solver) eases exactly as the editor and
// the movie do.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

struct Easing {
  enum Kind : std::uint8_t { kLinear, kEaseIn, kEaseOut, kEaseInOut, kCustom };
  Kind kind = kLinear;
  // The inner control points of a custom curve; a preset's come from Curve.
  float x1 = 0, y1 = 0, x2 = 1, y2 = 1;
  bool IsLinear() const { return kind == kLinear; }
  friend bool operator==(const Easing&, const Easing&) = default;
};

// The ranges a custom curve keeps to: x within the tween, y allowed to
// overshoot (a curve that springs past the end and back).
inline constexpr float kEasingMinY = -1.0f, kEasingMaxY = 2.0f;

// Whether four numbers make a custom curve within the ranges.
bool IsEasingCurve(double x1, double y1, double x2, double y2);
// A custom easing; linear when the numbers are out of range.
Easing CustomEasing(float x1, float y1, float x2, float y2);
// The inner control points the easing uses: ease-in 0.42,0,1,1; ease-out
// 0,0,0.58,1; ease-in-out 0.42,0,0.58,1; linear 0,0,1,1; a custom curve's own.
struct EasingCurve {
  double x1, y1, x2, y2;
};
EasingCurve Curve(const Easing& e);
// The eased fraction at the plain fraction t (0..1): the curve's y where its
// x is t. Linear gives t itself; a custom curve may leave 0..1.
double Eased(const Easing& e, double t);
// The file's name of a preset ("linear", "ease-in", "ease-out",
// "ease-in-out"); null for a custom curve.
const char* EasingName(Easing::Kind kind);
std::optional<Easing> EasingNamed(std::string_view name);
