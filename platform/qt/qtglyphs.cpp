#include "platform/qt/qtglyphs.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <map>
#include <mutex>

#include "platform/contentcache.h"
#include "platform/qt/qtdc.h"
#include "platform/qt/qttext.h"

namespace {

// A glyph's outline in both forms, kept for as long as the process runs: a
// drawing uses a few faces and few of their glyphs.
struct KeptGlyph {
  std::shared_ptr<GlyphOutline> outline;
  QPainterPath path;
};

struct Registry {
  std::mutex lock;
  std::map<std::string, std::shared_ptr<GlyphFace>> faces;
  std::map<std::pair<std::string, std::uint32_t>, KeptGlyph> glyphs;
  std::map<const GlyphOutline*, const QPainterPath*> paths;
  ContentCache<std::shared_ptr<const GlyphLine>> lines{4u << 20};
};

Registry& TheRegistry() {
  static Registry r;
  return r;
}

std::shared_ptr<GlyphFace> FaceOf(Registry& r, const QRawFont& raw) {
  const std::string key = raw.familyName().toStdString() + "|" + raw.styleName().toStdString() + "|" +
                          std::to_string(raw.weight()) + "|" + std::to_string(int(raw.style()));
  auto& face = r.faces[key];
  if (!face) {
    face = std::make_shared<GlyphFace>();
    face->family = raw.familyName().toStdString();
    face->style = raw.styleName().toStdString();
    face->key = key;
    face->ascent = raw.ascent(), face->descent = raw.descent(), face->leading = raw.leading();
  }
  return face;
}

const KeptGlyph& GlyphOf(Registry& r, const QRawFont& raw, const GlyphFace& face, std::uint32_t index) {
  KeptGlyph& kept = r.glyphs[{face.key, index}];
  if (kept.outline) return kept;
  auto outline = std::make_shared<GlyphOutline>();
  QPainterPath path = raw.pathForGlyph(index);
  path.setFillRule(Qt::WindingFill);
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo() || e.isLineTo()) {
      outline->ops.push_back(e.isMoveTo() ? GlyphOutline::Op::Move : GlyphOutline::Op::Line);
      outline->xy.insert(outline->xy.end(), {e.x, e.y});
    } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
      const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
      outline->ops.push_back(GlyphOutline::Op::Cubic);
      outline->xy.insert(outline->xy.end(), {e.x, e.y, c2.x, c2.y, end.x, end.y});
      i += 2;
    }
  }
  // A glyph of no ink (a space) may still name a point: it has no outline.
  if (std::none_of(outline->ops.begin(), outline->ops.end(), [](GlyphOutline::Op op) { return op != GlyphOutline::Op::Move; }))
    outline->ops.clear(), outline->xy.clear();
  const QList<QPointF> advances = raw.advancesForGlyphIndexes(QList<quint32>{index}, QRawFont::UseDesignMetrics);
  outline->advance = advances.isEmpty() ? 0 : advances.front().x();
  kept.outline = outline;
  kept.path = std::move(path);
  r.paths[outline.get()] = &kept.path;
  return kept;
}

// Which character each glyph of the face draws, where one alone maps to it.
std::map<std::uint32_t, char32_t> CodesOf(const QRawFont& raw, const QString& text) {
  std::map<std::uint32_t, char32_t> codes;
  for (char32_t c : text.toUcs4()) {
    const QList<quint32> index = raw.glyphIndexesForString(QString::fromUcs4(&c, 1));
    if (index.size() == 1 && index.front() != 0) codes.emplace(index.front(), c);
  }
  return codes;
}

std::shared_ptr<const GlyphLine> LayOut(Registry& r, const CFont& font, const QString& text) {
  QFont f = ToQFont(font);
  f.setPixelSize(int(kGlyphEm));
  f.setHintingPreference(QFont::PreferNoHinting);
  auto line = std::make_shared<GlyphLine>();
  const QFontMetricsF metrics(f);
  line->ascent = metrics.ascent(), line->descent = metrics.descent();
  QTextLayout layout(text, f);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setUseDesignMetrics(true);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine row = layout.createLine();
  layout.endLayout();
  if (!row.isValid()) return line;
  line->advance = row.naturalTextWidth();
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QRawFont raw = run.rawFont();
    // A bitmap face has no outlines to give.
    if (!raw.isValid() || (raw.fontTable("glyf").isEmpty() && raw.fontTable("CFF ").isEmpty() &&
                           raw.fontTable("CFF2").isEmpty()))
      return nullptr;
    const std::shared_ptr<GlyphFace> face = FaceOf(r, raw);
    const std::map<std::uint32_t, char32_t> codes = CodesOf(raw, text);
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
      const auto code = codes.find(indexes[i]);
      PlacedGlyph g;
      g.face = face;
      g.index = indexes[i];
      g.code = code == codes.end() ? 0 : code->second;
      g.x = positions[i].x(), g.y = positions[i].y() - row.ascent();
      g.outline = GlyphOf(r, raw, *face, g.index).outline;
      line->glyphs.push_back(std::move(g));
    }
  }
  return line;
}

}  // namespace

std::shared_ptr<const GlyphLine> QtGlyphLine(const CFont& font, std::string_view text) {
  Registry& r = TheRegistry();
  ContentKey key(text.size() + font.face.size() + 32);
  CFont shape = font;
  shape.height = 0;  // the layout is the same at every size
  AddFont(key, shape);
  key.AddArray(text.data(), text.size());
  std::lock_guard<std::mutex> hold(r.lock);
  if (const auto* kept = r.lines.Find(key)) return *kept;
  auto line = LayOut(r, font, QString::fromUtf8(text.data(), qsizetype(text.size())));
  const std::size_t cost = sizeof(GlyphLine) + (line ? line->glyphs.size() * sizeof(PlacedGlyph) : 0) + key.Bytes().size();
  r.lines.Insert(std::move(key), line, cost);
  return line;
}

const QPainterPath& QtGlyphPath(const GlyphOutline& outline) {
  static const QPainterPath none;
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> hold(r.lock);
  const auto it = r.paths.find(&outline);
  return it == r.paths.end() ? none : *it->second;
}
