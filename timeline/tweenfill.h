// The fill and line of an in-between of a morphing tween (see CanMorph): the
// movie's morph shape blends both from the start path's to the end path's,
// and the editor's in-betweens show the same blend. Every colour channel,
// gradient stop position and the gradient centre go linearly, a + (b - a) * t.
// A solid end counts as a gradient of the other end's kind, stops and centre
// all in its fill colour. Two gradients of different kinds do not blend: the
// start's gradient runs through unchanged.
#pragma once
#include "scene/pathobject.h"

// c := the fill colour, line colour and gradient of the tween from o to p at t.
void BlendFill(const CPathObject& o, const CPathObject& p, double t, CPathObject& c);
// One colour, channel by channel, each rounded to the nearest value.
COLORREF BlendColor(COLORREF a, COLORREF b, double t);
ARGB BlendArgb(ARGB a, ARGB b, double t);
