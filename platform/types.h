// Basic value types shared by the editor core and the platform layer:
// window-pixel points and rectangles and the 0x00BBGGRR colour value.
#pragma once
#include <cstdint>

using COLORREF = std::uint32_t;  // 0x00BBGGRR, red in the low byte
using ARGB = std::uint32_t;      // 0xAARRGGBB, the 2-D graphics colour value

constexpr COLORREF RGB(int r, int g, int b) {
  return COLORREF(std::uint8_t(r)) | (COLORREF(std::uint8_t(g)) << 8) |
         (COLORREF(std::uint8_t(b)) << 16);
}
constexpr int GetRValue(COLORREF c) { return int(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return int((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return int((c >> 16) & 0xFF); }

struct CPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const CPoint&, const CPoint&) = default;
};

// left <= x < right, top <= y < bottom when normalised
struct CRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const CRect&, const CRect&) = default;
};

struct CSize {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const CSize&, const CSize&) = default;
};

// (a * b) / c rounded to the nearest integer, halves away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);
