#include "html5/glyphdata.h"

#include <cmath>

#include "html5/jsonwriter.h"
#include "platform/dc.h"
#include "platform/glyphs.h"
#include "scene/textobject.h"
#include "view/zoltview.h"

namespace html5 {

namespace {
void Point(std::string& out, double x, double y) {
  out += JsonNumber(x);
  out += ' ';
  out += JsonNumber(y);
}
}  // namespace

std::string PathData(const GlyphOutline& outline) {
  std::string d;
  const std::vector<double>& p = outline.xy;
  std::size_t at = 0;
  double x = 0, y = 0;  // the pen
  bool open = false;
  for (GlyphOutline::Op op : outline.ops) {
    switch (op) {
      case GlyphOutline::Op::Move:
        if (open) d += 'Z';
        d += 'M';
        Point(d, x = p[at], y = p[at + 1]);
        at += 2;
        open = true;
        break;
      case GlyphOutline::Op::Line:
        d += 'L';
        Point(d, x = p[at], y = p[at + 1]);
        at += 2;
        break;
      case GlyphOutline::Op::Cubic: {
        // A quadratic raised to a cubic has its control at both
        // (3 c1 - p0) / 2 and (3 c2 - p1) / 2, as TrueType faces' have.
        const double qx = (3 * p[at] - x) / 2, qy = (3 * p[at + 1] - y) / 2;
        const double ex = p[at + 4], ey = p[at + 5];
        if (std::fabs((3 * p[at + 2] - ex) / 2 - qx) < 1e-6 && std::fabs((3 * p[at + 3] - ey) / 2 - qy) < 1e-6) {
          d += 'Q';
          Point(d, qx, qy);
        } else {
          d += 'C';
          Point(d, p[at], p[at + 1]);
          d += ' ';
          Point(d, p[at + 2], p[at + 3]);
        }
        d += ' ';
        Point(d, x = ex, y = ey);
        at += 6;
        break;
      }
    }
  }
  if (open) d += 'Z';
  return d;
}

bool GlyphCollector::Collect(const CTextObject& text, BannerGlyphText& out) {
  if (!m_dc) m_dc = m_view.Services().window.CreateMemoryDC(1, 1);
  // The font the editor draws the text in (CZoltView::SetTextFont); its
  // height plays no part in the layout.
  const CFont font{-MulDiv(Trunc(text.m_fFontSize), 96, 72), 400, false, text.m_strFont, true};
  out = BannerGlyphText{};
  for (std::string_view line : text.Lines()) {
    const auto laid = m_dc->GlyphsOf(font, line);
    if (!laid) return false;
    out.ascent = laid->ascent;
    auto& glyphs = out.lines.emplace_back();
    for (const PlacedGlyph& g : laid->glyphs) {
      // A glyph without ink (a space) needs no place.
      if (!g.outline || g.outline->ops.empty() || !g.face) continue;
      auto [face, fresh] = m_faceOf.try_emplace(g.face->key, int(m_faces.size()));
      if (fresh) m_faces.push_back(BannerFace{g.face->family, {}});
      auto [glyph, added] = m_glyphOf.try_emplace({face->second, g.index}, int(m_faces[std::size_t(face->second)].glyphs.size()));
      if (added) m_faces[std::size_t(face->second)].glyphs.push_back(PathData(*g.outline));
      glyphs.push_back(BannerGlyph{face->second, glyph->second, g.x, g.y});
    }
  }
  return true;
}

}  // namespace html5
