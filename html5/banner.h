// What the banner page plays: the movie settings and, per layer, the
// keyframes with their items, taken from the editor as the movie export takes
// them. The page's runtime makes the frames between keyframes itself, as the
// editor's frame regeneration makes its copies.
#pragma once
#include <string>
#include <vector>

#include "html5/glyphdata.h"
#include "platform/types.h"
#include "scene/gradientfill.h"
#include "scene/sceneobject.h"

namespace html5 {

struct BannerGradient {
  bool linear = false;
  CPoint centre;  // the path's gradient centre offset, unrotated and unscaled
  // Gradient space: the radial circle, or the linear ramp's x-segment.
  double centerX = 0, centerY = 0, radius = 0;
  double startX = 0, endX = 0;
  std::vector<RampStop> stops;
};

struct BannerItem {
  enum class Kind { Path, Text, Picture };
  Kind kind = Kind::Path;
  float x = 0, y = 0;  // window pixels, as the editor keeps them
  float angle = 0;     // radians, clockwise on screen
  float scale = 1;
  // Path
  FPointArray points;
  COLORREF fill = 0, line = 0;
  bool hasGradient = false;
  BannerGradient gradient;
  // A path whose outline morphs on the way to its partner in the next
  // keyframe, either of them with a gradient: the gradient of each frame in
  // between, blended as the editor's in-betweens blend it (first the one
  // after this keyframe). Made here rather than by the runtime, whose blend of
  // the editor's stops would be as long as all the rest of it.
  std::vector<BannerGradient> morphGradients;
  // Text (its colour is `line`)
  std::vector<std::string> lines;
  std::string fontFamily;  // a CSS font-family list
  float fontSize = 10;     // points
  // Drawn from its glyphs' outlines (the movie embeds them) instead of in
  // the viewer's font of that name.
  bool hasGlyphs = false;
  BannerGlyphText glyphs;
  // Picture: index into BannerData::pictures, -1 when it could not be embedded
  int picture = -1;
};

struct BannerKeyframe {
  int frame = 1;
  bool tween = false;  // in-betweens run to the layer's next keyframe
  std::vector<BannerItem> items;
};

struct BannerData {
  int width = 400, height = 300;
  int rate = 12;            // frames per second, always positive
  COLORREF background = 0x00FFFFFF;
  std::string url;          // the click-through address, empty when none may be opened
  int frameCount = 1;       // frames in the loop
  int originX = 0, originY = 0;  // the canvas corner in window pixels
  std::vector<std::vector<BannerKeyframe>> layers;  // bottom layer first
  std::vector<std::string> pictures;                // data: URIs
  std::vector<BannerFace> faces;                    // the glyphs texts drawn from outlines use
};

}  // namespace html5
