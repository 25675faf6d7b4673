// A tweened item's in-between frames where the character placed at the
// keyframe cannot show them as the editor makes them (texts drawn from
// their outlines, below; gradients here). A radial gradient's
// centre stays where the editor puts it, at its offset from the path's
// position in the window, while the path turns and scales about that
// position; the character's gradient turns and scales with the item. And a
// morph blends its two gradients straight, where the editor's turning
// in-betweens take the centre round an arc. Wherever the centre or the rim
// would land more than a quarter of a pixel away, the in-between takes the
// item's place as a shape of its own for that frame.
#pragma once
#include <memory>

#include "base/result.h"
#include "export/moviegradient.h"
#include "timeline/tweenpairs.h"

class CZoltView;
struct ExportSession;
struct GlyphText;

namespace swf {
class SWFDisplayItem;
class SWFMovieClip;
}  // namespace swf

// What a slot's item shows in the tween under way.
struct TweenSlotState {
  bool replaced = false;    // a shape made for an in-between, not the keyframe's character
  MovieGradient gradient;   // that shape's gradient, in its own space
  double scale = 1;         // the path's scale built into that shape
  std::shared_ptr<const GlyphText> text;  // the glyphs a text's item shows
};

// How far, in pixels, the gradient `shown` lands from `wanted`, both in the
// same space: the centre and the last stop's rim of a radial one, the first
// and last stops' lines of a linear one.
double GradientDrift(const MovieGradient& shown, const MovieGradient& wanted);

// Moves, turns, scales or morphs the item placed for pair.o of keyframe
// `keyframe` at t of its tween, or puts a shape of the in-between in its
// place. A text drawn from its outlines shows each in-between's glyphs
// where the editor draws them: moved where they stand alike, a text of its
// own where they do not (another size, lines set otherwise). Fails for an
// in-between text that cannot be written.
Status TweenSlot(const CZoltView& view, const TweenPair& pair, int keyframe, float t, swf::SWFDisplayItem& item,
                 TweenSlotState& state, swf::SWFMovieClip& clip, ExportSession& session);
