#include "platform/dc.h"

#include <algorithm>
#include <cstdlib>

CSize CDC::TextExtent(const CFont& font, std::string_view text) {
  // Characters, not bytes: a UTF-8 continuation byte adds none.
  int chars = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++chars;
  const long long h = std::llabs(static_cast<long long>(font.height));
  constexpr long long kMost = 1 << 30;
  return CSize{int(std::min(chars * h * 6 / 10, kMost)), int(std::min(h * 12 / 10, kMost))};
}
