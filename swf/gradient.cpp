#include "swf/gradient.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace swf {

Status SWFGradient::addEntry(double ratio, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                             std::uint8_t a) {
  if (entries_.size() >= kMaxEntries)
    return Status::fail("gradient: more than " + std::to_string(kMaxEntries) + " entries");
  // Rounding first lets a ratio a float's error past 0 or 1 through.
  double stored = std::round(ratio * 255.0);
  if (!(stored >= 0.0 && stored <= 255.0))
    return Status::fail("gradient: ratio " + std::to_string(ratio) + " is outside 0..1");
  Entry e{std::uint8_t(stored), Rgba{r, g, b, a}};
  auto at = std::upper_bound(entries_.begin(), entries_.end(), e,
                             [](const Entry& x, const Entry& y) { return x.ratio < y.ratio; });
  entries_.insert(at, e);
  return {};
}

}  // namespace swf
