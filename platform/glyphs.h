// A line of text as the outlines of its glyphs, where they stand: what the
// editor fills when a movie embeds its texts' outlines, and what the movie
// and the banner page draw, so that every viewer sees the same ink whatever
// fonts it has.
//
// The line is laid out once, unhinted, in font units of a 1024-unit em (y
// down, the pen's origin on the baseline at the line's start), with the
// shaping and kerning of the face the editor draws with. Laid out unhinted,
// a line scales: at a size of px pixels every position and outline is
// px / 1024 of its value here. So the editor, the movie and the page draw
// one layout at any size, a size tween's in-betweens included.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

inline constexpr double kGlyphEm = 1024;

// One glyph's outline, font units: closed contours of lines and cubics.
struct GlyphOutline {
  enum class Op : std::uint8_t { Move, Line, Cubic };
  std::vector<Op> ops;
  std::vector<double> xy;  // Move and Line: the point; Cubic: two controls, then the end
  double advance = 0;      // the face's own advance for the glyph
};

// A face as the platform found it for the font asked for (a character it
// lacks may come from another face).
struct GlyphFace {
  std::string family;  // as the face names itself
  std::string style;   // "Regular", "Bold", ...
  std::string key;     // tells faces apart: family, style, weight, slant
  double ascent = 0, descent = 0, leading = 0;  // font units
};

struct PlacedGlyph {
  std::shared_ptr<const GlyphFace> face;
  std::uint32_t index = 0;  // the glyph's number in its face
  char32_t code = 0;        // the character it draws, 0 when it stands for none alone (a ligature)
  double x = 0, y = 0;      // its origin from the line's, font units
  std::shared_ptr<const GlyphOutline> outline;
};

struct GlyphLine {
  std::vector<PlacedGlyph> glyphs;
  double advance = 0;  // the line's width, font units
  // The font asked for (its first face): the baseline lies its ascent, at
  // the size drawn and rounded to a whole pixel, below the line's top.
  double ascent = 0, descent = 0;
};

// Where a line of text drawn from its outlines at px pixels has its
// baseline, below the top of the line.
int GlyphBaseline(const GlyphLine& line, int px);
// The pixel size outlines are drawn at for a logical font of that height.
int GlyphPixels(int fontHeight);
