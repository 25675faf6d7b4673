#include "scene/gradientfill.h"

#include <algorithm>
#include <cmath>

#include "scene/pathobject.h"

namespace {
constexpr double kDegreesPerRadian = 180.0 / 3.14159265;

// One piece of the preset blend's colour as a function of the blend
// position: constant (from == to) or linear between two stops.
struct Piece {
  double p0 = 0, p1 = 0;
  ARGB from = 0, to = 0;
  bool constant = true;
};

// Which stop pair PathGradient::ColorAtBlend takes at a blend position.
Piece PieceAt(const PathGradient& g, double pos) {
  Piece k;
  const int count = g.count;
  if (count == 1 || pos <= g.positions[0]) {
    k.from = k.to = g.colors[0];
    return k;
  }
  for (int i = 0; i + 1 < count; ++i) {
    const double p0 = g.positions[i], p1 = g.positions[i + 1];
    if (pos > p1) continue;
    if (pos < p0) {
      k.from = k.to = g.colors[i];
      return k;
    }
    k.p0 = p0, k.p1 = p1, k.from = g.colors[i], k.to = g.colors[i + 1];
    k.constant = !(p1 > p0);
    if (k.constant) k.from = k.to;  // a zero-length pair gives its upper colour
    return k;
  }
  k.from = k.to = g.colors[count - 1];
  return k;
}

ARGB Blend(ARGB a, ARGB b, double t) {
  ARGB out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= ARGB(std::lround(std::clamp(ca + (cb - ca) * t, 0.0, 255.0))) << shift;
  }
  return out;
}

ARGB PieceColor(const Piece& k, double pos) {
  return k.constant ? k.from : Blend(k.from, k.to, (pos - k.p0) / (k.p1 - k.p0));
}

// The blend as a function of position on 0..1, as stops in ascending
// position: it is linear between neighbouring stop positions, so its values
// at each end of every such interval, taken from inside the interval, are
// the whole of it.
std::vector<RampStop> BlendStops(const PathGradient& g) {
  std::vector<double> cuts{0.0, 1.0};
  for (int i = 0; i < g.count; ++i)
    if (g.positions[i] > 0 && g.positions[i] < 1) cuts.push_back(g.positions[i]);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  std::vector<RampStop> out;
  for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
    const double a = cuts[k], b = cuts[k + 1];
    const Piece piece = PieceAt(g, (a + b) / 2);
    const RampStop s0{a, PieceColor(piece, a)}, s1{b, PieceColor(piece, b)};
    // Keep a stop only where the colour changes course.
    if (out.empty() || out.back().color != s0.color) out.push_back(s0);
    out.push_back(s1);
  }
  // A flat run needs only its two ends.
  std::vector<RampStop> tidy;
  for (const RampStop& s : out) {
    if (tidy.size() >= 2) {
      const RampStop& a = tidy[tidy.size() - 2];
      const RampStop& b = tidy.back();
      if (a.color == b.color && b.color == s.color) {
        tidy.back() = s;
        continue;
      }
    }
    tidy.push_back(s);
  }
  return tidy;
}
}  // namespace

PathGradient GradientBrushOf(const CPathObject& p) {
  PathGradient brush;
  if (!p.m_bLinear) {
    brush.boundary = PathGradient::Boundary::Ellipse;
    brush.x = -1075, brush.y = -1000, brush.width = 2000, brush.height = 2000;
  } else {
    brush.boundary = PathGradient::Boundary::Rectangle;
    brush.x = -1000, brush.y = -1000, brush.width = 8000, brush.height = 4000;
    brush.focusX = brush.focusY = 0.5;
  }
  brush.count = 10;
  std::copy(std::begin(p.m_colors), std::end(p.m_colors), brush.colors);
  std::copy(std::begin(p.m_positions), std::end(p.m_positions), brush.positions);
  // The ends are flat up to their nearest user stop.
  brush.colors[9] = brush.colors[8];
  brush.colors[0] = brush.colors[1];
  if (!p.m_bLinear) {
    brush.transform.Translate(double(p.m_ptGradient.x) + p.m_x, double(p.m_ptGradient.y) + p.m_y);
  } else {
    FPoint uv = p.m_mat.Apply(float(p.m_ptGradient.x), float(p.m_ptGradient.y));
    brush.transform.Translate(double(uv.x) + p.m_x, double(uv.y) + p.m_y);
  }
  brush.transform.Rotate(double(p.m_fAngle) * kDegreesPerRadian);
  brush.transform.Scale(p.m_fScale, p.m_fScale);
  return brush;
}

GradientRamp GradientRampOf(const CPathObject& p) {
  const PathGradient brush = GradientBrushOf(p);
  GradientRamp ramp;
  ramp.linear = p.m_bLinear;
  ramp.toWindow = brush.transform;
  std::vector<RampStop> blend = BlendStops(brush);
  if (!ramp.linear) {
    // Blend 1 at the centre, 0 on the rim: the offset is 1 - blend.
    ramp.centerX = brush.x + brush.width / 2;
    ramp.centerY = brush.y + brush.height / 2;
    ramp.radius = brush.width / 2;
    for (auto it = blend.rbegin(); it != blend.rend(); ++it) ramp.stops.push_back({1.0 - it->offset, it->color});
  } else {
    // Blend = 2 (1 - (cx - x) / hw) on the rim's left part: 0 at x = -1000,
    // 1 at x = 1000 in gradient space.
    const double hw = brush.width / 2, cx = brush.x + hw;
    ramp.startX = cx - hw;
    ramp.endX = cx - hw / 2;
    ramp.stops = std::move(blend);
  }
  return ramp;
}

ARGB RampColorAt(const GradientRamp& ramp, double offset) {
  const auto& s = ramp.stops;
  if (s.empty()) return 0;
  offset = std::clamp(offset, 0.0, 1.0);
  if (offset <= s.front().offset) return s.front().color;
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if (offset > s[i + 1].offset) continue;
    const double span = s[i + 1].offset - s[i].offset;
    return span > 0 ? Blend(s[i].color, s[i + 1].color, (offset - s[i].offset) / span) : s[i + 1].color;
  }
  return s.back().color;
}
