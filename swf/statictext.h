// Text drawn with an embedded font (DefineText2): runs of glyphs, each run
// starting at a pen position given in pixels, each glyph moving the pen on
// by its own advance.
//
// Why static text and not an edit-text field using the font's outlines: a
// field lays its lines out itself, from the font's ascent, descent and
// leading, its own 2-pixel gutter and its own rounding, and players do that
// differently (that is how device text comes out lower and wider than the
// editor draws it). Here each line's baseline is a y the caller gives and
// every glyph stands where its advance puts it, to the twip, in every
// player: the first baseline, the line pitch and the letter spacing are
// exactly the editor's, kerning and shaping included, whatever the player.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "swf/character.h"
#include "swf/font.h"
#include "swf/records.h"
#include "swf/result.h"

namespace swf {

class SWFText : public SWFCharacter {
 public:
  // newSWFText
  static std::unique_ptr<SWFText> create() { return std::unique_ptr<SWFText>(new SWFText); }

  // SWFText_setFont: the font of the glyphs added from now on.
  void setFont(std::shared_ptr<const SWFFont> font);
  // SWFText_setHeight: the em size of the glyphs added from now on, pixels
  // (a glyph's 1024 units span this many); at most 3276.75, in twips.
  void setHeight(double px);
  // SWFText_setColor: the colour of the glyphs added from now on.
  void setColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
  // SWFText_moveTo: the pen, where the next glyph's origin (on its
  // baseline) goes, in pixels from the text's origin. The pen has to stay
  // within +-1638.35 px of the origin (the file's signed 16-bit twips), or
  // saving fails.
  void moveTo(double x, double y);
  // Adds the font's glyph for the code at the pen, then moves the pen right
  // by the advance in pixels. The pen is kept unrounded; each glyph goes to
  // the twip nearest its exact place, so rounding never adds up along a line.
  // Fails, adding nothing, without a font, for a code the font lacks, or an
  // advance that is not finite.
  Status addGlyph(std::uint32_t code, double advance);
  // SWFText_addUTF8String: each character's glyph with the font's own
  // advance at the current height. Fails, adding nothing, for text that is
  // not UTF-8 or holds a character the font lacks.
  Status addString(std::string_view utf8);

 private:
  struct Glyph {
    std::uint16_t code;
    double advance;  // pixels
  };
  // Glyphs of one font, height and colour from one pen position.
  struct Run {
    std::shared_ptr<const SWFFont> font;
    double height;
    Rgba color;
    double x, y;  // pixels
    std::vector<Glyph> glyphs;
  };

  SWFText() = default;
  Status define(detail::Definer& d) const override;
  Status check(std::uint32_t code, double advance) const;
  void add(std::uint32_t code, double advance);

  std::shared_ptr<const SWFFont> font_;
  double height_ = 12;
  Rgba color_{0, 0, 0, 255};
  double penX_ = 0, penY_ = 0;
  bool newRun_ = true;  // the next glyph starts a run
  std::vector<Run> runs_;
};

}  // namespace swf
