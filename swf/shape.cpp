#include "swf/shape.h"

#include <algorithm>
#include <cmath>

#include "swf/bitmap.h"
#include "swf/definer.h"
#include "swf/geometry.h"

namespace swf {

using detail::Point;
using detail::Quad;
using detail::ShapeRecord;

void SWFFillStyle::scaleXY(double x, double y) {
  scaleX_ *= x;
  scaleY_ *= y;
}

void SWFFillStyle::move(double x, double y) {
  moveX_ += x;
  moveY_ += y;
}

void SWFFillStyle::setMatrix(double a, double b, double c, double d, double tx, double ty) {
  placed_ = true;
  matrix_[0] = a, matrix_[1] = b, matrix_[2] = c, matrix_[3] = d, matrix_[4] = tx, matrix_[5] = ty;
}

void SWFShape::fail(std::string message) {
  if (error_.empty()) error_ = std::move(message);
}

void SWFShape::setLine(std::uint16_t width, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                       std::uint8_t a) {
  if (width == 0) {
    line_ = 0;
    return;
  }
  lines_.push_back(LineStyle{width, Rgba{r, g, b, a}});
  line_ = std::int32_t(lines_.size());
}

SWFFillStyle& SWFShape::newFillStyle() {
  fills_.emplace_back(new SWFFillStyle(this, std::int32_t(fills_.size() + 1)));
  return *fills_.back();
}

SWFFill SWFShape::addSolidFill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  SWFFillStyle& s = newFillStyle();
  s.type_ = kFillSolid;
  s.color_ = Rgba{r, g, b, a};
  return SWFFill(s);
}

SWFFillStyle& SWFShape::addGradientFillStyle(const SWFGradient& gradient, std::uint8_t type) {
  SWFFillStyle& s = newFillStyle();
  if (type != kFillLinearGradient && type != kFillRadialGradient) {
    fail("gradient fill type " + std::to_string(type) + " is neither linear (0x10) nor radial (0x12)");
    type = kFillRadialGradient;
  }
  s.type_ = type;
  s.gradient_ = gradient;
  return s;
}

std::int32_t SWFShape::fillIndex(SWFFill fill) {
  if (!fill.style()) return 0;
  if (fill.style()->owner_ != this) {
    fail("a fill of another shape was selected");
    return 0;
  }
  return fill.style()->index_;
}

void SWFShape::setLeftFill(SWFFill fill) { fill0_ = fillIndex(fill); }
void SWFShape::setRightFill(SWFFill fill) { fill1_ = fillIndex(fill); }

void SWFShape::movePenTo(double x, double y) {
  auto tx = toTwips(x), ty = toTwips(y);
  if (!tx || !ty) return fail("pen position out of range");
  penX_ = x, penY_ = y;
  penTX_ = *tx, penTY_ = *ty;
  moved_ = true;
}

void SWFShape::flushStyle() {
  ShapeRecord r;
  r.kind = ShapeRecord::kStyle;
  if (fill0_ != shownFill0_) r.changes |= ShapeRecord::kFill0, r.fill0 = fill0_;
  if (fill1_ != shownFill1_) r.changes |= ShapeRecord::kFill1, r.fill1 = fill1_;
  if (line_ != shownLine_) r.changes |= ShapeRecord::kLineStyle, r.line = line_;
  if (moved_) r.changes |= ShapeRecord::kMove, r.x = penTX_, r.y = penTY_;
  if (!r.changes) return;
  records_.push_back(r);
  shownFill0_ = fill0_, shownFill1_ = fill1_, shownLine_ = line_;
  moved_ = false;
}

void SWFShape::drawLine(double dx, double dy) {
  double x = penX_ + dx, y = penY_ + dy;
  auto tx = toTwips(x), ty = toTwips(y);
  if (!tx || !ty) return fail("line end out of range");
  flushStyle();
  ShapeRecord r;
  r.kind = ShapeRecord::kLine;
  r.x = *tx, r.y = *ty;
  records_.push_back(r);
  penX_ = x, penY_ = y;
  penTX_ = *tx, penTY_ = *ty;
}

void SWFShape::drawCurveTo(double cx, double cy, double ax, double ay) {
  auto tcx = toTwips(cx), tcy = toTwips(cy), tax = toTwips(ax), tay = toTwips(ay);
  if (!tcx || !tcy || !tax || !tay) return fail("curve point out of range");
  flushStyle();
  ShapeRecord r;
  r.kind = ShapeRecord::kCurve;
  r.cx = *tcx, r.cy = *tcy;
  r.x = *tax, r.y = *tay;
  records_.push_back(r);
  penX_ = ax, penY_ = ay;
  penTX_ = *tax, penTY_ = *tay;
}

Rect SWFShape::boundsWith(bool lineWidths) const {
  detail::Bounds b;
  Point pen;
  std::int32_t line = 0, pad = 0;
  for (const ShapeRecord& r : records_) {
    if (r.kind == ShapeRecord::kStyle) {
      if (r.changes & ShapeRecord::kLineStyle) line = r.line;
      if (r.changes & ShapeRecord::kMove) pen = Point{r.x, r.y};
      continue;
    }
    Point end{r.x, r.y};
    if (r.kind == ShapeRecord::kLine) {
      b.add(pen);
      b.add(end);
    } else {
      b.addCurve(Quad{pen, Point{r.cx, r.cy}, end});
    }
    if (lineWidths && line > 0) pad = std::max<std::int32_t>(pad, (lines_[line - 1].width + 1) / 2);
    pen = end;
  }
  return b.rect(pad);
}

Rect SWFShape::edgeBounds() const { return boundsWith(false); }
Rect SWFShape::bounds() const { return boundsWith(true); }

Result<Matrix> SWFShape::gradientMatrix(const SWFFillStyle& s, const Rect& e) const {
  // The gradient square spans -16384..16384 twips on each axis.
  if (s.placed_) {
    // Square units to twips: a unit is 16384 twips of the square, a pixel
    // 20 of the shape.
    constexpr double k = 20.0 / 16384.0;
    auto a = toFixed16(s.matrix_[0] * k), b = toFixed16(s.matrix_[1] * k);
    auto c = toFixed16(s.matrix_[2] * k), d = toFixed16(s.matrix_[3] * k);
    auto tx = toTwips(s.matrix_[4]), ty = toTwips(s.matrix_[5]);
    if (!a || !b || !c || !d) return Status::fail("gradient fill scale out of range");
    if (!tx || !ty) return Status::fail("gradient fill position out of range");
    return Matrix{*a, *b, *c, *d, *tx, *ty};
  }
  double sx = (double(e.xmax) - e.xmin) / 32768.0 * s.scaleX_;
  double sy = (double(e.ymax) - e.ymin) / 32768.0 * s.scaleY_;
  auto a = toFixed16(sx), d = toFixed16(sy);
  double tx = std::round((double(e.xmin) + e.xmax) / 2.0 + s.moveX_ * 20.0);
  double ty = std::round((double(e.ymin) + e.ymax) / 2.0 + s.moveY_ * 20.0);
  if (!a || !d) return Status::fail("gradient fill scale out of range");
  if (!(std::fabs(tx) <= kMaxTwips && std::fabs(ty) <= kMaxTwips))
    return Status::fail("gradient fill position out of range");
  Matrix m;
  m.a = *a, m.d = *d;
  m.tx = std::int32_t(tx), m.ty = std::int32_t(ty);
  return m;
}

namespace {

void writeLine(BitWriter& out, Point p0, Point p1) {
  int n = detail::linePieces(p0, p1);
  Point at = p0;
  for (int i = 1; i <= n; ++i) {
    Point next = detail::linePoint(p0, p1, i, n);
    writeStraightEdge(out, next.x - at.x, next.y - at.y);
    at = next;
  }
}

void writeQuad(BitWriter& out, const Quad& q) {
  writeCurvedEdge(out, q.c.x - q.p0.x, q.c.y - q.p0.y, q.p1.x - q.c.x, q.p1.y - q.c.y);
}

void writeCurve(BitWriter& out, const Quad& q) {
  int n = detail::quadPieces(q);
  for (int i = 0; i < n; ++i) writeQuad(out, detail::quadPiece(q, i, n));
}

}  // namespace

Status SWFShape::define(detail::Definer& d) const {
  if (!error_.empty()) return Status::fail("shape: " + error_);
  // Styles are counted in 4-bit index widths and 16-bit counts.
  if (fills_.size() > 0x7FFF || lines_.size() > 0x7FFF) return Status::fail("shape: too many styles");

  std::vector<std::uint16_t> bitmapIds(fills_.size(), 0);
  for (std::size_t i = 0; i < fills_.size(); ++i) {
    if (!fills_[i]->bitmap_) continue;
    auto id = d.require(*fills_[i]->bitmap_);
    if (!id) return id.status();
    bitmapIds[i] = *id;
  }
  auto id = d.assign(*this);
  if (!id) return id.status();

  BitWriter body(64 + records_.size() * 6);
  body.u16(*id);
  writeRect(body, bounds());
  Rect edges = edgeBounds();
  writeStyleCount(body, fills_.size());
  for (std::size_t i = 0; i < fills_.size(); ++i) {
    const SWFFillStyle& s = *fills_[i];
    body.u8(s.type_);
    if (s.type_ == kFillSolid) {
      writeRgba(body, s.color_);
    } else if (s.bitmap_) {
      body.u16(bitmapIds[i]);
      writeMatrix(body, s.bitmapMatrix_);
    } else {
      const auto& entries = s.gradient_.entries();
      if (entries.empty()) return Status::fail("shape: a gradient fill has no entries");
      auto m = gradientMatrix(s, edges);
      if (!m) return Status::fail("shape: " + m.error());
      writeMatrix(body, *m);
      body.u8(std::uint8_t(entries.size()));
      for (const auto& e : entries) {
        body.u8(e.ratio);
        writeRgba(body, e.color);
      }
    }
  }
  writeStyleCount(body, lines_.size());
  for (const LineStyle& l : lines_) {
    body.u16(l.width);
    writeRgba(body, l.color);
  }

  int fillBits = unsignedBits(fills_.size()), lineBits = unsignedBits(lines_.size());
  body.ub(std::uint32_t(fillBits), 4);
  body.ub(std::uint32_t(lineBits), 4);
  Point pen;
  for (const ShapeRecord& r : records_) {
    switch (r.kind) {
      case ShapeRecord::kStyle: {
        StyleChange sc;
        if (r.changes & ShapeRecord::kFill0) sc.fill0 = r.fill0;
        if (r.changes & ShapeRecord::kFill1) sc.fill1 = r.fill1;
        if (r.changes & ShapeRecord::kLineStyle) sc.line = r.line;
        if (r.changes & ShapeRecord::kMove) sc.moveTo = true, sc.x = r.x, sc.y = r.y, pen = Point{r.x, r.y};
        writeStyleChange(body, sc, fillBits, lineBits);
        break;
      }
      case ShapeRecord::kLine:
        writeLine(body, pen, Point{r.x, r.y});
        pen = Point{r.x, r.y};
        break;
      case ShapeRecord::kCurve:
        writeCurve(body, Quad{pen, Point{r.cx, r.cy}, Point{r.x, r.y}});
        pen = Point{r.x, r.y};
        break;
    }
  }
  writeEndShape(body);
  writeTag(d.out(), kTagDefineShape3, body.take());
  return {};
}

}  // namespace swf
