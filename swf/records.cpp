#include "swf/records.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>

namespace swf {

std::optional<std::int32_t> toTwips(double px) {
  double t = std::round(px * 20.0);
  if (!std::isfinite(t) || std::fabs(t) > double(kMaxTwips)) return std::nullopt;
  return std::int32_t(t);
}

std::optional<std::int32_t> toFixed16(double v) {
  double f = std::floor(v * 65536.0 + 1e-6);
  if (!std::isfinite(f) || f < -2147483648.0 || f > 2147483647.0) return std::nullopt;
  return std::int32_t(f);
}

void writeTagHeader(BitWriter& out, std::uint16_t code, std::size_t length, bool forceLong) {
  assert(length <= 0xFFFFFFFFu);
  if (length < 0x3F && !forceLong) {
    out.u16(std::uint16_t((code << 6) | length));
  } else {
    out.u16(std::uint16_t((code << 6) | 0x3F));
    out.u32(std::uint32_t(length));
  }
}

void writeTag(BitWriter& out, std::uint16_t code, const std::vector<std::uint8_t>& body,
              bool forceLong) {
  writeTagHeader(out, code, body.size(), forceLong);
  out.append(body);
}

void writeRgb(BitWriter& out, const Rgba& c) {
  out.u8(c.r);
  out.u8(c.g);
  out.u8(c.b);
}

void writeRgba(BitWriter& out, const Rgba& c) {
  writeRgb(out, c);
  out.u8(c.a);
}

void writeRect(BitWriter& out, const Rect& r) {
  int n = std::max({signedBits(r.xmin), signedBits(r.xmax), signedBits(r.ymin), signedBits(r.ymax)});
  out.align();
  out.ub(std::uint32_t(n), 5);
  out.sb(r.xmin, n);
  out.sb(r.xmax, n);
  out.sb(r.ymin, n);
  out.sb(r.ymax, n);
  out.align();
}

namespace {
// A flag, then (when set) a bit count and two signed values of that many bits.
void writeOptionalPair(BitWriter& out, bool present, std::int32_t first, std::int32_t second) {
  out.ub(present, 1);
  if (!present) return;
  int n = std::max(signedBits(first), signedBits(second));
  out.ub(std::uint32_t(n), 5);
  out.sb(first, n);
  out.sb(second, n);
}
}  // namespace

void writeMatrix(BitWriter& out, const Matrix& m) {
  out.align();
  writeOptionalPair(out, m.a != 65536 || m.d != 65536, m.a, m.d);
  writeOptionalPair(out, m.b != 0 || m.c != 0, m.b, m.c);
  int n = std::max(signedBits(m.tx), signedBits(m.ty));
  out.ub(std::uint32_t(n), 5);
  out.sb(m.tx, n);
  out.sb(m.ty, n);
  out.align();
}

void writeCxformWithAlpha(BitWriter& out, const Cxform& c) {
  const std::int32_t mul[] = {c.redMul, c.greenMul, c.blueMul, c.alphaMul};
  const std::int32_t add[] = {c.redAdd, c.greenAdd, c.blueAdd, c.alphaAdd};
  bool hasMul = std::any_of(std::begin(mul), std::end(mul), [](std::int32_t v) { return v != 256; });
  bool hasAdd = std::any_of(std::begin(add), std::end(add), [](std::int32_t v) { return v != 0; });
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    if (hasMul) n = std::max(n, signedBits(mul[i]));
    if (hasAdd) n = std::max(n, signedBits(add[i]));
  }
  assert(n <= 15);
  out.align();
  out.ub(hasAdd, 1);
  out.ub(hasMul, 1);
  out.ub(std::uint32_t(n), 4);
  if (hasMul)
    for (std::int32_t v : mul) out.sb(v, n);
  if (hasAdd)
    for (std::int32_t v : add) out.sb(v, n);
  out.align();
}

void writeStyleChange(BitWriter& out, const StyleChange& s, int fillBits, int lineBits) {
  out.ub(0, 1);  // not an edge
  out.ub(0, 1);  // no new styles
  out.ub(s.line.has_value(), 1);
  out.ub(s.fill1.has_value(), 1);
  out.ub(s.fill0.has_value(), 1);
  out.ub(s.moveTo, 1);
  if (s.moveTo) {
    int n = std::max(signedBits(s.x), signedBits(s.y));
    out.ub(std::uint32_t(n), 5);
    out.sb(s.x, n);
    out.sb(s.y, n);
  }
  if (s.fill0) out.ub(std::uint32_t(*s.fill0), fillBits);
  if (s.fill1) out.ub(std::uint32_t(*s.fill1), fillBits);
  if (s.line) out.ub(std::uint32_t(*s.line), lineBits);
}

void writeStraightEdge(BitWriter& out, std::int32_t dx, std::int32_t dy) {
  assert(dx >= kMinEdgeDelta && dx <= kMaxEdgeDelta && dy >= kMinEdgeDelta && dy <= kMaxEdgeDelta);
  out.ub(1, 1);  // edge
  out.ub(1, 1);  // straight
  if (dx != 0 && dy != 0) {
    int n = std::max({signedBits(dx), signedBits(dy), 2});
    out.ub(std::uint32_t(n - 2), 4);
    out.ub(1, 1);  // general line
    out.sb(dx, n);
    out.sb(dy, n);
  } else if (dx == 0 && dy != 0) {
    int n = std::max(signedBits(dy), 2);
    out.ub(std::uint32_t(n - 2), 4);
    out.ub(0, 1);
    out.ub(1, 1);  // vertical
    out.sb(dy, n);
  } else {
    int n = std::max(signedBits(dx), 2);
    out.ub(std::uint32_t(n - 2), 4);
    out.ub(0, 1);
    out.ub(0, 1);  // horizontal
    out.sb(dx, n);
  }
}

void writeCurvedEdge(BitWriter& out, std::int32_t cdx, std::int32_t cdy, std::int32_t adx,
                     std::int32_t ady) {
  int n = std::max({signedBits(cdx), signedBits(cdy), signedBits(adx), signedBits(ady), 2});
  assert(n <= 17);
  out.ub(1, 1);  // edge
  out.ub(0, 1);  // curved
  out.ub(std::uint32_t(n - 2), 4);
  out.sb(cdx, n);
  out.sb(cdy, n);
  out.sb(adx, n);
  out.sb(ady, n);
}

void writeEndShape(BitWriter& out) { out.ub(0, 6); }

}  // namespace swf
