#include "platform/types.h"

#include <cstdint>

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  std::int64_t p = std::int64_t(a) * b;
  std::int64_t half = (c < 0 ? -std::int64_t(c) : std::int64_t(c)) / 2;
  bool neg = (p < 0) != (c < 0);
  std::int64_t ap = p < 0 ? -p : p;
  std::int64_t ac = c < 0 ? -std::int64_t(c) : std::int64_t(c);
  std::int64_t q = (ap + half) / ac;
  return int(neg ? -q : q);
}
