// Lines of text as glyph outlines (platform/glyphs.h), from the faces Qt
// draws the editor's fonts with: laid out at a 1024-pixel em, unhinted, and
// kept, as each outline's painter path is.
#pragma once
#include <QPainterPath>
#include <memory>
#include <string_view>

#include "platform/dc.h"
#include "platform/glyphs.h"

// Null for a font whose faces have no outlines to give.
std::shared_ptr<const GlyphLine> QtGlyphLine(const CFont& font, std::string_view text);
// The outline as a path to fill (non-zero winding), font units.
const QPainterPath& QtGlyphPath(const GlyphOutline& outline);
