// A path's gradient as the movie draws it: the editor's gradient as a plain
// radial or linear ramp (GradientRampOf), placed in the shape's own space and
// cut to the eight stops a gradient of the file may hold.
#pragma once
#include <vector>

#include "scene/gradientfill.h"

class CPathObject;

struct MovieGradient {
  bool linear = false;
  std::vector<RampStop> stops;  // 1 to 8, ascending offsets within 0..1
  // The gradient square's units (-1..1) to the shape's pixels:
  // x = a·u + c·v + tx, y = b·u + d·v + ty.
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// The gradient of a path with stops, for a shape drawn at the path's scale
// and placed at its position turned by itemDegrees (the movie's sense:
// counter-clockwise positive).
//
// The stops: while the editor's stop positions run in order the eight user
// stops are the whole gradient exactly (beyond the last stop each way the
// movie keeps its colour, as the editor's end stops do). Stops dragged past
// each other make a ramp of more pieces; then the flat ends go, then what
// lies beyond the path's outline (replaced by the ramp's colour where the
// outline ends), and while more than eight remain, the inner stop whose
// removal changes the picture least (colour change times the width it
// spans) goes, so both ends stay.
MovieGradient MovieGradientOf(const CPathObject& path, double itemDegrees);

// Gives the ends of a morph the same number of stops: the one with fewer
// gets stops that change nothing, in the middle of its widest gaps.
void MatchStops(MovieGradient& a, MovieGradient& b);

// The file keeps stop positions in 255ths of the gradient's radius (or
// length): stops that use a small part of it, as the editor's 1000-unit
// brush leaves them, would land pixels away from their places. This maps
// the span the stops use onto the whole range, the gradient's square scaled
// to match: a radial gradient keeps its centre at 0 and moves its last stop
// to 1, a linear one its first stop to 0 and its last to 1. Beyond its end
// stops a gradient keeps their colours, so the picture stays the same.
void UseWholeRatioRange(MovieGradient& g);
// The same span for both ends of a morph, whose in-betweens blend the two
// squares and the stop positions: with one span the blend shows what it
// showed before.
void UseWholeRatioRange(MovieGradient& a, MovieGradient& b);
