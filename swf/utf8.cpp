#include "swf/utf8.h"

#include <cstdint>
#include <cstdio>

namespace swf::detail {

bool decodeUtf8(std::string_view s, std::u32string* out) {
  std::size_t i = 0, n = s.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      if (out) out->push_back(c);
      ++i;
      continue;
    }
    int extra;
    std::uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF) extra = 1, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) extra = 2, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) extra = 3, cp = c & 0x07;
    else return false;
    if (i + std::size_t(extra) >= n) return false;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + std::size_t(k)]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = cp << 6 | (cc & 0x3F);
    }
    if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    if (out) out->push_back(char32_t(cp));
    i += std::size_t(extra) + 1;
  }
  return true;
}

std::string codePointName(std::uint32_t code) {
  char u[16];
  std::snprintf(u, sizeof u, "U+%04X", unsigned(code));
  return u;
}

Status checkFontName(std::string_view name) {
  if (name.size() > 255)
    return Status::fail("font name is " + std::to_string(name.size()) + " bytes long (at most 255)");
  if (name.find('\0') != std::string_view::npos) return Status::fail("font name holds a zero byte");
  if (!decodeUtf8(name)) return Status::fail("font name is not UTF-8");
  return {};
}

}  // namespace swf::detail
