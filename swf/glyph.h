// A glyph's outline for an embedded font: closed contours of straight and
// quadratic edges in font units, 1024 to the em, x to the right and y down
// from the glyph's origin on the baseline (the ascent lies above it, at
// negative y), as a y-down path from a font engine gives them once scaled
// to 1024 units. Points are rounded to whole units as they are given.
//
// Which way a contour runs does not matter: when the font takes the glyph
// it turns each contour so that the ink lies on its left (the file's fill
// style 0), counting a contour inside an odd number of others as a hole.
// Fonts disagree on the direction (TrueType outlines run one way, CFF ones
// the other), and a player that fills by the edges' sides would otherwise
// show the holes of some faces filled and their letters hollow. Contours
// that overlap without one holding the other are not merged: where they
// cross, players fill as for a hole. (A path can be merged before it is
// given, as QPainterPath::simplified does.)
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "swf/geometry.h"
#include "swf/records.h"

namespace swf {

namespace detail {
struct GlyphEdge {
  bool curve = false;
  Point control, end;  // control: curves only
};
struct Contour {
  Point start;
  std::vector<GlyphEdge> edges;  // the last one need not come back to start
};
}  // namespace detail

class SWFGlyph {
 public:
  static constexpr double kUnitsPerEm = 1024;
  // The tolerance drawCubicTo keeps to unless told otherwise, in font
  // units: half a unit, the size of the rounding every point takes anyway,
  // so splitting cubics adds no error the file's own precision does not
  // already have (0.05 px on a 100 px em). A typical cubic of a glyph then
  // takes two or three quadratics.
  static constexpr double kCubicTolerance = 0.5;
  // Points lie within +-kMaxUnits on each axis.
  static constexpr std::int32_t kMaxUnits = 32767;

  // Starts a contour at (x, y); the one before ends (and closes, when its
  // last edge does not come back to its start).
  void movePenTo(double x, double y);
  // A straight edge from the pen to (x, y). Drawing before any movePenTo
  // starts a contour at (0, 0).
  void drawLineTo(double x, double y);
  // A quadratic edge from the pen with control point (cx, cy) to (ax, ay).
  void drawCurveTo(double cx, double cy, double ax, double ay);
  // A cubic edge from the pen with controls (c1x, c1y), (c2x, c2y) to
  // (ax, ay), drawn as the quadratics cubicToQuadratics gives within the
  // tolerance (font units).
  void drawCubicTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay,
                   double tolerance = kCubicTolerance);

  // The contours as drawn, empty ones left out.
  const std::vector<detail::Contour>& contours() const { return contours_; }
  // The first problem met while drawing (a point out of range or not
  // finite, a cubic that cannot be split), empty if none.
  const std::string& error() const { return error_; }

 private:
  bool point(double x, double y, detail::Point& p);
  void edge(const detail::GlyphEdge& e);

  std::vector<detail::Contour> contours_;
  detail::Point pen_;
  bool open_ = false;  // the pen's contour has been started in contours_
  double penX_ = 0, penY_ = 0;
  std::string error_;
};

namespace detail {
// A glyph as the font's table holds it: its SHAPE (one fill style, no
// lines; the first style change selects fill style 0, every contour turned
// so the ink is on its left) and the bounds of its edges.
struct EncodedGlyph {
  std::vector<std::uint8_t> shape;
  Rect bounds;
};
EncodedGlyph encodeGlyph(const SWFGlyph& glyph);
}  // namespace detail

}  // namespace swf
