// A vector shape (DefineShape3): fill and line styles, and an outline drawn
// with a pen in pixels. Positions are rounded to twips as they are given,
// and every edge is measured between rounded positions, so an outline that
// comes back to its start closes exactly.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "swf/character.h"
#include "swf/gradient.h"
#include "swf/records.h"

namespace swf {

class SWFBitmap;
class SWFMorph;
class SWFShape;

inline constexpr std::uint8_t kFillSolid = 0x00;
inline constexpr std::uint8_t kFillLinearGradient = 0x10;
inline constexpr std::uint8_t kFillRadialGradient = 0x12;
inline constexpr std::uint8_t kFillClippedBitmap = 0x41;

namespace detail {
std::unique_ptr<SWFShape> bitmapShape(const SWFBitmap& bitmap);

// One drawing step as recorded: a style change (emitted just before the
// edge that needs it), a straight edge or a curve. Positions are absolute
// twips from the shape origin.
struct ShapeRecord {
  enum Kind : std::uint8_t { kStyle, kLine, kCurve };
  enum Change : std::uint8_t { kFill0 = 1, kFill1 = 2, kLineStyle = 4, kMove = 8 };
  Kind kind = kStyle;
  std::uint8_t changes = 0;  // kStyle: which fields below apply
  std::int32_t fill0 = 0, fill1 = 0, line = 0;
  std::int32_t x = 0, y = 0;    // move target, or edge end
  std::int32_t cx = 0, cy = 0;  // curve control point
};
}  // namespace detail

// A fill style of a shape; the shape owns it.
class SWFFillStyle {
 public:
  SWFFillStyle(const SWFFillStyle&) = delete;
  SWFFillStyle& operator=(const SWFFillStyle&) = delete;

  // Gradient fills start fitted to the shape's edge bounds: the gradient
  // square mapped onto the bounds box, each axis on its own, centred on the
  // box. SWFFill_scaleXY multiplies that placement's scale about its centre;
  // SWFFill_move shifts it by (x, y) pixels. Both are kept until the shape is
  // written, when its bounds are known. No effect on solid fills.
  void scaleXY(double x, double y);
  void move(double x, double y);
  // Places the gradient exactly, in place of the fit to the bounds and of
  // any scaleXY or move: the gradient square's own coordinates (u, v), -1
  // to 1 on each axis (a radial gradient's rim at distance 1 from its
  // centre, a linear one running from u = -1 to u = 1), land on the shape's
  // pixels at x = a·u + c·v + tx, y = b·u + d·v + ty.
  void setMatrix(double a, double b, double c, double d, double tx, double ty);

  std::uint8_t type() const { return type_; }

 private:
  friend class SWFShape;
  friend class SWFMorph;
  friend std::unique_ptr<SWFShape> detail::bitmapShape(const SWFBitmap& bitmap);
  SWFFillStyle(const SWFShape* owner, std::int32_t index) : owner_(owner), index_(index) {}

  const SWFShape* owner_;
  std::int32_t index_;  // 1-based, as the records name it
  std::uint8_t type_ = kFillSolid;
  Rgba color_;
  SWFGradient gradient_;
  double scaleX_ = 1, scaleY_ = 1, moveX_ = 0, moveY_ = 0;
  bool placed_ = false;  // setMatrix was called: matrix_ holds the placement
  double matrix_[6] = {};  // a, b, c, d, tx, ty
  const SWFBitmap* bitmap_ = nullptr;
  Matrix bitmapMatrix_;
};

// A handle to a fill style (newSWFFill), or to no fill when default-made.
// Valid while the shape that owns the style lives.
class SWFFill {
 public:
  SWFFill() = default;
  explicit SWFFill(SWFFillStyle& style) : style_(&style) {}
  void scaleXY(double x, double y) {
    if (style_) style_->scaleXY(x, y);
  }
  void move(double x, double y) {
    if (style_) style_->move(x, y);
  }
  void setMatrix(double a, double b, double c, double d, double tx, double ty) {
    if (style_) style_->setMatrix(a, b, c, d, tx, ty);
  }
  SWFFillStyle* style() const { return style_; }

 private:
  SWFFillStyle* style_ = nullptr;
};

class SWFShape : public SWFCharacter {
 public:
  // newSWFShape
  static std::unique_ptr<SWFShape> create() { return std::unique_ptr<SWFShape>(new SWFShape); }

  // SWFShape_setLine: the line for the edges drawn from now on. Width in
  // twips (20 = one pixel); 0 means no line. Each call with a width adds a
  // line style.
  void setLine(std::uint16_t width, std::uint8_t r, std::uint8_t g, std::uint8_t b,
               std::uint8_t a = 255);
  // SWFShape_addSolidFill: adds a fill style.
  SWFFill addSolidFill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
  // SWFShape_addGradientFillStyle: type kFillLinearGradient (0x10) or
  // kFillRadialGradient (0x12); the gradient is copied. Wrap the result in
  // SWFFill to select it or place it.
  SWFFillStyle& addGradientFillStyle(const SWFGradient& gradient, std::uint8_t type);
  // SWFShape_setLeftFill / SWFShape_setRightFill: fill style 0 / fill style 1
  // of the edges drawn from now on; a default SWFFill clears it.
  void setLeftFill(SWFFill fill);
  void setRightFill(SWFFill fill);

  // SWFShape_movePenTo: absolute pixels.
  void movePenTo(double x, double y);
  // SWFShape_drawLine: relative pixels.
  void drawLine(double dx, double dy);
  // SWFShape_drawCurveTo: a quadratic curve from the pen; control point and
  // anchor in absolute pixels.
  void drawCurveTo(double cx, double cy, double ax, double ay);

  // What the writer works from; for the library's own use and tests.
  // Bounds of the edges (curves by their extrema), without line widths.
  Rect edgeBounds() const;
  // edgeBounds grown by half the widest line any edge is drawn with.
  Rect bounds() const;
  const std::vector<detail::ShapeRecord>& records() const { return records_; }
  // The first problem met while drawing, empty if none.
  const std::string& error() const { return error_; }

 private:
  friend class SWFMorph;
  friend std::unique_ptr<SWFShape> detail::bitmapShape(const SWFBitmap& bitmap);
  struct LineStyle {
    std::uint16_t width;
    Rgba color;
  };

  SWFShape() = default;
  Status define(detail::Definer& d) const override;

  void fail(std::string message);
  SWFFillStyle& newFillStyle();
  std::int32_t fillIndex(SWFFill fill);
  // Emits a style change when the edge about to be drawn needs one.
  void flushStyle();
  Rect boundsWith(bool lineWidths) const;
  // A gradient style's matrix: its own placement, or the fit to these edge
  // bounds, then its scale and move.
  Result<Matrix> gradientMatrix(const SWFFillStyle& s, const Rect& edges) const;

  std::vector<std::unique_ptr<SWFFillStyle>> fills_;
  std::vector<LineStyle> lines_;
  std::vector<detail::ShapeRecord> records_;
  std::string error_;

  double penX_ = 0, penY_ = 0;         // pixels, as given
  std::int32_t penTX_ = 0, penTY_ = 0;  // twips
  std::int32_t fill0_ = 0, fill1_ = 0, line_ = 0;
  std::int32_t shownFill0_ = 0, shownFill1_ = 0, shownLine_ = 0;  // as last emitted
  bool moved_ = false;
};

}  // namespace swf
