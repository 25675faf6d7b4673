// One layer's record of one frame of the timeline.
#pragma once
#include <cstdint>

#include "timeline/easing.h"

struct FrameCell {
  std::uint8_t m_bInSpan = 0;    // inside the layer's span
  std::uint8_t m_bKeyframe = 0;  // objects edited by the user, not generated
  std::uint8_t m_bSpanEnd = 0;   // last frame of the span
  std::uint8_t m_bTween = 0;     // a motion tween runs through this frame
  std::uint8_t m_bEmpty = 1;     // no object of the layer here (read for keyframes)
  Easing m_easing;               // a keyframe's: how its motion tween spreads the change
  friend bool operator==(const FrameCell&, const FrameCell&) = default;
};
