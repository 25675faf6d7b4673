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

  // The flags in the order above; a new cell is linear.
  FrameCell() = default;
  constexpr FrameCell(std::uint8_t inSpan, std::uint8_t keyframe, std::uint8_t spanEnd, std::uint8_t tween,
                      std::uint8_t empty, Easing easing = {})
      : m_bInSpan(inSpan), m_bKeyframe(keyframe), m_bSpanEnd(spanEnd), m_bTween(tween), m_bEmpty(empty),
        m_easing(easing) {}
  friend bool operator==(const FrameCell&, const FrameCell&) = default;
};
