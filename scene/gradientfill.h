// A path's gradient fill in two forms: the path-gradient brush the editor
// paints it with, and the same colours as a plain radial or linear ramp for
// renderers that only have those (the movie, the web page).
#pragma once
#include <vector>

#include "platform/pathgradient.h"

class CPathObject;

// The brush CPathObject::Draw fills with (the end colours already made equal
// to their neighbours, as drawing does). Meaningful for a path with stops.
PathGradient GradientBrushOf(const CPathObject& path);

struct RampStop {
  double offset;  // 0 to 1
  ARGB color;
};

// Radial: the offset of a gradient-space point is its distance from
// (centerX, centerY) divided by radius. Linear: the offset runs along
// gradient-space x from startX (0) to endX (1), the same at every y. Beyond
// the last stop the colour stays that stop's. Between two stops it blends
// channel by channel; two stops at one offset make a step.
//
// This is the editor's brush exactly for the radial kind. The linear brush is
// a rectangular path gradient whose blend is the ramp's wherever its rim's
// left edge is the nearest: at a point x gradient units right of the centre
// (x <= 1000, the ramp's end), up to 500 - x / 2 units above the centre and
// 2000 below it (units are pixels times the scale). Further up the brush
// bends back towards its start colour while the ramp goes straight on.
struct GradientRamp {
  bool linear = false;
  Affine toWindow;  // gradient space -> window pixels, the brush's transform
  double centerX = 0, centerY = 0, radius = 0;
  double startX = 0, endX = 0;
  std::vector<RampStop> stops;  // ascending offsets, at least one
};

GradientRamp GradientRampOf(const CPathObject& path);
// The ramp's colour at an offset (clamped to 0..1), each channel rounded.
ARGB RampColorAt(const GradientRamp& ramp, double offset);
