// What the banner page plays: the movie settings and, per layer, the
// keyframes with their items, taken from the editor as the movie export takes
// them. The page's runtime makes the frames between keyframes itself, as the
// editor's frame regeneration makes its copies.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"
#include "scene/gradientfill.h"
#include "scene/sceneobject.h"
#include "timeline/easing.h"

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
  // A keyframe object's fields that the page carries (their names and forms
  // in its kind's list, scene/objectfields.h), copied; no outline is made.
  std::unique_ptr<CSceneObject> object;
  // A path whose outline morphs on the way to its partner in the next
  // keyframe, either of them with a gradient: the gradient of each frame in
  // between, blended as the editor's in-betweens blend it (first the one
  // after this keyframe). Made here rather than by the runtime, whose blend of
  // the editor's stops would be as long as all the rest of it.
  std::vector<BannerGradient> morphGradients;
  // Picture: index into BannerData::pictures, -1 when it could not be embedded
  int picture = -1;
};

struct BannerKeyframe {
  int frame = 1;
  bool tween = false;  // in-betweens run to the layer's next keyframe
  Easing easing;       // how they spread the change
  std::vector<BannerItem> items;
};

struct BannerData {
  int width = 400, height = 300;
  int rate = 12;            // frames per second, always positive
  COLORREF background = 0x00FFFFFF;
  std::string url;          // the click-through address, empty when none may be opened
  int frameCount = 1;       // frames in the loop
  int plays = 0;            // passes through them, 0 for ever
  int endFrame = 1;         // where the last pass stops: 1..frameCount
  int originX = 0, originY = 0;  // the canvas corner in window pixels
  std::vector<std::vector<BannerKeyframe>> layers;  // bottom layer first
  std::vector<std::string> pictures;                // data: URIs
};

}  // namespace html5
