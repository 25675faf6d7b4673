// A tweened item's in-between frames where the character placed at the
// keyframe cannot show them as the editor makes them. A radial gradient's
// centre stays where the editor puts it, at its offset from the path's
// position in the window, while the path turns and scales about that
// position; the character's gradient turns and scales with the item. And a
// morph blends its two gradients straight, where the editor's turning
// in-betweens take the centre round an arc. Wherever the centre or the rim
// would land more than a quarter of a pixel away, the in-between takes the
// item's place as a shape of its own for that frame.
#pragma once
#include "export/moviegradient.h"
#include "timeline/tweenpairs.h"

class CZoltView;

namespace swf {
class SWFDisplayItem;
class SWFMovieClip;
}  // namespace swf

// What a slot's item shows in the tween under way.
struct TweenSlotState {
  bool replaced = false;    // a shape made for an in-between, not the keyframe's character
  MovieGradient gradient;   // that shape's gradient, in its own space
  double scale = 1;         // the path's scale built into that shape
};

// How far, in pixels, the gradient `shown` lands from `wanted`, both in the
// same space: the centre and the last stop's rim of a radial one, the first
// and last stops' lines of a linear one.
double GradientDrift(const MovieGradient& shown, const MovieGradient& wanted);

// Moves, turns, scales or morphs the item placed for pair.o of keyframe
// `keyframe` at t of its tween, or puts a shape of the in-between in its
// place.
void TweenSlot(const CZoltView& view, const TweenPair& pair, int keyframe, float t, swf::SWFDisplayItem& item,
               TweenSlotState& state, swf::SWFMovieClip& clip);
