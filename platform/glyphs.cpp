#include "platform/glyphs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

int GlyphBaseline(const GlyphLine& line, int px) { return int(std::floor(line.ascent * px / kGlyphEm + 0.5)); }

int GlyphPixels(int fontHeight) {
  // As the largest size Qt lays out safely (its text positions are 26.6 fixed point).
  constexpr long long kMost = 32767;
  return int(std::clamp<long long>(std::llabs(static_cast<long long>(fontHeight)), 1, kMost));
}
