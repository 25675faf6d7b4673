#include "html5/glyphdata.h"

#include <cmath>

#include "html5/jsonwriter.h"
#include "platform/dc.h"
#include "platform/glyphs.h"
#include "scene/textobject.h"
#include "view/zoltview.h"

namespace html5 {

namespace {
// Path data in whole font units (a 1024th of the em, as the movie's glyphs
// hold them), each point from the one before, each command letter once for
// a run of its kind: about a third of the text of absolute decimals.
class PathWriter {
 public:
  void To(char command, std::initializer_list<double> xy) {
    if (command != m_last) m_d += command, m_last = command, m_first = true;
    long x = 0, y = 0;
    bool isX = true;
    for (double v : xy) {
      const long at = std::lround(v);
      Number(at - (isX ? m_x : m_y));
      (isX ? x : y) = at;
      isX = !isX;
    }
    // The pen: the command's last point.
    m_x = x, m_y = y;
    if (command == 'm') m_startX = x, m_startY = y;
  }
  // A closed contour leaves the pen at its start.
  void Close() {
    if (m_d.empty() || m_last == 'z') return;
    m_d += 'z', m_last = 'z';
    m_x = m_startX, m_y = m_startY;
  }
  std::string Take() { return std::move(m_d); }

 private:
  void Number(long v) {
    // A minus sign parts two numbers by itself.
    if (!m_first && v >= 0) m_d += ' ';
    m_d += std::to_string(v);
    m_first = false;
  }
  std::string m_d;
  char m_last = 0;
  bool m_first = true;
  long m_x = 0, m_y = 0, m_startX = 0, m_startY = 0;
};
}  // namespace

std::string PathData(const GlyphOutline& outline) {
  PathWriter w;
  const std::vector<double>& p = outline.xy;
  std::size_t at = 0;
  double x = 0, y = 0;  // the pen, unrounded
  for (GlyphOutline::Op op : outline.ops) {
    switch (op) {
      case GlyphOutline::Op::Move:
        w.Close();
        w.To('m', {x = p[at], y = p[at + 1]});
        at += 2;
        break;
      case GlyphOutline::Op::Line:
        w.To('l', {x = p[at], y = p[at + 1]});
        at += 2;
        break;
      case GlyphOutline::Op::Cubic: {
        // A quadratic raised to a cubic has its control at both
        // (3 c1 - p0) / 2 and (3 c2 - p1) / 2, as TrueType faces' have.
        const double qx = (3 * p[at] - x) / 2, qy = (3 * p[at + 1] - y) / 2;
        const double ex = p[at + 4], ey = p[at + 5];
        if (std::fabs((3 * p[at + 2] - ex) / 2 - qx) < 1e-6 && std::fabs((3 * p[at + 3] - ey) / 2 - qy) < 1e-6)
          w.To('q', {qx, qy, ex, ey});
        else
          w.To('c', {p[at], p[at + 1], p[at + 2], p[at + 3], ex, ey});
        x = ex, y = ey;
        at += 6;
        break;
      }
    }
  }
  w.Close();
  return w.Take();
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
