// The page's texts drawn from their glyphs' outlines, as the editor draws
// them (platform/glyphs.h): each face's glyphs go into the page once, as
// path data, and texts name them by number with their places.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CDC;
class CTextObject;
class CZoltView;
struct GlyphOutline;

namespace html5 {

struct BannerGlyph {
  int face = 0, glyph = 0;  // into BannerData::faces and that face's glyphs
  double x = 0, y = 0;      // font units from the line's origin on its baseline
};

struct BannerFace {
  std::string family;
  std::vector<std::string> glyphs;  // SVG path data, whole font units of a 1024-unit em, y down
};

// A text's glyphs, line by line, and the ascent its baseline follows.
struct BannerGlyphText {
  std::vector<std::vector<BannerGlyph>> lines;
  double ascent = 0;
};

class GlyphCollector {
 public:
  explicit GlyphCollector(const CZoltView& view) : m_view(view) {}
  // False where the text's font has no outlines to give here.
  bool Collect(const CTextObject& text, BannerGlyphText& out);
  std::vector<BannerFace> TakeFaces() { return std::move(m_faces); }

 private:
  const CZoltView& m_view;
  std::shared_ptr<CDC> m_dc;
  std::vector<BannerFace> m_faces;
  std::map<std::string, int> m_faceOf;                     // GlyphFace::key
  std::map<std::pair<int, std::uint32_t>, int> m_glyphOf;  // (face, glyph number in it)
};

// The outline as SVG path data in whole font units, each point relative to
// the last: a quadratic where the cubic is one raised.
std::string PathData(const GlyphOutline& outline);

}  // namespace html5
