// The basic SWF records: tag headers, colours, RECT, MATRIX, the empty colour
// transform, and the shape records (style change, straight and curved edges,
// end of shape). Values arrive already in file units (twips, 16.16 fixed).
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
  kTagDefineButton2 = 34,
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
// CXFORMWITHALPHA with neither add nor multiply terms.
void writeEmptyCxformWithAlpha(BitWriter& out);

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
