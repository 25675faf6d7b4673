#include "scene/pathobject.h"

#include <algorithm>

#include "platform/graphics.h"
#include "scene/gradientfill.h"
#include "scene/objectfields.h"

namespace {
struct PresetRow {
  float linear, radial;
  ARGB color;
};
constexpr PresetRow kPreset[10] = {
    {0.0f, 0.0f, 0xFF00FFFF},  {0.5f, 0.8f, 0xFF00FFFF},   {0.51f, 0.81f, 0xFFFF0000},
    {0.52f, 0.82f, 0xFFFFFF00}, {0.53f, 0.83f, 0xFFFF0000}, {0.54f, 0.84f, 0xFF0000FF},
    {0.55f, 0.85f, 0xFF320037}, {0.56f, 0.86f, 0xFF6400FF}, {0.58f, 0.88f, 0xFF32FA37},
    {1.0f, 1.0f, 0xFF32FA37},
};
}  // namespace

CPathObject::CPathObject() {
  m_type = OT_PATH;
  std::fill(std::begin(m_colors), std::end(m_colors), ARGB(0xFF000000));
  std::fill(std::begin(m_positions), std::end(m_positions), 0.5f);
  m_positions[9] = 1.0f;
}

std::unique_ptr<CSceneObject> CPathObject::Copy() const {
  auto c = fields::CopyOf(*this);
  c->m_poly.reserve(m_poly.size());  // the outline comes out the same size
  c->RebuildOutline();
  return c;
}

void CPathObject::RebuildFromFields() {
  UpdateTransform();
  RebuildOutline();
}

void CPathObject::MoveBy(int dx, int dy) {
  CSceneObject::MoveBy(dx, dy);
  for (CPoint& p : m_poly) {
    p.x += dx;
    p.y += dy;
  }
}

CRect CPathObject::GetBounds() const {
  if (m_poly.empty()) return CRect{Trunc(m_x), Trunc(m_y), Trunc(m_x), Trunc(m_y)};
  CRect r{m_poly[0].x, m_poly[0].y, m_poly[0].x, m_poly[0].y};
  for (const CPoint& p : m_poly) {
    r.left = std::min(r.left, p.x);
    r.top = std::min(r.top, p.y);
    r.right = std::max(r.right, p.x);
    r.bottom = std::max(r.bottom, p.y);
  }
  return r;
}

void CPathObject::Draw(CDC* pDC) {
  const int n = int(m_poly.size());
  if (m_nStops == 0) {
    CBrush oldBrush = pDC->SelectObject(CBrush::Solid(m_crFill));
    CPen oldPen = pDC->SelectObject(CPen::Solid(1, m_crLine));
    pDC->Polygon(m_poly.data(), n);
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
    return;
  }
  // The ends are flat up to their nearest user stop; the object keeps the change.
  m_colors[9] = m_colors[8];
  m_colors[0] = m_colors[1];
  const PathGradient brush = GradientBrushOf(*this);
  CGraphics& g = pDC->Graphics();
  g.FillPolygon(m_poly.data(), n, brush);
  ARGB pen = 0xFF000000u | (ARGB(GetRValue(m_crLine)) << 16) | (ARGB(GetGValue(m_crLine)) << 8) |
             ARGB(GetBValue(m_crLine));
  g.DrawPolygon(m_poly.data(), n, pen, 1.0f);
}

void CPathObject::ApplyGradientPreset(Gradient kind, FPoint press) {
  m_ptGradient = CPoint{Trunc(double(press.x) - m_x), Trunc(double(press.y) - m_y)};
  m_bLinear = kind == Gradient::Linear;
  if (m_nStops != 0) return;
  m_nStops = m_bLinear ? 8 : 9;
  for (int i = 0; i < 10; ++i) {
    m_positions[i] = m_bLinear ? kPreset[i].linear : kPreset[i].radial;
    m_colors[i] = kPreset[i].color;
  }
}

FPointArray ToolOutline(int tool, int a, int b) {
  auto f = [](double v) { return float(v); };
  switch (tool) {
    case TOOL_ELLIPSE: {
      float ea = f(0.9 * a), eb = f(0.9 * b);
      float fa = float(a), fb = float(b);
      return {{fa, 0.0f}, {fa, eb},  {ea, fb},  {0.0f, fb},  {-ea, fb},  {-fa, eb},
              {-fa, 0.0f}, {-fa, -eb}, {-ea, -fb}, {0.0f, -fb}, {ea, -fb}, {fa, -eb}};
    }
    case TOOL_RECT: {
      int a3 = a / 3, b3 = b / 3;
      return {{a, b},   {a3, b},   {-a3, b}, {-a, b},  {-a, b3},  {-a, -b3},
              {-a, -b}, {-a3, -b}, {a3, -b}, {a, -b},  {a, -b3},  {a, b3}};
    }
    case TOOL_OVAL:
      return {{a, 0}, {a, b}, {-a, b}, {-a, 0}, {-a, -b}, {a, -b}};
    default:
      return {};
  }
}
