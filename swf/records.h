// The basic SWF records: tag headers, colours, RECT, MATRIX, the colour
// transform with alpha, and the shape records (style change, straight and
// curved edges, end of shape). Values arrive already in file units (twips,
// 16.16 fixed).
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "swf/bitwriter.h"

namespace swf {

enum TagCode : std::uint16_t {
  kTagEnd = 0,
  kTagShowFrame = 1,
  kTagSetBackgroundColor = 9,
  kTagDefineBitsJPEG2 = 21,
  kTagPlaceObject2 = 26,
  kTagRemoveObject2 = 28,
  kTagDefineShape3 = 32,
  kTagDefineText2 = 33,
  kTagDefineButton2 = 34,
  kTagDefineBitsLossless2 = 36,
  kTagDefineEditText = 37,
  kTagDefineSprite = 39,
  kTagDefineMorphShape = 46,
  kTagDefineFont2 = 48,
};

// Coordinates are kept within what a 31-bit signed field holds, so every
// difference of two of them fits an int32 with room to spare.
inline constexpr std::int32_t kMaxTwips = (1 << 30) - 1;
// An edge record's deltas have at most 17 bits.
inline constexpr std::int32_t kMaxEdgeDelta = 65535;
inline constexpr std::int32_t kMinEdgeDelta = -65536;

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct Rect {
  std::int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// x' = a·x + c·y + tx, y' = b·x + d·y + ty. a..d are 16.16 fixed point,
// tx/ty twips. In the file a is ScaleX, b RotateSkew0, c RotateSkew1, d ScaleY.
struct Matrix {
  std::int32_t a = 65536, b = 0, c = 0, d = 65536;
  std::int32_t tx = 0, ty = 0;
  friend bool operator==(const Matrix&, const Matrix&) = default;
};

// A colour transform with alpha: each channel c becomes c·mul/256 + add,
// clamped to 0..255. Multipliers are 8.8 fixed point (256 leaves the channel
// as it is), additions in channel units. The record's field width takes at
// most 15 bits, so every term lies within kMinCxformTerm..kMaxCxformTerm.
struct Cxform {
  std::int32_t redMul = 256, greenMul = 256, blueMul = 256, alphaMul = 256;
  std::int32_t redAdd = 0, greenAdd = 0, blueAdd = 0, alphaAdd = 0;
  friend bool operator==(const Cxform&, const Cxform&) = default;
};
inline constexpr std::int32_t kMaxCxformTerm = (1 << 14) - 1;
inline constexpr std::int32_t kMinCxformTerm = -(1 << 14);

// Pixels to twips, rounded to nearest; nullopt when not finite or beyond
// kMaxTwips.
std::optional<std::int32_t> toTwips(double px);
// To 16.16, rounded down. A value a hair below a whole step (as sin 30° is in
// doubles) counts as on it, so exact angles give exact results.
std::optional<std::int32_t> toFixed16(double v);

void writeTagHeader(BitWriter& out, std::uint16_t code, std::size_t length, bool forceLong = false);
void writeTag(BitWriter& out, std::uint16_t code, const std::vector<std::uint8_t>& body,
              bool forceLong = false);

void writeRgb(BitWriter& out, const Rgba& c);
void writeRgba(BitWriter& out, const Rgba& c);
void writeRect(BitWriter& out, const Rect& r);
void writeMatrix(BitWriter& out, const Matrix& m);
// CXFORMWITHALPHA: the multiply terms only when one differs from 256, the
// add terms only when one differs from 0.
void writeCxformWithAlpha(BitWriter& out, const Cxform& c);
// CXFORMWITHALPHA with neither add nor multiply terms.
inline void writeEmptyCxformWithAlpha(BitWriter& out) { writeCxformWithAlpha(out, Cxform{}); }

struct StyleChange {
  std::optional<std::int32_t> fill0, fill1, line;  // style indices, 0 = none
  bool moveTo = false;
  std::int32_t x = 0, y = 0;  // from the shape origin, when moveTo
};

// The shape's NumFillBits/NumLineBits say how wide the style indices are.
void writeStyleChange(BitWriter& out, const StyleChange& s, int fillBits, int lineBits);
// Deltas must lie in kMinEdgeDelta..kMaxEdgeDelta; picks the horizontal,
// vertical or general form.
void writeStraightEdge(BitWriter& out, std::int32_t dx, std::int32_t dy);
// Control delta from the edge start, anchor delta from the control point.
void writeCurvedEdge(BitWriter& out, std::int32_t cdx, std::int32_t cdy, std::int32_t adx,
                     std::int32_t ady);
void writeEndShape(BitWriter& out);

}  // namespace swf
