#include "delivery/playtime.h"

#include <cmath>
#include <cstdio>

namespace delivery {

namespace {

// "22.5 s", "30 s": tenths rounded up, so a time over a limit never reads as
// the limit itself.
std::string secondsText(double seconds) {
  const double tenths = std::ceil(seconds * 10 - 1e-9);
  char buf[32];
  if (std::fmod(tenths, 10) == 0)
    std::snprintf(buf, sizeof buf, "%.0f s", tenths / 10);
  else
    std::snprintf(buf, sizeof buf, "%.1f s", tenths / 10);
  return buf;
}

// who: the rule's owners with their verb, "IAB's LEAN guidance wants".
std::string warning(const PlayTime& t, double limit, const char* who) {
  return "the banner plays " + playTimeText(t) + "; " + who + " the animation to stop within " + secondsText(limit);
}

}  // namespace

std::string playTimeText(const PlayTime& time) {
  return time.endless ? "forever" : "for " + secondsText(time.seconds);
}

PlayTime totalPlayTime(int frames, int plays, int rate, int endFrame) {
  if (plays <= 0) return {true, 0};
  const int played = rate > 0 ? rate : kRateWhenNone;
  const double pass = frames > 0 ? frames : 0;
  const double last = endFrame >= 1 && endFrame <= frames ? endFrame : pass;
  return {false, (pass * (plays - 1) + last) / played};
}

std::vector<std::string> playTimeWarnings(int frames, int plays, int rate, int endFrame) {
  const PlayTime t = totalPlayTime(frames, plays, rate, endFrame);
  std::vector<std::string> warnings;
  if (t.endless || t.seconds > kNetworkPlayLimit)
    warnings.push_back(warning(t, kNetworkPlayLimit, "Google Ads and Display & Video 360 want"));
  if (t.endless || t.seconds > kLeanPlayLimit) warnings.push_back(warning(t, kLeanPlayLimit, "IAB's LEAN guidance wants"));
  return warnings;
}

}  // namespace delivery
