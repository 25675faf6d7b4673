#include "timeline/tweenfill.h"

#include <cmath>

#include "timeline/objectcopies.h"

namespace {
std::uint32_t BlendChannels(std::uint32_t a, std::uint32_t b, double t, int channels) {
  std::uint32_t out = 0;
  for (int k = 0; k < channels; ++k) {
    const int shift = 8 * k;
    const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= std::uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
  }
  return out;
}

// A COLORREF (0x00BBGGRR) as an opaque gradient colour (0xAARRGGBB).
ARGB AsArgb(COLORREF c) {
  return 0xFF000000u | (ARGB(GetRValue(c)) << 16) | (ARGB(GetGValue(c)) << 8) | ARGB(GetBValue(c));
}
}  // namespace

COLORREF BlendColor(COLORREF a, COLORREF b, double t) { return BlendChannels(a, b, t, 3); }
ARGB BlendArgb(ARGB a, ARGB b, double t) { return BlendChannels(a, b, t, 4); }

void BlendFill(const CPathObject& o, const CPathObject& p, double t, CPathObject& c) {
  c.m_crFill = BlendColor(o.m_crFill, p.m_crFill, t);
  c.m_crLine = BlendColor(o.m_crLine, p.m_crLine, t);
  const bool go = o.m_nStops > 0, gp = p.m_nStops > 0;
  if (!go && !gp) {
    c.m_nStops = 0;
    return;
  }
  if (go && gp && o.m_bLinear != p.m_bLinear) {
    CopyGradient(o, c);
    return;
  }
  // Where a solid end takes its gradient's shape from.
  const CPathObject& from = go ? o : p;
  const CPathObject& to = gp ? p : o;
  c.m_bLinear = from.m_bLinear;
  c.m_nStops = from.m_nStops;
  for (int i = 0; i < 10; ++i) {
    const ARGB a = go ? o.m_colors[i] : AsArgb(o.m_crFill);
    const ARGB b = gp ? p.m_colors[i] : AsArgb(p.m_crFill);
    c.m_colors[i] = BlendArgb(a, b, t);
    c.m_positions[i] = float(from.m_positions[i] + (double(to.m_positions[i]) - from.m_positions[i]) * t);
  }
  c.m_ptGradient = CPoint{int(std::lround(from.m_ptGradient.x + (double(to.m_ptGradient.x) - from.m_ptGradient.x) * t)),
                          int(std::lround(from.m_ptGradient.y + (double(to.m_ptGradient.y) - from.m_ptGradient.y) * t))};
}
