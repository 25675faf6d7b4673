// A path-gradient brush: colours blend from the boundary of an ellipse or a
// rectangle (blend position 0) to its centre (position 1) through a preset
// blend of stops. Focus scales f > 0 widen the centre colour over the inner
// f-scaled copy of the boundary. The transform maps gradient space to window
// pixels. Outside the boundary the brush paints nothing.
#pragma once
#include <optional>

#include "platform/affine.h"
#include "platform/types.h"

struct PathGradient {
  enum class Boundary { Ellipse, Rectangle };
  static constexpr int kMaxStops = 10;

  Boundary boundary = Boundary::Ellipse;
  double x = 0, y = 0, width = 0, height = 0;  // boundary box, gradient space
  int count = 0;                              // stops in use
  ARGB colors[kMaxStops] = {};
  float positions[kMaxStops] = {};
  double focusX = 0, focusY = 0;
  Affine transform;  // gradient space -> window pixels

  // Blend position at a gradient-space point, 0 on the boundary and 1 at the
  // centre; nullopt outside the boundary.
  std::optional<double> BlendAt(double gx, double gy) const;
  // The preset blend's colour at a blend position.
  ARGB ColorAtBlend(double pos) const;
  // The colour the brush paints at a window point; nullopt where it paints nothing.
  std::optional<ARGB> ColorAt(double wx, double wy) const;
};
