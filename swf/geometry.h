// Outline arithmetic shared by shapes and morph shapes: bounds of edges, and
// cutting edges whose deltas are too long for one edge record into pieces.
// Pieces are cut at rounded absolute positions, so they join up exactly.
#pragma once
#include <cstdint>
#include <vector>

#include "swf/records.h"

namespace swf::detail {

struct Point {
  std::int32_t x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A quadratic curve: start, control, end.
struct Quad {
  Point p0, c, p1;
};

class Bounds {
 public:
  void add(Point p);
  // The curve's own extent (its extrema), not its control point's.
  void addCurve(const Quad& q);
  bool empty() const { return empty_; }
  // Grown by pad on every side and kept within kMaxTwips; zeros when empty.
  Rect rect(std::int32_t pad = 0) const;

 private:
  bool empty_ = true;
  double xmin_ = 0, xmax_ = 0, ymin_ = 0, ymax_ = 0;
};

bool lineFits(Point p0, Point p1);
bool quadFits(const Quad& q);
// Fewest equal pieces that each fit one edge record.
int linePieces(Point p0, Point p1);
int quadPieces(const Quad& q);
// Point i of n along the line, rounded; exactly p0 and p1 at the ends.
Point linePoint(Point p0, Point p1, int i, int n);
// Piece i of n of the curve, cut at t = i/n and (i+1)/n.
Quad quadPiece(const Quad& q, int i, int n);
// A straight edge as a curve, its control point halfway.
Quad lineAsQuad(Point p0, Point p1);

}  // namespace swf::detail
