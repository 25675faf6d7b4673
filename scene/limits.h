// The range within which the editor and the export stay exact: positions and
// control points in window pixels keep 1/20 pixel in a float (the movie's
// twips), and scales keep outlines small enough to flatten at once. Values
// from pointer drags, dialogs and files are kept within these bounds.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>

namespace limits {
constexpr float kMaxCoordinate = 100000.0f;  // |x|, |y| of positions and control points
constexpr float kMinScale = 0.01f;
constexpr float kMaxScale = 100.0f;
constexpr float kMaxFontSize = 1000.0f;      // points
constexpr float kMaxAngle = 10000.0f;        // radians, turns far beyond any a user makes
constexpr float kMaxTextBox = 1.0e7f;        // pixels: long lines at the largest font size
constexpr float kMaxOpacity = 100.0f;       // percent; an object at 0 is there but not seen
constexpr std::size_t kMaxStringBytes = 1u << 20;  // a text's characters
constexpr std::size_t kMaxNameBytes = 4096;        // a font name or a picture path
// A PNG picture's sides, in pixels: the movie keeps its pixels without loss,
// 4 bytes each, so 4096 x 4096 is the 64 MB a movie's picture may be, and
// the editor shows it at its full resolution.
constexpr int kMaxPictureSide = 4096;

// v within [-kMaxCoordinate, kMaxCoordinate]; NaN becomes 0.
inline float ClampCoordinate(float v) {
  if (!(v == v)) return 0.0f;
  return std::clamp(v, -kMaxCoordinate, kMaxCoordinate);
}
// s within [kMinScale, kMaxScale]; NaN and non-positive values become kMinScale.
inline float ClampScale(float s) {
  if (!(s > 0)) return kMinScale;
  return std::clamp(s, kMinScale, kMaxScale);
}
inline bool IsFiniteCoordinate(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxCoordinate; }
inline bool IsValidScale(float s) { return std::isfinite(s) && s >= kMinScale && s <= kMaxScale; }
}  // namespace limits
