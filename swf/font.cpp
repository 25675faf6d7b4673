#include "swf/font.h"

#include <algorithm>
#include <cmath>

#include "swf/definer.h"
#include "swf/utf8.h"

namespace swf {

namespace {

// v rounded, if it lies within lo..hi (NaN does not).
bool rounded(double v, double lo, double hi, std::int32_t& out) {
  double r = std::round(v);
  if (!(r >= lo && r <= hi)) return false;
  out = std::int32_t(r);
  return true;
}

}  // namespace

Result<std::shared_ptr<SWFFont>> SWFFont::create(std::string name) {
  if (Status s = detail::checkFontName(name); !s) return s;
  return std::shared_ptr<SWFFont>(new SWFFont(std::move(name)));
}

Status SWFFont::setMetrics(double ascent, double descent, double leading) {
  std::int32_t a, d, l;
  if (!rounded(ascent, 0, 65535, a) || !rounded(descent, 0, 65535, d))
    return Status::fail("font ascent and descent must lie within 0..65535 units");
  if (!rounded(leading, -32767, 32767, l)) return Status::fail("font leading must lie within +-32767 units");
  ascent_ = std::uint16_t(a), descent_ = std::uint16_t(d), leading_ = std::int16_t(l);
  return {};
}

std::vector<SWFFont::Glyph>::const_iterator SWFFont::place(std::uint32_t code) const {
  return std::lower_bound(glyphs_.begin(), glyphs_.end(), code,
                          [](const Glyph& g, std::uint32_t c) { return g.code < c; });
}

int SWFFont::glyphIndex(std::uint32_t code) const {
  auto it = place(code);
  return it != glyphs_.end() && it->code == code ? int(it - glyphs_.begin()) : -1;
}

Status SWFFont::addGlyph(std::uint32_t code, const SWFGlyph& glyph, double advance) {
  const std::string codeName = detail::codePointName(code);
  if (code > 0xFFFF) return Status::fail("glyph code " + codeName + " is beyond U+FFFF");
  if (!glyph.error().empty()) return Status::fail("glyph " + codeName + ": " + glyph.error());
  std::int32_t adv;
  if (!rounded(advance, -32767, 32767, adv)) return Status::fail("glyph " + codeName + ": advance out of range");
  if (glyphIndex(code) >= 0) return Status::fail("the font has a glyph for " + codeName + " already");
  if (glyphs_.size() == 0xFFFF) return Status::fail("more than 65535 glyphs");
  detail::EncodedGlyph e = detail::encodeGlyph(glyph);
  glyphs_.insert(place(code), Glyph{std::uint16_t(code), std::int16_t(adv), e.bounds, std::move(e.shape)});
  return {};
}

Status SWFFont::define(detail::Definer& d) const {
  auto id = d.assign(*this);
  if (!id) return id.status();
  // Offsets count from the start of the offset table, which also holds the
  // code table's offset; they take 32 bits once the glyphs pass 64 KiB.
  std::size_t shapesSize = 0;
  for (const Glyph& g : glyphs_) shapesSize += g.shape.size();
  const bool wide = 2 * (glyphs_.size() + 1) + shapesSize > 0xFFFF;
  const std::size_t offsetSize = wide ? 4 : 2;

  BitWriter body(32 + name_.size() + glyphs_.size() * 16 + shapesSize);
  body.u16(*id);
  body.u8(std::uint8_t(0x80 | (wide ? 0x08 : 0) | 0x04));  // layout, wide codes; not bold or italic
  body.u8(0);  // language: none given
  body.u8(std::uint8_t(name_.size()));
  body.append(reinterpret_cast<const std::uint8_t*>(name_.data()), name_.size());
  body.u16(std::uint16_t(glyphs_.size()));
  std::size_t offset = offsetSize * (glyphs_.size() + 1);
  auto writeOffset = [&](std::size_t v) { wide ? body.u32(std::uint32_t(v)) : body.u16(std::uint16_t(v)); };
  for (const Glyph& g : glyphs_) {
    writeOffset(offset);
    offset += g.shape.size();
  }
  writeOffset(offset);  // the code table's
  for (const Glyph& g : glyphs_) body.append(g.shape);
  for (const Glyph& g : glyphs_) body.u16(g.code);
  body.u16(ascent_);
  body.u16(descent_);
  body.u16(std::uint16_t(leading_));
  for (const Glyph& g : glyphs_) body.u16(std::uint16_t(g.advance));
  for (const Glyph& g : glyphs_) writeRect(body, g.bounds);
  body.u16(0);  // no kerning pairs: texts place every glyph themselves
  writeTag(d.out(), kTagDefineFont2, body.take());
  return {};
}

}  // namespace swf
