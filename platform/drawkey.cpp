#include "platform/drawkey.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <utility>

void AddGradient(ContentKey& key, const PathGradient& g) {
  key.Add(g.boundary).Add(g.x).Add(g.y).Add(g.width).Add(g.height).Add(g.count);
  key.AddArray(g.colors, PathGradient::kMaxStops).AddArray(g.positions, PathGradient::kMaxStops);
  key.Add(g.focusX).Add(g.focusY);
  const Affine& t = g.transform;
  key.Add(t.m11).Add(t.m12).Add(t.m21).Add(t.m22).Add(t.dx).Add(t.dy);
}

void CDrawKeyDC::Selections::ApplyTo(CDC& dc) const {
  if (pen) dc.SelectObject(*pen);
  if (brush) dc.SelectObject(*brush);
  if (font) dc.SelectObject(*font);
  if (textColor) dc.SetTextColor(*textColor);
  if (bkMode) dc.SetBkMode(*bkMode);
  if (position) dc.MoveTo(position->x, position->y);
}

CPen CDrawKeyDC::SelectObject(const CPen& pen) {
  Op('p').Add(pen.width).Add(pen.color).Add(pen.null);
  const CPen old = m_selected.pen.value_or(CPen{});
  m_selected.pen = pen;
  return old;
}

CBrush CDrawKeyDC::SelectObject(const CBrush& brush) {
  Op('b').Add(brush.color).Add(brush.null);
  const CBrush old = m_selected.brush.value_or(CBrush{});
  m_selected.brush = brush;
  return old;
}

CFont CDrawKeyDC::SelectObject(const CFont& font) {
  Op('f').Add(font.height).Add(font.weight).Add(font.italic).AddArray(font.face.data(), font.face.size());
  CFont old = m_selected.font.value_or(CFont{});
  m_selected.font = font;
  return old;
}

COLORREF CDrawKeyDC::SetTextColor(COLORREF c) {
  Op('c').Add(c);
  const COLORREF old = m_selected.textColor.value_or(0);
  m_selected.textColor = c;
  return old;
}

int CDrawKeyDC::SetBkMode(int mode) {
  Op('m').Add(mode);
  const int old = m_selected.bkMode.value_or(OPAQUE);
  m_selected.bkMode = mode;
  return old;
}

float CDrawKeyDC::SetOpacity(float percent) {
  Op('o').Add(percent);
  return std::exchange(m_opacity, percent);
}

void CDrawKeyDC::FillRect(const CRect& r, const CBrush& brush) {
  Op('F').Add(r.left).Add(r.top).Add(r.right).Add(r.bottom).Add(brush.color).Add(brush.null);
}

void CDrawKeyDC::Rectangle(int l, int t, int r, int b) { Op('R').Add(l).Add(t).Add(r).Add(b); }
void CDrawKeyDC::Ellipse(int l, int t, int r, int b) { Op('E').Add(l).Add(t).Add(r).Add(b); }
void CDrawKeyDC::MoveTo(int x, int y) {
  Op('M').Add(x).Add(y);
  m_selected.position = CPoint{x, y};
}
void CDrawKeyDC::LineTo(int x, int y) {
  Op('L').Add(x).Add(y);
  m_selected.position = CPoint{x, y};
}
void CDrawKeyDC::Polygon(const CPoint* points, int count) { Op('P').AddArray(points, std::size_t(std::max(count, 0))); }

void CDrawKeyDC::TextOut(int x, int y, std::string_view text) {
  Op('T').Add(x).Add(y).AddArray(text.data(), text.size());
}

void CDrawKeyDC::Unrepeatable() {
  static std::atomic<std::uint64_t> calls{0};
  Op('!').Add(std::uint64_t(++calls));
}

void CDrawKeyDC::BitBlt(int, int, int, int, CDC&, int, int) { Unrepeatable(); }
void CDrawKeyDC::NameLayer(const CDC& layer, int w, int h, const ContentKey& drawn,
                           const std::vector<std::shared_ptr<const Picture>>& pictures) {
  std::erase_if(m_layers, [&](const NamedLayer& named) { return named.layer == &layer; });
  m_layers.push_back(NamedLayer{&layer, w, h, drawn.Bytes()});
  m_pictures.insert(m_pictures.end(), pictures.begin(), pictures.end());
}

void CDrawKeyDC::BlendFaint(int x, int y, int w, int h, CDC& layer, int sx, int sy, const CFaint& faint) {
  const auto named = std::find_if(m_layers.begin(), m_layers.end(), [&](const NamedLayer& n) { return n.layer == &layer; });
  if (named == m_layers.end()) return Unrepeatable();
  Op('B').Add(x).Add(y).Add(w).Add(h).Add(sx).Add(sy);
  m_key.Add(faint.tint).Add(faint.tintPercent).Add(faint.opacityPercent);
  m_key.Add(named->w).Add(named->h).AddArray(named->drawn.data(), named->drawn.size());
}

void CDrawKeyDC::FillPolygon(const CPoint* points, int count, const PathGradient& brush) {
  Op('G').AddArray(points, std::size_t(std::max(count, 0)));
  AddGradient(m_key, brush);
}

void CDrawKeyDC::DrawPolygon(const CPoint* points, int count, ARGB color, float width) {
  Op('O').AddArray(points, std::size_t(std::max(count, 0))).Add(color).Add(width);
}

std::shared_ptr<const Picture> CDrawKeyDC::LoadPicture(const std::string& path) {
  auto picture = m_like.Graphics().LoadPicture(path);
  Op('l').AddArray(path.data(), path.size()).Add(reinterpret_cast<std::uintptr_t>(picture.get()));
  if (picture) m_pictures.push_back(picture);
  return picture;
}

void CDrawKeyDC::FillRectangleTexture(const CRect& rect, const Picture& picture, const Affine& t) {
  // A picture this context did not hand out is not held: its address could
  // name another one later.
  const bool held = std::any_of(m_pictures.begin(), m_pictures.end(), [&](const auto& p) { return p.get() == &picture; });
  if (!held) Unrepeatable();
  Op('X').Add(rect.left).Add(rect.top).Add(rect.right).Add(rect.bottom);
  Op('x').Add(reinterpret_cast<std::uintptr_t>(&picture));
  m_key.Add(t.m11).Add(t.m12).Add(t.m21).Add(t.m22).Add(t.dx).Add(t.dy);
}
