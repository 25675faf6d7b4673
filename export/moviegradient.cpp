#include "export/moviegradient.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scene/pathobject.h"

namespace {

constexpr std::size_t kMaxStops = 8;

struct Point {
  double x, y;
};

// Where the square's (u, v) lies in the ramp's gradient space.
Point SquareToGradient(const GradientRamp& r, double u, double v) {
  if (!r.linear) return {r.centerX + r.radius * u, r.centerY + r.radius * v};
  const double mid = (r.startX + r.endX) / 2, half = (r.endX - r.startX) / 2;
  return {mid + half * u, half * v};
}

bool InOrder(const PathGradient& brush) {
  for (int i = 0; i + 1 < brush.count; ++i)
    if (!(brush.positions[i] <= brush.positions[i + 1])) return false;
  return true;
}

// The eight user stops in the ramp's offsets.
std::vector<RampStop> UserStops(const PathGradient& brush, bool linear) {
  std::vector<RampStop> out;
  for (int k = 1; k <= 8; ++k) {
    const int i = linear ? k : 9 - k;
    const double pos = std::clamp(double(brush.positions[i]), 0.0, 1.0);  // NaN stays NaN: dropped below
    out.push_back({linear ? pos : 1.0 - pos, brush.colors[i]});
  }
  return out;
}

// The ramp's offsets the outline reaches, a little widened for its
// anti-aliased edge.
std::pair<double, double> VisibleOffsets(const CPathObject& path, const GradientRamp& r) {
  Affine back;
  if (path.m_poly.size() < 3 || !r.toWindow.Invert(back)) return {0.0, 1.0};
  std::vector<Point> g;
  for (const CPoint& p : path.m_poly) {
    Point q;
    back.Map(p.x, p.y, q.x, q.y);
    g.push_back(q);
  }
  double lo = INFINITY, hi = -INFINITY;
  const double unit = r.linear ? r.endX - r.startX : r.radius;
  // Two window pixels, in gradient units.
  const double margin = 2.0 / std::max(1e-9, std::hypot(r.toWindow.m11, r.toWindow.m12)) / unit;
  if (r.linear) {
    for (const Point& q : g) {
      const double o = (q.x - r.startX) / unit;
      lo = std::min(lo, o), hi = std::max(hi, o);
    }
  } else {
    for (const Point& q : g) hi = std::max(hi, std::hypot(q.x - r.centerX, q.y - r.centerY) / unit);
    double wx, wy;
    r.toWindow.Map(r.centerX, r.centerY, wx, wy);
    if (PointInPolygon(float(wx), float(wy), path.m_poly.data(), int(path.m_poly.size()))) {
      lo = 0;
    } else {
      for (std::size_t i = 0; i < g.size(); ++i) {
        const Point a = g[i], b = g[(i + 1) % g.size()];
        const double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
        const double s = len > 0 ? std::clamp(((r.centerX - a.x) * dx + (r.centerY - a.y) * dy) / len, 0.0, 1.0) : 0.0;
        lo = std::min(lo, std::hypot(a.x + s * dx - r.centerX, a.y + s * dy - r.centerY) / unit);
      }
    }
  }
  return {std::clamp(lo - margin, 0.0, 1.0), std::clamp(hi + margin, 0.0, 1.0)};
}

// The ramp between lo and hi, with its colours where it is cut.
std::vector<RampStop> Cut(const GradientRamp& r, const std::vector<RampStop>& stops, double lo, double hi) {
  std::vector<RampStop> out{{lo, RampColorAt(r, lo)}};
  for (const RampStop& s : stops)
    if (s.offset > lo && s.offset < hi) out.push_back(s);
  out.push_back({hi, RampColorAt(r, hi)});
  return out;
}

void DropFlatEnds(std::vector<RampStop>& s) {
  while (s.size() > 1 && s[0].color == s[1].color) s.erase(s.begin());
  while (s.size() > 1 && s[s.size() - 1].color == s[s.size() - 2].color) s.pop_back();
}

double ChannelGap(ARGB a, ARGB b) {
  double most = 0;
  for (int shift = 0; shift < 32; shift += 8)
    most = std::max(most, std::fabs(double((a >> shift) & 0xFF) - double((b >> shift) & 0xFF)));
  return most;
}

// The colour a ramp of just a and b has at an offset between them.
ARGB Between(const RampStop& a, const RampStop& b, double offset) {
  GradientRamp two;
  two.stops = {a, b};
  return RampColorAt(two, offset);
}

// Removes inner stops, least visible first, down to kMaxStops.
void Reduce(std::vector<RampStop>& s) {
  while (s.size() > kMaxStops) {
    std::size_t best = 1;
    double bestCost = INFINITY;
    for (std::size_t k = 1; k + 1 < s.size(); ++k) {
      const double span = s[k + 1].offset - s[k - 1].offset;
      const double cost = span <= 0 ? 0 : ChannelGap(s[k].color, Between(s[k - 1], s[k + 1], s[k].offset)) * span;
      if (cost < bestCost) bestCost = cost, best = k;
    }
    s.erase(s.begin() + std::ptrdiff_t(best));
  }
}

}  // namespace

MovieGradient MovieGradientOf(const CPathObject& path, double itemDegrees) {
  const GradientRamp ramp = GradientRampOf(path);
  const PathGradient brush = GradientBrushOf(path);
  MovieGradient g;
  g.linear = ramp.linear;

  // Window pixels to the item's own pixels: the item stands at the path's
  // position, turned by itemDegrees.
  const double r = itemDegrees * std::numbers::pi / 180.0, cs = std::cos(r), sn = std::sin(r);
  auto toShape = [&](double u, double v) {
    const Point q = SquareToGradient(ramp, u, v);
    double wx, wy;
    ramp.toWindow.Map(q.x, q.y, wx, wy);
    const double dx = wx - path.m_x, dy = wy - path.m_y;
    return Point{dx * cs - dy * sn, dx * sn + dy * cs};
  };
  const Point o = toShape(0, 0), eu = toShape(1, 0), ev = toShape(0, 1);
  g.a = eu.x - o.x, g.b = eu.y - o.y, g.c = ev.x - o.x, g.d = ev.y - o.y, g.tx = o.x, g.ty = o.y;

  if (InOrder(brush)) {
    g.stops = UserStops(brush, ramp.linear);
  } else {
    g.stops = ramp.stops;
    DropFlatEnds(g.stops);
    if (g.stops.size() > kMaxStops) {
      const auto [lo, hi] = VisibleOffsets(path, ramp);
      g.stops = Cut(ramp, g.stops, lo, hi);
      DropFlatEnds(g.stops);
    }
    Reduce(g.stops);
  }
  // A position that is no number cannot be written: such a stop is left out.
  std::erase_if(g.stops, [](const RampStop& s) { return !(s.offset >= 0 && s.offset <= 1); });
  if (g.stops.empty()) g.stops.push_back({0.0, brush.colors[1]});
  return g;
}

void MatchStops(MovieGradient& a, MovieGradient& b) {
  MovieGradient& fewer = a.stops.size() < b.stops.size() ? a : b;
  const std::size_t want = std::max(a.stops.size(), b.stops.size());
  auto& s = fewer.stops;
  while (s.size() < want) {
    std::size_t at = 0;
    double widest = -1;
    for (std::size_t k = 0; k + 1 < s.size(); ++k)
      if (s[k + 1].offset - s[k].offset > widest) widest = s[k + 1].offset - s[k].offset, at = k;
    if (s.size() < 2) {
      s.push_back(s.back());
      continue;
    }
    const double mid = (s[at].offset + s[at + 1].offset) / 2;
    s.insert(s.begin() + std::ptrdiff_t(at + 1), RampStop{mid, Between(s[at], s[at + 1], mid)});
  }
}

namespace {
// Narrower spans are left as they are: stretched further, the square's
// scale would lose the precision the stretch gains.
constexpr double kMinSpan = 1e-3;

std::pair<double, double> Span(const MovieGradient& g) {
  if (g.stops.empty()) return {0.0, 1.0};
  // A radial gradient's offsets start at its centre whatever its first stop.
  return {g.linear ? g.stops.front().offset : 0.0, g.stops.back().offset};
}

void Stretch(MovieGradient& g, double lo, double hi) {
  const double span = hi - lo;
  if (!(span >= kMinSpan) || (lo <= 0 && hi >= 1)) return;
  // Old square units in terms of the new: u = span·u' + shift, v = span·v'
  // (a radial gradient about its centre; a linear one shows the same along
  // v whatever its scale there, and keeps its square square).
  const double shift = g.linear ? hi + lo - 1 : 0;
  g.tx += g.a * shift, g.ty += g.b * shift;
  g.a *= span, g.b *= span, g.c *= span, g.d *= span;
  for (RampStop& s : g.stops) s.offset = std::clamp((s.offset - lo) / span, 0.0, 1.0);
}
}  // namespace

void UseWholeRatioRange(MovieGradient& g) {
  const auto [lo, hi] = Span(g);
  Stretch(g, lo, hi);
}

void UseWholeRatioRange(MovieGradient& a, MovieGradient& b) {
  const auto [alo, ahi] = Span(a);
  const auto [blo, bhi] = Span(b);
  const double lo = std::min(alo, blo), hi = std::max(ahi, bhi);
  Stretch(a, lo, hi);
  Stretch(b, lo, hi);
}
