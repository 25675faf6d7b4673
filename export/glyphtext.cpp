#include "export/glyphtext.h"

#include <cmath>

#include "export/exportsession.h"
#include "platform/dc.h"
#include "platform/glyphs.h"
#include "scene/textobject.h"
#include "swf/swf.h"
#include "view/zoltview.h"

namespace {

// A text's pen stays within this of its origin (signed 16-bit twips).
constexpr double kReach = 1638.35;
// Codes for glyphs that stand for no character of their own.
constexpr std::uint32_t kPrivateUse = 0xE000, kPrivateUseEnd = 0xF8FF;

swf::SWFGlyph GlyphOf(const GlyphOutline& outline) {
  swf::SWFGlyph g;
  const std::vector<double>& p = outline.xy;
  std::size_t at = 0;
  for (GlyphOutline::Op op : outline.ops) {
    switch (op) {
      case GlyphOutline::Op::Move:
        g.movePenTo(p[at], p[at + 1]);
        at += 2;
        break;
      case GlyphOutline::Op::Line:
        g.drawLineTo(p[at], p[at + 1]);
        at += 2;
        break;
      case GlyphOutline::Op::Cubic:
        g.drawCubicTo(p[at], p[at + 1], p[at + 2], p[at + 3], p[at + 4], p[at + 5]);
        at += 6;
        break;
    }
  }
  return g;
}

// The session's font for the glyph's face, made at its first glyph.
Result<int> FontFor(const GlyphFace& face, ExportSession& session) {
  if (const auto it = session.fontOfFace.find(face.key); it != session.fontOfFace.end()) return it->second;
  // The name is only a label: a family name the file cannot hold gives way.
  auto font = swf::SWFFont::create(face.family);
  if (!font) font = swf::SWFFont::create("Embedded font");
  if (!font) return font.status();
  if (Status s = (*font)->setMetrics(face.ascent, face.descent, face.leading); !s) return s;
  session.fonts.push_back(EmbeddedFont{std::move(*font), {}, {}});
  const int index = int(session.fonts.size()) - 1;
  session.fontOfFace.emplace(face.key, index);
  return index;
}

// The glyph's code in its font, the glyph put in on first use: its own
// character where that is free, else one of the private use area.
Result<std::uint32_t> CodeFor(const PlacedGlyph& g, EmbeddedFont& f) {
  if (const auto it = f.codeOf.find(g.index); it != f.codeOf.end()) return it->second;
  std::uint32_t code = g.code;
  if (code == 0 || code > 0xFFFF || f.codes.count(code)) {
    code = kPrivateUse;
    while (code <= kPrivateUseEnd && f.codes.count(code)) ++code;
    if (code > kPrivateUseEnd) return Status::fail("more glyphs of one face than a movie's font holds");
  }
  static const GlyphOutline kNone;
  const GlyphOutline& outline = g.outline ? *g.outline : kNone;
  if (Status s = f.font->addGlyph(code, GlyphOf(outline), outline.advance); !s) return s;
  f.codeOf.emplace(g.index, code);
  f.codes.insert(code);
  return code;
}

}  // namespace

Result<std::shared_ptr<const GlyphText>> LayOutGlyphText(const CZoltView& view, const CTextObject& o,
                                                         const std::string& label, ExportSession& session) {
  if (!session.glyphSource) session.glyphSource = view.Services().window.CreateMemoryDC(1, 1);
  // The font the editor draws the text in (CZoltView::SetTextFont).
  const CFont font{-MulDiv(Trunc(o.m_fFontSize), 96, 72), 400, false, o.m_strFont, true};
  const int px = GlyphPixels(font.height);
  const double k = px / kGlyphEm;
  auto text = std::make_shared<GlyphText>();
  text->height = px;
  const int left = Trunc(double(o.m_x) + 2.0), top = Trunc(double(o.m_y));
  text->x = double(left) - view.m_nCanvasX;
  text->y = double(top) - view.m_nCanvasY;
  const std::vector<std::string_view> lines = o.Lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto line = session.glyphSource->GlyphsOf(font, lines[i]);
    if (!line) return std::shared_ptr<const GlyphText>();
    // Each line where CTextObject::Draw sets it.
    const double baseline =
        double(Trunc(double(o.m_y) + double(i) * o.m_fFontSize * 3.6) - top) + GlyphBaseline(*line, px);
    for (const PlacedGlyph& g : line->glyphs) {
      // A glyph without ink (a space) needs no place: the next one has its own.
      if (!g.outline || g.outline->ops.empty() || !g.face) continue;
      const double x = g.x * k, y = baseline + g.y * k;
      if (!(std::fabs(x) <= kReach && std::fabs(y) <= kReach))
        return Status::fail("The " + label + " reaches " + std::to_string(int(std::fmax(std::fabs(x), std::fabs(y)))) +
                            " pixels from its corner, beyond the " + std::to_string(int(kReach)) +
                            " a text with embedded outlines may reach. Break it into shorter lines, or turn "
                            "\"Embed text outlines\" off in the movie options.");
      auto f = FontFor(*g.face, session);
      if (!f) return Status::fail("The " + label + " cannot be written with its outlines: " + f.error());
      auto code = CodeFor(g, session.fonts[std::size_t(*f)]);
      if (!code) return Status::fail("The " + label + " cannot be written with its outlines: " + code.error());
      text->glyphs.push_back(GlyphText::Glyph{*f, *code, x, y});
    }
  }
  return std::shared_ptr<const GlyphText>(std::move(text));
}

std::unique_ptr<swf::SWFText> GlyphTextCharacter(const GlyphText& t, const CTextObject& o,
                                                 const ExportSession& session) {
  auto text = swf::SWFText::create();
  text->setHeight(t.height);
  text->setColor(std::uint8_t(GetRValue(o.m_crLine)), std::uint8_t(GetGValue(o.m_crLine)),
                 std::uint8_t(GetBValue(o.m_crLine)), 255);
  int font = -1;
  for (std::size_t i = 0; i < t.glyphs.size(); ++i) {
    const GlyphText::Glyph& g = t.glyphs[i];
    if (g.font != font) text->setFont(session.fonts[std::size_t(font = g.font)].font);
    // A run goes on while its glyphs follow on one baseline in one font;
    // each moves the pen to the next one's place.
    if (i == 0 || t.glyphs[i - 1].y != g.y || t.glyphs[i - 1].font != g.font) text->moveTo(g.x, g.y);
    const bool next = i + 1 < t.glyphs.size() && t.glyphs[i + 1].y == g.y && t.glyphs[i + 1].font == g.font;
    (void)text->addGlyph(g.code, next ? t.glyphs[i + 1].x - g.x : 0);
  }
  return text;
}
