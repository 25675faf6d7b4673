// An embedded font (DefineFont2 with glyphs): the outlines of the glyphs a
// movie's texts use, each under a 16-bit code, and the layout block
// (ascent, descent, leading, each glyph's advance and bounds), all in font
// units of 1024 to the em. The code table is kept sorted, as players look
// codes up in it; a glyph's index in the font follows from that order.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "swf/character.h"
#include "swf/glyph.h"
#include "swf/records.h"
#include "swf/result.h"

namespace swf {

class SWFFont : public SWFCharacter {
 public:
  // The name is what the font is known by in the file (UTF-8 of at most 255
  // bytes without zero bytes); the glyphs, not the name, are drawn. Shared:
  // texts keep it alive, and a movie defines it once however many use it.
  static Result<std::shared_ptr<SWFFont>> create(std::string name);

  // Ascent and descent (how far the face reaches above and below the
  // baseline, 0..65535) and the leading (the gap between lines, within
  // +-32767), font units rounded. 0, 0, 0 unless set.
  Status setMetrics(double ascent, double descent, double leading);
  // Takes the glyph for a code (0..0xFFFF; a character beyond U+FFFF, or a
  // glyph standing for no one character, takes a code of the private use
  // area) and its advance (font units, within +-32767). Fails, adding
  // nothing, for a code the font has already, a glyph that holds an error,
  // or more than 65535 glyphs.
  Status addGlyph(std::uint32_t code, const SWFGlyph& glyph, double advance);

  const std::string& name() const { return name_; }
  std::size_t glyphCount() const { return glyphs_.size(); }
  // The glyph's index in the font's table, or -1 when the font lacks it.
  int glyphIndex(std::uint32_t code) const;
  // Index from glyphIndex: the advance and edge bounds, font units.
  std::int32_t advance(int index) const { return glyphs_[std::size_t(index)].advance; }
  const Rect& glyphBounds(int index) const { return glyphs_[std::size_t(index)].bounds; }

 private:
  struct Glyph {
    std::uint16_t code;
    std::int16_t advance;
    Rect bounds;
    std::vector<std::uint8_t> shape;
  };

  explicit SWFFont(std::string name) : name_(std::move(name)) {}
  Status define(detail::Definer& d) const override;
  // Where the code's glyph is, or would go, in glyphs_.
  std::vector<Glyph>::const_iterator place(std::uint32_t code) const;

  std::string name_;
  std::uint16_t ascent_ = 0, descent_ = 0;
  std::int16_t leading_ = 0;
  std::vector<Glyph> glyphs_;  // by code
};

}  // namespace swf
