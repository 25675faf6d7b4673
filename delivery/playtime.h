// How long a banner keeps moving, and what a user is told when that is longer
// than the networks take: Google Ads and Display & Video 360 want the
// animation stopped within 30 seconds, IAB's LEAN guidance within 15.
#pragma once
#include <string>
#include <vector>

namespace delivery {

inline constexpr double kNetworkPlayLimit = 30;  // seconds
inline constexpr double kLeanPlayLimit = 15;     // seconds
// A rate of 0 plays nothing; such a movie plays at a new movie's rate.
inline constexpr int kRateWhenNone = 12;

struct PlayTime {
  // plays 0: it loops and never stops. (Not "forever": Qt takes that word
  // for a macro, and the editor includes this beside Qt.)
  bool endless = false;
  double seconds = 0;    // when not endless
};

// frames: how many one pass plays; plays: passes, 0 for forever; rate:
// frames a second as the movie stores it (0 or less plays at 12); endFrame:
// where the last pass stops (1..frames; anything else is the last frame).
// Each frame counts for its whole interval, the end frame's included: 360
// frames at 12 a second play for 30 s.
PlayTime totalPlayTime(int frames, int plays, int rate, int endFrame = 0);

// "for 22.5 s" (tenths rounded up, so a time over a limit never reads as
// the limit itself), or "forever".
std::string playTimeText(const PlayTime& time);

// Over 30 s, one warning naming the networks' limit; over 15 s, another
// naming LEAN's (a banner over 30 s gets both, as each concerns its own
// networks). None at exactly the limit.
std::vector<std::string> playTimeWarnings(int frames, int plays, int rate, int endFrame = 0);

}  // namespace delivery
