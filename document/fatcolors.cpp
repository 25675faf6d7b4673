/*
 * Turns colours into hex text and back, digit by digit. Parsing wants a '#' and the exact digit
 * count, takes either letter case, and gives nullopt for anything else.
 */
#include "document/fatcolors.h"

namespace {
constexpr char kHex[] = "0123456789abcdef";

// Fills digits from the right, four bits at a time, leaving s[0] as '#'. Higher bits are dropped.
std::string Hex(std::uint32_t v, int digits) {
  std::string s(std::size_t(digits) + 1, '#');
  for (int i = digits; i >= 1; --i, v >>= 4) s[std::size_t(i)] = kHex[v & 0xF];
  return s;
}

std::optional<std::uint32_t> ParseHex(std::string_view t, std::size_t digits) {
  if (t.size() != digits + 1 || t[0] != '#') return std::nullopt;
  std::uint32_t v = 0;
  for (char c : t.substr(1)) {
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return std::nullopt;
    v = v << 4 | std::uint32_t(d);
  }
  return v;
}
}  // namespace

std::string ColorText(COLORREF c) {
  // Red goes into the top byte: RGB(255, 128, 0) becomes 0xff8000, written "#ff8000".
  return Hex(std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | std::uint32_t(GetBValue(c)), 6);
}

std::string ArgbText(ARGB c) { return Hex(c, 8); }

std::optional<COLORREF> ParseColor(std::string_view text) {
  auto v = ParseHex(text, 6);
  if (!v) return std::nullopt;
  return RGB(int(*v >> 16 & 0xFF), int(*v >> 8 & 0xFF), int(*v & 0xFF));
}

std::optional<ARGB> ParseArgb(std::string_view text) { return ParseHex(text, 8); }
