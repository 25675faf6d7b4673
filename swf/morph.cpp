#include "swf/morph.h"

#include <algorithm>
#include <string>

#include "swf/definer.h"
#include "swf/geometry.h"

namespace swf {

using detail::Point;
using detail::Quad;
using detail::ShapeRecord;

namespace {

Status fail(const std::string& why) { return Status::fail("morph shape: " + why); }

struct Edge {
  bool curve = false;
  Quad q;               // for a straight edge, c is unused
  bool moved = false;   // a pen move came just before it
  std::int32_t line = 0;  // line style it is drawn with
};

std::vector<Edge> edgesOf(const std::vector<ShapeRecord>& records) {
  std::vector<Edge> edges;
  Point pen;
  bool moved = false;
  std::int32_t line = 0;
  for (const ShapeRecord& r : records) {
    if (r.kind == ShapeRecord::kStyle) {
      if (r.changes & ShapeRecord::kMove) pen = Point{r.x, r.y}, moved = true;
      if (r.changes & ShapeRecord::kLineStyle) line = r.line;
      continue;
    }
    Edge e;
    e.curve = r.kind == ShapeRecord::kCurve;
    e.q = Quad{pen, Point{r.cx, r.cy}, Point{r.x, r.y}};
    e.moved = moved;
    e.line = line;
    edges.push_back(e);
    pen = e.q.p1;
    moved = false;
  }
  return edges;
}

void writeStraight(BitWriter& out, Point p0, Point p1) {
  writeStraightEdge(out, p1.x - p0.x, p1.y - p0.y);
}

void writeQuad(BitWriter& out, const Quad& q) {
  writeCurvedEdge(out, q.c.x - q.p0.x, q.c.y - q.p0.y, q.p1.x - q.c.x, q.p1.y - q.c.y);
}

// Both lists get the same number of pieces, so they stay paired.
void writeEdgePair(BitWriter& a, BitWriter& b, const Edge& ea, const Edge& eb) {
  if (!ea.curve && !eb.curve) {
    int n = std::max(detail::linePieces(ea.q.p0, ea.q.p1), detail::linePieces(eb.q.p0, eb.q.p1));
    for (int i = 0; i < n; ++i) {
      writeStraight(a, detail::linePoint(ea.q.p0, ea.q.p1, i, n), detail::linePoint(ea.q.p0, ea.q.p1, i + 1, n));
      writeStraight(b, detail::linePoint(eb.q.p0, eb.q.p1, i, n), detail::linePoint(eb.q.p0, eb.q.p1, i + 1, n));
    }
    return;
  }
  Quad qa = ea.curve ? ea.q : detail::lineAsQuad(ea.q.p0, ea.q.p1);
  Quad qb = eb.curve ? eb.q : detail::lineAsQuad(eb.q.p0, eb.q.p1);
  int n = std::max(detail::quadPieces(qa), detail::quadPieces(qb));
  for (;; ++n) {
    bool fits = true;
    for (int i = 0; i < n && fits; ++i)
      fits = detail::quadFits(detail::quadPiece(qa, i, n)) && detail::quadFits(detail::quadPiece(qb, i, n));
    if (fits) break;
  }
  for (int i = 0; i < n; ++i) {
    writeQuad(a, detail::quadPiece(qa, i, n));
    writeQuad(b, detail::quadPiece(qb, i, n));
  }
}

Rect edgeBoundsOf(const std::vector<Edge>& edges, const std::vector<std::int32_t>& halfWidths) {
  detail::Bounds b;
  std::int32_t pad = 0;
  for (const Edge& e : edges) {
    if (e.curve) {
      b.addCurve(e.q);
    } else {
      b.add(e.q.p0);
      b.add(e.q.p1);
    }
    if (e.line > 0) pad = std::max(pad, halfWidths[e.line - 1]);
  }
  return b.rect(pad);
}

}  // namespace

Status SWFMorph::define(detail::Definer& d) const {
  const SWFShape& s1 = *start_;
  const SWFShape& s2 = *end_;
  if (!s1.error().empty()) return fail("start shape: " + s1.error());
  if (!s2.error().empty()) return fail("end shape: " + s2.error());

  // The end styles: the end shape's own, or the start ones when it has none.
  const auto& fills1 = s1.fills_;
  const auto& fills2 = s2.fills_.empty() ? s1.fills_ : s2.fills_;
  const auto& lines1 = s1.lines_;
  const auto& lines2 = s2.lines_.empty() ? s1.lines_ : s2.lines_;
  if (fills1.size() != fills2.size())
    return fail("start shape has " + std::to_string(fills1.size()) + " fill styles, end shape " +
                std::to_string(fills2.size()));
  if (lines1.size() != lines2.size())
    return fail("start shape has " + std::to_string(lines1.size()) + " line styles, end shape " +
                std::to_string(lines2.size()));
  if (fills1.size() > 0x7FFF || lines1.size() > 0x7FFF) return fail("too many styles");

  std::vector<Edge> e1 = edgesOf(s1.records_), e2 = edgesOf(s2.records_);
  if (e1.size() != e2.size())
    return fail("start shape has " + std::to_string(e1.size()) + " edges, end shape " +
                std::to_string(e2.size()));
  // The end edges are drawn with the start shape's line styles.
  for (std::size_t k = 0; k < e2.size(); ++k) e2[k].line = e1[k].line;

  std::vector<std::int32_t> half1, half2;
  for (const auto& l : lines1) half1.push_back((l.width + 1) / 2);
  for (const auto& l : lines2) half2.push_back((l.width + 1) / 2);
  Rect edges1 = s1.edgeBounds(), edges2 = s2.edgeBounds();

  // Styles and start edges, then the end edges: the offset field sits between.
  BitWriter styles(256);
  auto count = [&](std::size_t n) {
    if (n < 0xFF) {
      styles.u8(std::uint8_t(n));
    } else {
      styles.u8(0xFF);
      styles.u16(std::uint16_t(n));
    }
  };
  count(fills1.size());
  for (std::size_t i = 0; i < fills1.size(); ++i) {
    const SWFFillStyle& f1 = *fills1[i];
    const SWFFillStyle& f2 = *fills2[i];
    if (f1.type_ != f2.type_) return fail("fill style " + std::to_string(i + 1) + " differs in kind");
    if (f1.bitmap_) return fail("bitmap fills cannot morph");
    styles.u8(f1.type_);
    if (f1.type_ == kFillSolid) {
      writeRgba(styles, f1.color_);
      writeRgba(styles, f2.color_);
      continue;
    }
    const auto& g1 = f1.gradient_.entries();
    const auto& g2 = f2.gradient_.entries();
    if (g1.empty()) return fail("a gradient fill has no entries");
    if (g1.size() != g2.size())
      return fail("fill style " + std::to_string(i + 1) + " has gradients of different lengths");
    auto m1 = s1.gradientMatrix(f1, edges1);
    if (!m1) return fail(m1.error());
    auto m2 = s2.gradientMatrix(f2, edges2);
    if (!m2) return fail(m2.error());
    writeMatrix(styles, *m1);
    writeMatrix(styles, *m2);
    styles.u8(std::uint8_t(g1.size()));
    for (std::size_t j = 0; j < g1.size(); ++j) {
      styles.u8(g1[j].ratio);
      writeRgba(styles, g1[j].color);
      styles.u8(g2[j].ratio);
      writeRgba(styles, g2[j].color);
    }
  }
  count(lines1.size());
  for (std::size_t i = 0; i < lines1.size(); ++i) {
    styles.u16(lines1[i].width);
    styles.u16(lines2[i].width);
    writeRgba(styles, lines1[i].color);
    writeRgba(styles, lines2[i].color);
  }

  // Every style change carries a pen move in both lists, so the two lists
  // keep the same shape record for record.
  int fillBits = unsignedBits(fills1.size()), lineBits = unsignedBits(lines1.size());
  BitWriter& a = styles;
  BitWriter b(16 + e2.size() * 8);
  a.ub(std::uint32_t(fillBits), 4);
  a.ub(std::uint32_t(lineBits), 4);
  b.ub(0, 4);
  b.ub(0, 4);
  std::size_t k = 0;
  const ShapeRecord* pending = nullptr;
  for (const ShapeRecord& r : s1.records_) {
    if (r.kind == ShapeRecord::kStyle) {
      pending = &r;
      continue;
    }
    const Edge& ea = e1[k];
    const Edge& eb = e2[k];
    if (pending || eb.moved) {
      StyleChange sa;
      if (pending) {
        if (pending->changes & ShapeRecord::kFill0) sa.fill0 = pending->fill0;
        if (pending->changes & ShapeRecord::kFill1) sa.fill1 = pending->fill1;
        if (pending->changes & ShapeRecord::kLineStyle) sa.line = pending->line;
      }
      sa.moveTo = true;
      sa.x = ea.q.p0.x, sa.y = ea.q.p0.y;
      writeStyleChange(a, sa, fillBits, lineBits);
      StyleChange sb;
      sb.moveTo = true;
      sb.x = eb.q.p0.x, sb.y = eb.q.p0.y;
      writeStyleChange(b, sb, 0, 0);
      pending = nullptr;
    }
    writeEdgePair(a, b, ea, eb);
    ++k;
  }
  writeEndShape(a);
  writeEndShape(b);

  auto id = d.assign(*this);
  if (!id) return id.status();
  const std::vector<std::uint8_t>& head = a.bytes();
  const std::vector<std::uint8_t>& tail = b.bytes();
  BitWriter body(32 + head.size() + tail.size());
  body.u16(*id);
  writeRect(body, edgeBoundsOf(e1, half1));
  writeRect(body, edgeBoundsOf(e2, half2));
  body.u32(std::uint32_t(head.size()));
  body.append(head);
  body.append(tail);
  writeTag(d.out(), kTagDefineMorphShape, body.take());
  return {};
}

}  // namespace swf
