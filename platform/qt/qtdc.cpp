#include "platform/qt/qtdc.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/qt/qtgraphics.h"

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
QColor ArgbToQColor(ARGB c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, (c >> 24) & 0xFF); }

QFont ToQFont(const CFont& font) {
  QString face = QString::fromUtf8(font.face.c_str());
  // Metric-compatible stand-ins for the Windows faces the editor asks for.
  if (face.compare("MS Sans Serif", Qt::CaseInsensitive) == 0 || face.compare("Arial", Qt::CaseInsensitive) == 0)
    face = "Liberation Sans";
  QFont f(face);
  if (face.isEmpty()) f = QFont("DejaVu Sans");
  f.setStyleStrategy(QFont::PreferAntialias);
  int px = std::abs(font.height);
  if (px > 0) f.setPixelSize(px);
  f.setWeight(font.weight >= 700 ? QFont::Bold : QFont::Normal);
  f.setItalic(font.italic);
  return f;
}

PictureCache& SharedPictureCache() {
  static PictureCache cache(DecodePictureFile);
  return cache;
}

QtDC::QtDC(QImage* image) : m_image(image), m_graphics(std::make_unique<QtGraphics>(m_painter)) {}

QtDC::QtDC(int w, int h)
    : m_owned(std::make_shared<QImage>(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32)),
      m_image(m_owned.get()),
      m_graphics(std::make_unique<QtGraphics>(m_painter)) {
  m_owned->fill(Qt::black);
}

QtDC::QtDC(std::shared_ptr<QImage> surface)
    : m_owned(std::move(surface)), m_image(m_owned.get()), m_graphics(std::make_unique<QtGraphics>(m_painter)) {}

QtDC::~QtDC() { Flush(); }

// Painting starts at the first drawing call, not at construction: a painter
// on an image whose pixels are shared with another makes it copy them, which
// a context that only takes a whole-surface copy (BitBlt) never needs.
QPainter& QtDC::P() {
  if (!m_painter.isActive()) {
    m_painter.begin(m_image);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    ApplyPenBrush();
    if (m_fontSelected) m_painter.setFont(ToQFont(m_font));
  }
  return m_painter;
}

void QtDC::Flush() {
  if (m_painter.isActive()) m_painter.end();
}

void QtDC::ApplyPenBrush() {
  if (!m_painter.isActive()) return;  // applied when painting starts
  if (m_pen.null)
    m_painter.setPen(Qt::NoPen);
  else {
    QPen pen(ToQColor(m_pen.color));
    pen.setWidth(std::max(1, m_pen.width));
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::SquareCap);
    m_painter.setPen(pen);
  }
  if (m_brush.null)
    m_painter.setBrush(Qt::NoBrush);
  else
    m_painter.setBrush(ToQColor(m_brush.color));
}

CPen QtDC::SelectObject(const CPen& pen) {
  CPen old = m_pen;
  m_pen = pen;
  ApplyPenBrush();
  return old;
}

CBrush QtDC::SelectObject(const CBrush& brush) {
  CBrush old = m_brush;
  m_brush = brush;
  ApplyPenBrush();
  return old;
}

CFont QtDC::SelectObject(const CFont& font) {
  CFont old = m_font;
  m_font = font;
  m_fontSelected = true;
  if (m_painter.isActive()) m_painter.setFont(ToQFont(font));
  return old;
}

COLORREF QtDC::SetTextColor(COLORREF c) { return std::exchange(m_textColor, c); }
int QtDC::SetBkMode(int mode) { return std::exchange(m_bkMode, mode); }

void QtDC::FillRect(const CRect& r, const CBrush& brush) {
  if (brush.null || r.right <= r.left || r.bottom <= r.top) return;
  P().fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), ToQColor(brush.color));
}

void QtDC::Rectangle(int l, int t, int r, int b) {
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  if (r - l < 1 || b - t < 1) return;
  P().setRenderHint(QPainter::Antialiasing, false);
  if (!m_brush.null) P().fillRect(QRect(l, t, r - l, b - t), ToQColor(m_brush.color));
  if (m_pen.null) return;
  const QColor pc = ToQColor(m_pen.color);
  const int w = std::max(1, m_pen.width);
  // The frame lies inside the box, w pixels wide.
  P().fillRect(QRect(l, t, r - l, std::min(w, b - t)), pc);
  P().fillRect(QRect(l, std::max(t, b - w), r - l, std::min(w, b - t)), pc);
  P().fillRect(QRect(l, t, std::min(w, r - l), b - t), pc);
  P().fillRect(QRect(std::max(l, r - w), t, std::min(w, r - l), b - t), pc);
}

void QtDC::Ellipse(int l, int t, int r, int b) {
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  if (r - l < 1 || b - t < 1) return;
  P().setRenderHint(QPainter::Antialiasing, false);
  P().drawEllipse(QRect(l, t, r - l - 1, b - t - 1));
}

void QtDC::MoveTo(int x, int y) { m_cur = CPoint{x, y}; }

void QtDC::LineTo(int x, int y) {
  CPoint from = m_cur;
  m_cur = CPoint{x, y};
  if (m_pen.null) return;
  int dx = x - from.x, dy = y - from.y;
  int n = std::max(std::abs(dx), std::abs(dy));
  if (n == 0) return;
  // The end point itself is not drawn.
  int ex = from.x + int(std::lround(double(dx) * (n - 1) / n));
  int ey = from.y + int(std::lround(double(dy) * (n - 1) / n));
  P().setRenderHint(QPainter::Antialiasing, false);
  if (m_pen.width <= 1) {
    QPen pen(ToQColor(m_pen.color), 0);
    QPen old = P().pen();
    P().setPen(pen);
    P().drawLine(from.x, from.y, ex, ey);
    P().setPen(old);
  } else {
    P().drawLine(from.x, from.y, ex, ey);
  }
}

void QtDC::Polygon(const CPoint* points, int count) {
  if (count <= 0) return;
  QPolygon poly;
  poly.reserve(count);
  for (int i = 0; i < count; ++i) poly << QPoint(points[i].x, points[i].y);
  P().setRenderHint(QPainter::Antialiasing, false);
  P().drawPolygon(poly, Qt::OddEvenFill);
}

void QtDC::TextOut(int x, int y, std::string_view text) {
  QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
  QFontMetrics fm(P().font());
  if (m_bkMode == OPAQUE)
    P().fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), Qt::white);
  QPen old = P().pen();
  P().setPen(ToQColor(m_textColor));
  P().setRenderHint(QPainter::TextAntialiasing, true);
  P().drawText(QPoint(x, y + fm.ascent()), s);
  P().setPen(old);
}

void QtDC::BitBlt(int x, int y, int w, int h, CDC& src, int sx, int sy) {
  auto* qsrc = dynamic_cast<QtDC*>(&src);
  if (!qsrc || w <= 0 || h <= 0) return;
  P().save();
  P().setCompositionMode(QPainter::CompositionMode_Source);
  P().drawImage(QPoint(x, y), qsrc->Image(), QRect(sx, sy, w, h));
  P().restore();
}

bool QtDC::ShareWholeSurface(int x, int y, int w, int h, CDC& src, int sx, int sy) {
  auto* qsrc = dynamic_cast<QtDC*>(&src);
  if (!qsrc) return false;
  QImage& from = qsrc->Image();
  if (x != 0 || y != 0 || sx != 0 || sy != 0 || QSize(w, h) != m_image->size() || from.size() != m_image->size() ||
      from.format() != m_image->format())
    return false;
  qsrc->Flush();
  Flush();
  *m_image = from;
  return true;
}

int QtDC::GetDeviceCaps(int index) const { return index == LOGPIXELSY ? 96 : 0; }

CGraphics& QtDC::Graphics() {
  P();
  return *m_graphics;
}
