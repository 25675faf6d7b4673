// Export to swf: the view's drawing as a movie, one movie clip per layer
// replaying its timeline, and over them a transparent full-stage button that
// opens the click-through address. Everything but the command reads the view
// only.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "base/result.h"

class CZoltView;
class CImageObject;
class CPathObject;
class CSceneObject;
class CTextObject;
struct ExportSession;
struct MovieGradient;

namespace swf {
class SWFDisplayItem;
class SWFMorph;
class SWFMovie;
class SWFMovieClip;
class SWFShape;
}  // namespace swf

// File > Export to swf: asks for the file, drops the handles, writes the
// movie there and says its size in the status bar, or why nothing was written.
void OnExportSwf(CZoltView& view);

// The whole animation as a movie, without asking anything; what it lacks
// is listed in session.warnings. Fails, with a message for the user, when
// something in the drawing cannot be written.
Result<std::unique_ptr<swf::SWFMovie>> BuildMovie(const CZoltView& view, ExportSession& session);
// The most characters (shapes, texts, fonts, pictures, clips: everything with
// an id) an SWF file can hold.
inline constexpr std::size_t kMaxMovieCharacters = 65535;
// How many the movie of the view's drawing needs, counted from its keyframes
// without building anything (export/moviecharacters.cpp).
std::size_t CountMovieCharacters(const CZoltView& view);
// Fails, saying why for the user, when the movie would need more than the
// file can hold. BuildMovie checks it before it builds anything.
Status CheckMovieCharacters(const CZoltView& view);
// One layer's timeline as a clip; fails when something cannot be written.
Result<std::unique_ptr<swf::SWFMovieClip>> BuildLayerClip(const CZoltView& view, int layer, ExportSession& session);
// Moves, turns, scales, morphs or fades the item placed for o at t of its
// tween to p, the eased fraction of the way (timeline/easing.h).
void TweenItem(const CZoltView& view, const CSceneObject& o, const CSceneObject& p, float t,
               swf::SWFDisplayItem& item);
// Moves the item to where that tween has its object at t.
void MoveBetween(const CZoltView& view, const CSceneObject& o, const CSceneObject& p, float t,
                 swf::SWFDisplayItem& item);
// An object's opacity (percent) as the alpha of the item's colour
// transform; an opaque one's transform changes nothing, so the item
// carries none.
void SetOpacity(swf::SWFDisplayItem& item, double percent);

// One object of keyframe `frame` placed into its layer's clip as item i;
// partner is the object it tweens to, null without a tween
// (export/exportobject.cpp).
Status ExportObject(const CZoltView& view, const CSceneObject& o, int i, const CSceneObject* partner, int frame,
                    std::vector<swf::SWFDisplayItem*>& slots, swf::SWFMovieClip& clip, ExportSession& session);
void BuildShape(const CZoltView& view, const CPathObject& o, swf::SWFShape& shape);
// An object's turn (the editor's radians) as an item's rotation: degrees,
// the other way round.
double ItemDegrees(const CZoltView& view, float radians);
void BuildMorph(const CZoltView& view, swf::SWFMorph& morph, const CPathObject& a, const CPathObject& b);
// The gradients of a morph's two ends, as BuildMorph fills them before their
// ratios are spread; false when both ends are solid.
bool MorphGradients(const CZoltView& view, const CPathObject& a, const CPathObject& b, MovieGradient& g1,
                    MovieGradient& g2);
// The n-th object of the layer in a frame's list, by a walk of the list.
// The export pairs whole lists at once instead (timeline/tweenpairs.h).
const CSceneObject* FindNthOnLayer(const CZoltView& view, int n, int layer, int frame);

// Texts and pictures (export/exporttext.cpp); label: the object in the user's
// terms, for messages (DescribeObject).
Status ExportText(const CZoltView& view, const CTextObject& o, swf::SWFDisplayItem*& slot, swf::SWFMovieClip& clip,
                  const std::string& label, ExportSession& session);
void ExportImage(const CZoltView& view, const CImageObject& o, swf::SWFDisplayItem*& slot,
                 swf::SWFMovieClip& clip, const std::string& label, ExportSession& session);
