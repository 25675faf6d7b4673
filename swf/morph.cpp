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

// The start and end shapes' edges, the n-th of one with the n-th of the
// other.
struct EdgePairs {
  std::vector<Edge> start, end;
};

Result<EdgePairs> pairEdges(const SWFShape& s1, const SWFShape& s2) {
  EdgePairs edges{edgesOf(s1.records()), edgesOf(s2.records())};
  if (edges.start.size() != edges.end.size())
    return fail("start shape has " + std::to_string(edges.start.size()) + " edges, end shape " +
                std::to_string(edges.end.size()));
  // The end edges are drawn with the start shape's line styles.
  for (std::size_t k = 0; k < edges.end.size(); ++k) edges.end[k].line = edges.start[k].line;
  return edges;
}

// The start edges into a, the end edges into b, after the styles a holds.
// Every style change carries a pen move in both lists, so the two lists
// keep the same shape record for record.
void writeEdgeRecords(BitWriter& a, BitWriter& b, const std::vector<ShapeRecord>& records, const EdgePairs& edges,
                      int fillBits, int lineBits) {
  a.ub(std::uint32_t(fillBits), 4);
  a.ub(std::uint32_t(lineBits), 4);
  b.ub(0, 4);
  b.ub(0, 4);
  std::size_t k = 0;
  const ShapeRecord* pending = nullptr;
  for (const ShapeRecord& r : records) {
    if (r.kind == ShapeRecord::kStyle) {
      pending = &r;
      continue;
    }
    const Edge& ea = edges.start[k];
    const Edge& eb = edges.end[k];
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
}

// The tag: the id, both bounds, then the start part (styles and start
// edges) behind the offset of the end edges.
void writeMorphTag(BitWriter& out, std::uint16_t id, const Rect& startBounds, const Rect& endBounds, BitWriter& a,
                   BitWriter& b) {
  const std::vector<std::uint8_t>& head = a.bytes();
  const std::vector<std::uint8_t>& tail = b.bytes();
  BitWriter body(32 + head.size() + tail.size());
  body.u16(id);
  writeRect(body, startBounds);
  writeRect(body, endBounds);
  body.u32(std::uint32_t(head.size()));
  body.append(head);
  body.append(tail);
  writeTag(out, kTagDefineMorphShape, body.take());
}

}  // namespace

const std::vector<std::unique_ptr<SWFFillStyle>>& SWFMorph::endFills() const {
  return end_->fills_.empty() ? start_->fills_ : end_->fills_;
}

const std::vector<SWFShape::LineStyle>& SWFMorph::endLines() const {
  return end_->lines_.empty() ? start_->lines_ : end_->lines_;
}

Status SWFMorph::checkStylePairs() const {
  const SWFShape& s1 = *start_;
  const SWFShape& s2 = *end_;
  if (!s1.error().empty()) return fail("start shape: " + s1.error());
  if (!s2.error().empty()) return fail("end shape: " + s2.error());
  const std::size_t fills1 = s1.fills_.size(), fills2 = endFills().size();
  const std::size_t lines1 = s1.lines_.size(), lines2 = endLines().size();
  if (fills1 != fills2)
    return fail("start shape has " + std::to_string(fills1) + " fill styles, end shape " + std::to_string(fills2));
  if (lines1 != lines2)
    return fail("start shape has " + std::to_string(lines1) + " line styles, end shape " + std::to_string(lines2));
  if (fills1 > 0x7FFF || lines1 > 0x7FFF) return fail("too many styles");
  return {};
}

Status SWFMorph::writeStyles(BitWriter& out) const {
  const auto& fills1 = start_->fills_;
  const auto& fills2 = endFills();
  const Rect edges1 = start_->edgeBounds(), edges2 = end_->edgeBounds();
  writeStyleCount(out, fills1.size());
  for (std::size_t i = 0; i < fills1.size(); ++i)
    if (Status written = writeFillPair(out, i, *fills1[i], *fills2[i], edges1, edges2); !written) return written;
  const auto& lines1 = start_->lines_;
  const auto& lines2 = endLines();
  writeStyleCount(out, lines1.size());
  for (std::size_t i = 0; i < lines1.size(); ++i) {
    out.u16(lines1[i].width);
    out.u16(lines2[i].width);
    writeRgba(out, lines1[i].color);
    writeRgba(out, lines2[i].color);
  }
  return {};
}

Status SWFMorph::writeFillPair(BitWriter& out, std::size_t i, const SWFFillStyle& f1, const SWFFillStyle& f2,
                               const Rect& edges1, const Rect& edges2) const {
  if (f1.type_ != f2.type_) return fail("fill style " + std::to_string(i + 1) + " differs in kind");
  if (f1.bitmap_) return fail("bitmap fills cannot morph");
  out.u8(f1.type_);
  if (f1.type_ == kFillSolid) {
    writeRgba(out, f1.color_);
    writeRgba(out, f2.color_);
    return {};
  }
  const auto& g1 = f1.gradient_.entries();
  const auto& g2 = f2.gradient_.entries();
  if (g1.empty()) return fail("a gradient fill has no entries");
  if (g1.size() != g2.size())
    return fail("fill style " + std::to_string(i + 1) + " has gradients of different lengths");
  auto m1 = start_->gradientMatrix(f1, edges1);
  if (!m1) return fail(m1.error());
  auto m2 = end_->gradientMatrix(f2, edges2);
  if (!m2) return fail(m2.error());
  writeMatrix(out, *m1);
  writeMatrix(out, *m2);
  out.u8(std::uint8_t(g1.size()));
  for (std::size_t j = 0; j < g1.size(); ++j) {
    out.u8(g1[j].ratio);
    writeRgba(out, g1[j].color);
    out.u8(g2[j].ratio);
    writeRgba(out, g2[j].color);
  }
  return {};
}

std::vector<std::int32_t> SWFMorph::halfLineWidths(bool end) const {
  std::vector<std::int32_t> half;
  for (const auto& l : end ? endLines() : start_->lines_) half.push_back((l.width + 1) / 2);
  return half;
}

Status SWFMorph::define(detail::Definer& d) const {
  if (Status paired = checkStylePairs(); !paired) return paired;
  auto edges = pairEdges(*start_, *end_);
  if (!edges) return edges.status();
  // Styles and start edges, then the end edges: the offset field sits between.
  BitWriter a(256);
  if (Status styles = writeStyles(a); !styles) return styles;
  BitWriter b(16 + edges->end.size() * 8);
  writeEdgeRecords(a, b, start_->records(), *edges, unsignedBits(start_->fills_.size()),
                   unsignedBits(start_->lines_.size()));
  auto id = d.assign(*this);
  if (!id) return id.status();
  writeMorphTag(d.out(), *id, edgeBoundsOf(edges->start, halfLineWidths(false)),
                edgeBoundsOf(edges->end, halfLineWidths(true)), a, b);
  return {};
}

}  // namespace swf
