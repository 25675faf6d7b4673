// Texts with their glyphs' outlines embedded: each line's glyphs where the
// editor fills them (platform/glyphs.h), as static text in fonts that hold
// only the glyphs the movie's texts use. No player's own fonts are drawn.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/result.h"

class CZoltView;
class CTextObject;
struct ExportSession;

namespace swf {
class SWFText;
}

// A text's glyphs as placed for one frame, from the item's origin.
struct GlyphText {
  // The item's origin, stage pixels: the corner the editor sets the text
  // from, in whole pixels as the editor draws it.
  double x = 0, y = 0;
  double height = 0;  // the em, pixels
  struct Glyph {
    int font;             // index into the session's embedded fonts
    std::uint32_t code;   // in that font
    double x, y;          // pixels from the item's origin
    friend bool operator==(const Glyph&, const Glyph&) = default;
  };
  std::vector<Glyph> glyphs;
  // The same glyphs where they are in the item (the item may stand elsewhere).
  bool SameGlyphs(const GlyphText& o) const { return height == o.height && glyphs == o.glyphs; }
};

// The text's glyphs as the editor draws them, each glyph put into its font
// (session.fonts) on first use. Null when the text's font has no outlines
// to give here (it is then exported as device text); fails for a text that
// cannot be written so (a glyph beyond the reach of a text's coordinates).
Result<std::shared_ptr<const GlyphText>> LayOutGlyphText(const CZoltView& view, const CTextObject& o,
                                                         const std::string& label, ExportSession& session);
// The static text of those glyphs in the text's colour.
std::unique_ptr<swf::SWFText> GlyphTextCharacter(const GlyphText& t, const CTextObject& o,
                                                 const ExportSession& session);
