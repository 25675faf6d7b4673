// Freehand stroke fitting: turning the sampled points of a pencil stroke into
// the control points of a closed path (anchors at 0, 3, 6, ..., each followed
// by the two control points of the segment that leaves it). Pure geometry in
// single precision on window pixels.
#pragma once
#include "scene/sceneobject.h"

// The editor's pi, as the view keeps it.
constexpr float kStrokePi = 3.14159274f;

// atan(v.y / v.x), plus pi when v.x < 0.
float DirAngle(FPoint v, float pi = kStrokePi);

// Circular arcs, each one cubic segment of at most a quarter turn whose
// samples lie within 2 pixels of its circle and between its two ends (so a
// stroke that goes round a circle is not taken for the short way back to
// its start), closed by a straight segment
// back to the first point. A stroke of one or two points gives three points
// equal to the first.
FPointArray FitArcs(const FPointArray& points, float pi = kStrokePi);

// Shifts the two control points around every anchor, without turning them,
// until their line passes through the anchor.
void AlignTangents(FPointArray& q);

// The polygon of the samples rounded off through the midpoints of its sides:
// 3N points. Needs at least two points; fewer give an empty array.
FPointArray SmoothStroke(const FPointArray& points);
