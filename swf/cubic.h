// Cubic Bezier curves as the quadratic ones the file holds. Outlines from
// font engines and drawing programs come as cubics (Qt's paths hold even a
// font's quadratics as cubics); every edge record is a line or a quadratic.
#pragma once
#include <vector>

#include "swf/result.h"

namespace swf {

struct CurvePoint {
  double x = 0, y = 0;
  friend bool operator==(const CurvePoint&, const CurvePoint&) = default;
};

// A quadratic curve from the end of the one before it.
struct QuadSegment {
  CurvePoint control, end;
};

// The most pieces one cubic is cut into; a cubic that needs more for its
// tolerance is refused (its size is out of all proportion to the tolerance).
inline constexpr int kMaxCubicPieces = 1024;

// The cubic from p0 with controls c1, c2 to p1, as quadratic curves from p0
// that stay within `tolerance` of it (in the points' units) at every point.
// The cubic is cut at equal steps of its parameter; each piece becomes the
// quadratic whose control point is (3·(c1 + c2) - (p0 + p1)) / 4 of that
// piece. That quadratic is off the piece by at most √3/36 · |p1 - 3·c2 +
// 3·c1 - p0| (the piece's third difference), which shrinks by 8 each time
// the pieces are halved, so the fewest equal pieces within the tolerance
// are known at once. A cubic that is a raised quadratic (as Qt gives a
// TrueType outline's curves) has no third difference: it comes back as the
// one quadratic it was, exactly. The last piece ends exactly at p1.
// Fails for points that are not finite, a tolerance that is not above 0,
// or more than kMaxCubicPieces pieces.
Result<std::vector<QuadSegment>> cubicToQuadratics(CurvePoint p0, CurvePoint c1, CurvePoint c2, CurvePoint p1,
                                                   double tolerance);

}  // namespace swf
