#include "platform/qt/qtdc.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageWriter>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/fontface.h"

#include "platform/qt/qtglyphs.h"
#include "platform/qt/qtgraphics.h"
#include "platform/qt/qttext.h"
#include "platform/qt/rendercache.h"

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
QColor ArgbToQColor(ARGB c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, (c >> 24) & 0xFF); }

namespace {
constexpr std::int64_t kMaxFontPixels = 32767;

// The points' bounding box grown by margin on every side, or a null
// rectangle when it does not fit the int range.
QRect PointsBox(const CPoint* points, int count, int margin) {
  std::int64_t l = points[0].x, t = points[0].y, r = l, b = t;
  for (int i = 1; i < count; ++i) {
    l = std::min<std::int64_t>(l, points[i].x), r = std::max<std::int64_t>(r, points[i].x);
    t = std::min<std::int64_t>(t, points[i].y), b = std::max<std::int64_t>(b, points[i].y);
  }
  l -= margin, t -= margin, r += margin, b += margin;
  if (l < INT_MIN / 2 || t < INT_MIN / 2 || r > INT_MAX / 2 || b > INT_MAX / 2) return QRect();
  return QRect(QPoint(int(l), int(t)), QPoint(int(r), int(b)));
}

// The box of a line drawn from its outlines at px pixels, the baseline that
// far below its top: what TextExtent says and what OutlinesOut fills.
struct OutlineBox {
  std::int64_t width, baseline, height;
};
OutlineBox BoxOf(const GlyphLine& line, int px) {
  const double k = px / kGlyphEm;
  const std::int64_t baseline = GlyphBaseline(line, px);
  return {std::int64_t(std::ceil(line.advance * k)), baseline, baseline + std::int64_t(std::ceil(line.descent * k))};
}
}  // namespace

QFont ToQFont(const CFont& font) {
  // By its family alone: the foundry a name may carry can lack the upright
  // styles, which the movie and the page show.
  QString face = QString::fromStdString(FaceFamily(font.face));
  // Metric-compatible stand-ins for the Windows faces the editor asks for.
  if (face.compare("MS Sans Serif", Qt::CaseInsensitive) == 0 || face.compare("Arial", Qt::CaseInsensitive) == 0)
    face = "Liberation Sans";
  QFont f(face);
  if (face.isEmpty()) f = QFont("DejaVu Sans");
  f.setStyleStrategy(QFont::PreferAntialias);
  // Sizes beyond any the editor offers are drawn at the largest Qt lays out
  // safely (its text coordinates are 26.6 fixed point).
  const std::int64_t px = std::min<std::int64_t>(std::abs(std::int64_t(font.height)), kMaxFontPixels);
  if (px > 0) f.setPixelSize(int(px));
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
    if (m_opacity != 100) m_painter.setOpacity(std::clamp(double(m_opacity), 0.0, 100.0) / 100);
  }
  return m_painter;
}

void QtDC::Flush() {
  if (m_painter.isActive()) m_painter.end();
}

QPen QtDC::SelectedPen() const {
  if (m_pen.null) return QPen(Qt::NoPen);
  QPen pen(ToQColor(m_pen.color));
  pen.setWidth(std::max(1, m_pen.width));
  pen.setJoinStyle(Qt::MiterJoin);
  pen.setCapStyle(Qt::SquareCap);
  return pen;
}

QBrush QtDC::SelectedBrush() const { return m_brush.null ? QBrush(Qt::NoBrush) : QBrush(ToQColor(m_brush.color)); }

void QtDC::ApplyPenBrush() {
  if (!m_painter.isActive()) return;  // applied when painting starts
  m_painter.setPen(SelectedPen());
  m_painter.setBrush(SelectedBrush());
  m_linePen = false;
}

QPainter& QtDC::WithSelectedPen() {
  QPainter& p = P();
  if (m_linePen) {
    p.setPen(SelectedPen());
    m_linePen = false;
  }
  return p;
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
  // Texts in a row mostly share their font: the painter keeps it.
  if (m_fontSelected && font == m_font) return old;
  m_font = font;
  m_fontSelected = true;
  if (m_painter.isActive()) m_painter.setFont(ToQFont(font));
  return old;
}

COLORREF QtDC::SetTextColor(COLORREF c) { return std::exchange(m_textColor, c); }
int QtDC::SetBkMode(int mode) { return std::exchange(m_bkMode, mode); }
float QtDC::SetOpacity(float percent) {
  const float old = std::exchange(m_opacity, percent);
  if (m_painter.isActive()) m_painter.setOpacity(std::clamp(double(percent), 0.0, 100.0) / 100);
  return old;
}

void QtDC::Fill(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, COLORREF color) {
  QPainter& p = P();
  l = std::max<std::int64_t>(l, 0), t = std::max<std::int64_t>(t, 0);
  r = std::min<std::int64_t>(r, m_image->width()), b = std::min<std::int64_t>(b, m_image->height());
  if (l >= r || t >= b) return;
  const QImage::Format f = m_image->format();
  constexpr std::int64_t kSmall = 4096;  // pixels; larger fills go to Qt's vectorised fill
  if ((f != QImage::Format_RGB32 && f != QImage::Format_ARGB32_Premultiplied) || (r - l) * (b - t) > kSmall) {
    p.fillRect(QRect(int(l), int(t), int(r - l), int(b - t)), ToQColor(color));
    return;
  }
  // An opaque colour without anti-aliasing: the pixels simply take it, as
  // Qt's fill would set them, without the painter's per-call work.
  const std::uint32_t value = 0xFF000000u | (std::uint32_t(GetRValue(color)) << 16) |
                              (std::uint32_t(GetGValue(color)) << 8) | std::uint32_t(GetBValue(color));
  uchar* bits = m_image->bits();
  const qsizetype stride = m_image->bytesPerLine();
  for (std::int64_t y = t; y < b; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(bits + y * stride);
    std::fill(row + l, row + r, value);
  }
}

void QtDC::FillRect(const CRect& r, const CBrush& brush) {
  if (brush.null || r.right <= r.left || r.bottom <= r.top) return;
  Fill(r.left, r.top, r.right, r.bottom, brush.color);
}

void QtDC::Rectangle(int l, int t, int r, int b) {
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  const std::int64_t L = l, T = t, R = r, B = b;
  if (R - L < 1 || B - T < 1) return;
  if (!m_brush.null) Fill(L, T, R, B, m_brush.color);
  if (m_pen.null) return;
  const std::int64_t w = std::max(1, m_pen.width);
  // The frame lies inside the box, w pixels wide.
  Fill(L, T, R, T + std::min(w, B - T), m_pen.color);
  Fill(L, std::max(T, B - w), R, std::max(T, B - w) + std::min(w, B - T), m_pen.color);
  Fill(L, T, L + std::min(w, R - L), B, m_pen.color);
  Fill(std::max(L, R - w), T, std::max(L, R - w) + std::min(w, R - L), B, m_pen.color);
}

void QtDC::Ellipse(int l, int t, int r, int b) {
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  const std::int64_t w = std::int64_t(r) - l, h = std::int64_t(b) - t;
  if (w < 1 || h < 1) return;
  if (r < 0 || b < 0 || l >= m_image->width() || t >= m_image->height()) return;  // nothing of it shows
  QPainter& p = WithSelectedPen();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.drawEllipse(QRect(l, t, int(std::min<std::int64_t>(w - 1, INT_MAX)), int(std::min<std::int64_t>(h - 1, INT_MAX))));
}

void QtDC::MoveTo(int x, int y) { m_cur = CPoint{x, y}; }

void QtDC::LineTo(int x, int y) {
  CPoint from = m_cur;
  m_cur = CPoint{x, y};
  if (m_pen.null) return;
  const std::int64_t dx = std::int64_t(x) - from.x, dy = std::int64_t(y) - from.y;
  const std::int64_t n = std::max(std::abs(dx), std::abs(dy));
  if (n == 0) return;
  // The end point itself is not drawn.
  int ex = int(from.x + std::llround(double(dx) * double(n - 1) / double(n)));
  int ey = int(from.y + std::llround(double(dy) * double(n - 1) / double(n)));
  if (m_pen.width <= 1 && (ex == from.x || ey == from.y)) {
    // Upright and level one-pixel lines cover exactly the pixels from start
    // to end.
    Fill(std::min(from.x, ex), std::min(from.y, ey), std::int64_t(std::max(from.x, ex)) + 1,
         std::int64_t(std::max(from.y, ey)) + 1, m_pen.color);
  } else if (m_pen.width <= 1) {
    // A one-pixel line is drawn with the cosmetic pen, which stays on the
    // painter for the lines that follow.
    QPainter& p = P();
    if (!m_linePen) {
      p.setPen(QPen(ToQColor(m_pen.color), 0));
      m_linePen = true;
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawLine(from.x, from.y, ex, ey);
  } else {
    QPainter& p = WithSelectedPen();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawLine(from.x, from.y, ex, ey);
  }
}

void QtDC::Polygon(const CPoint* points, int count) {
  if (count <= 0) return;
  QPainter& p = WithSelectedPen();
  const QPen pen = SelectedPen();
  const QBrush brush = SelectedBrush();
  const RenderCache::Paint paint = [&](QPainter& q) {
    QPolygon poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i) poly << QPoint(points[i].x, points[i].y);
    q.save();
    q.setPen(pen);
    q.setBrush(brush);
    q.setRenderHint(QPainter::Antialiasing, false);
    q.drawPolygon(poly, Qt::OddEvenFill);
    q.restore();
  };
  // Kept as a layer: without anti-aliasing every pixel it paints is opaque.
  const QRect box = PointsBox(points, count, std::max(1, m_pen.width) + 2);
  if (box.isNull()) return paint(p);  // a huge outline: Qt clips it
  if (!box.intersects(m_image->rect())) return;
  ContentKey key(std::size_t(count) * sizeof(CPoint) + 128);
  key.Add('S').AddArray(points, std::size_t(count));
  key.Add(m_pen.width).Add(m_pen.color).Add(m_pen.null).Add(m_brush.color).Add(m_brush.null);
  p.setRenderHint(QPainter::Antialiasing, false);
  SharedRenderCache().DrawLayered(p, *m_image, box, std::move(key), paint);
}

std::shared_ptr<const GlyphLine> QtDC::GlyphsOf(const CFont& font, std::string_view text) {
  return QtGlyphLine(font, text);
}

void QtDC::OutlinesOut(int x, int y, std::string_view text, const GlyphLine& line) {
  QPainter& p = P();
  const int px = GlyphPixels(m_font.height);
  const double k = px / kGlyphEm;
  const auto [width, baseline, height] = BoxOf(line, px);
  const std::int64_t x0 = x, y0 = y;
  // Glyphs may reach beyond the line's box by a part of its height.
  const std::int64_t reach = height + 4;
  if (x0 + width + reach < 0 || y0 + height + reach < 0 || x0 - reach >= m_image->width() ||
      y0 - reach >= m_image->height())
    return;
  const QColor color = ToQColor(m_textColor);
  const bool opaque = m_bkMode == OPAQUE;
  const RenderCache::Paint paint = [&](QPainter& q) {
    if (opaque) q.fillRect(QRectF(x, y, double(width), double(height)), Qt::white);
    q.save();
    q.setRenderHint(QPainter::Antialiasing, true);
    q.setPen(Qt::NoPen);
    q.setBrush(color);
    const QTransform around = q.worldTransform();
    for (const PlacedGlyph& g : line.glyphs) {
      if (!g.outline || g.outline->ops.empty()) continue;
      q.setWorldTransform(QTransform(k, 0, 0, k, double(x0) + g.x * k, double(y0 + baseline) + g.y * k) * around);
      q.drawPath(QtGlyphPath(*g.outline));
    }
    q.restore();
  };
  constexpr std::int64_t kMemoLimit = 1 << 24;
  if (width + 2 * reach > kMemoLimit || height + 2 * reach > kMemoLimit) return paint(p);
  ContentKey key(text.size() + m_font.face.size() + 128);
  key.Add('O');
  AddFont(key, m_font);
  key.Add(opaque).Add(m_textColor).Add(x).Add(y).AddArray(text.data(), text.size());
  const QRect area{QPoint(int(x0 - reach), int(y0 - reach)), QPoint(int(x0 + width + reach), int(y0 + height + reach))};
  SharedRenderCache().DrawMemoized(p, *m_image, area, std::move(key), paint);
}

CSize QtDC::TextExtent(const CFont& font, std::string_view text) {
  if (font.outlines)
    if (const auto line = QtGlyphLine(font, text)) {
      const OutlineBox box = BoxOf(*line, GlyphPixels(font.height));
      return CSize{int(box.width), int(box.height)};
    }
  QPainter& p = P();
  const QFont old = p.font();
  p.setFont(ToQFont(font));
  const TextShape& shape = ShapeOfText(p, font, text);
  const CSize size{std::max(shape.advance, 0), shape.height};
  p.setFont(old);
  return size;
}

void QtDC::TextOut(int x, int y, std::string_view text) {
  if (m_font.outlines)
    if (const auto line = QtGlyphLine(m_font, text)) return OutlinesOut(x, y, text, *line);
  QPainter& p = P();
  p.setRenderHint(QPainter::TextAntialiasing, true);
  const bool opaque = m_bkMode == OPAQUE;
  const TextShape& shape = ShapeOfText(p, m_font, text);
  // Worked out in 64 bits: a text far outside the surface, or a line of a
  // huge font many lines down, draws nothing and must not overflow on the
  // way. Glyphs overhang their advance by well under a line's height.
  const std::int64_t h = shape.height, far = 4 * h + 64;
  const std::int64_t x0 = x, y0 = y, x1 = x0 + std::max(shape.advance, 0), y1 = y0 + h;
  if (x1 + far < 0 || y1 + far < 0 || x0 - far >= m_image->width() || y0 - far >= m_image->height()) return;
  // The pixels it is remembered by; ink beyond them draws it unremembered.
  const std::int64_t reach = h + 4;
  const std::int64_t left = x0 - reach, top = y0 - reach, right = x1 + reach, bottom = y1 + reach;
  const QColor color = ToQColor(m_textColor);
  const RenderCache::Paint paint = [&](QPainter& q) {
    if (opaque) q.fillRect(QRect(x, y, shape.advance, shape.height), Qt::white);
    QPen old = q.pen();
    q.setPen(color);
    q.drawText(QPoint(x, y + shape.ascent), shape.text);
    q.setPen(old);
  };
  constexpr std::int64_t kMemoLimit = 1 << 24;
  if (right - left > kMemoLimit || bottom - top > kMemoLimit) return paint(p);
  ContentKey key(text.size() + m_font.face.size() + 128);
  key.Add('T');
  AddFont(key, m_font);
  key.Add(opaque).Add(m_textColor).Add(x).Add(y).AddArray(text.data(), text.size());
  const QRect area{QPoint(int(left), int(top)), QPoint(int(right), int(bottom))};
  SharedRenderCache().DrawMemoized(p, *m_image, area, std::move(key), paint);
}

std::vector<std::uint8_t> QtDC::EncodePicture(PictureFormat format, int quality) {
  Flush();
  const QImage opaque = m_image->convertToFormat(QImage::Format_RGB32);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format == PictureFormat::Png ? "png" : "jpeg");
  if (format == PictureFormat::Png) {
    writer.setQuality(0);  // for a PNG, the least size: zlib's level 9
  } else {
    writer.setQuality(std::clamp(quality, 1, 100));
    writer.setOptimizedWrite(true);
  }
  if (!writer.write(opaque)) return {};
  const QByteArray& bytes = buffer.data();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void QtDC::BitBlt(int x, int y, int w, int h, CDC& src, int sx, int sy) {
  auto* qsrc = dynamic_cast<QtDC*>(&src);
  if (!qsrc || w <= 0 || h <= 0) return;
  if (CopyRows(x, y, w, h, *qsrc, sx, sy)) return;
  P().save();
  P().setCompositionMode(QPainter::CompositionMode_Source);
  P().drawImage(QPoint(x, y), qsrc->Image(), QRect(sx, sy, w, h));
  P().restore();
}

bool QtDC::CopyRows(int x, int y, int w, int h, QtDC& src, int sx, int sy) {
  QPainter& p = P();  // the image is its own once painting has begun
  const QImage& from = src.Image();
  QImage& to = *m_image;
  if (&src == this || from.format() != to.format() || from.depth() != 32 || p.hasClipping() ||
      !p.transform().isIdentity())
    return false;
  // Within both images, as Qt cuts a copy.
  std::int64_t X = x, Y = y, SX = sx, SY = sy, W = w, H = h;
  const auto cut = [](std::int64_t& at, std::int64_t& from, std::int64_t& size) {
    if (at < 0) from -= at, size += at, at = 0;
    if (from < 0) at -= from, size += from, from = 0;
  };
  cut(X, SX, W);
  cut(Y, SY, H);
  W = std::min({W, std::int64_t(to.width()) - X, std::int64_t(from.width()) - SX});
  H = std::min({H, std::int64_t(to.height()) - Y, std::int64_t(from.height()) - SY});
  if (W <= 0 || H <= 0) return true;
  uchar* dst = to.bits();
  const uchar* s = from.constBits();
  const qsizetype dstride = to.bytesPerLine(), sstride = from.bytesPerLine();
  for (std::int64_t j = 0; j < H; ++j)
    std::memcpy(dst + (Y + j) * dstride + X * 4, s + (SY + j) * sstride + SX * 4, std::size_t(W) * 4);
  return true;
}

namespace {
// A premultiplied pixel moved towards the tint (t of 256) and its coverage
// scaled (o of 256); it stays premultiplied, as no channel passes alpha.
inline std::uint32_t Faint(std::uint32_t s, std::uint32_t tint, std::uint32_t t, std::uint32_t o) {
  const std::uint32_t a = s >> 24;
  std::uint32_t out = ((a * o + 128) >> 8) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t c = (s >> shift) & 0xFF;
    const std::uint32_t tc = (((tint >> shift) & 0xFF) * a + 127) / 255;  // the tint at this coverage
    const std::uint32_t moved = (c * (256 - t) + tc * t + 128) >> 8;
    out |= ((moved * o + 128) >> 8) << shift;
  }
  return out;
}

std::uint32_t Percent256(int percent) { return std::uint32_t(std::clamp(percent, 0, 100) * 256 / 100); }
}  // namespace

void QtDC::BlendFaint(int x, int y, int w, int h, CDC& layer, int sx, int sy, const CFaint& faint) {
  auto* src = dynamic_cast<QtDC*>(&layer);
  const std::uint32_t o = Percent256(faint.opacityPercent), t = Percent256(faint.tintPercent);
  if (!src || src == this || w <= 0 || h <= 0 || o == 0) return;
  src->Flush();
  QImage from = src->Image();
  if (from.format() != QImage::Format_ARGB32_Premultiplied && from.format() != QImage::Format_RGB32)
    from = from.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // The block within both surfaces, worked out in 64 bits.
  std::int64_t x0 = x, y0 = y, sx0 = sx, sy0 = sy, x1 = std::int64_t(x) + w, y1 = std::int64_t(y) + h;
  const std::int64_t lx = std::max<std::int64_t>({0, -x0, -sx0}), ty = std::max<std::int64_t>({0, -y0, -sy0});
  x0 += lx, sx0 += lx, y0 += ty, sy0 += ty;
  x1 = std::min<std::int64_t>({x1, m_image->width(), x0 + from.width() - sx0});
  y1 = std::min<std::int64_t>({y1, m_image->height(), y0 + from.height() - sy0});
  if (x0 >= x1 || y0 >= y1) return;
  const QRect block(int(x0), int(y0), int(x1 - x0), int(y1 - y0));
  const std::uint32_t tint =
      (std::uint32_t(GetRValue(faint.tint)) << 16) | (std::uint32_t(GetGValue(faint.tint)) << 8) | GetBValue(faint.tint);
  // The faint block laid over source over: what it makes is kept as a layer
  // while the layer's pixels (its image's cache key) stay the same.
  const RenderCache::Paint paint = [&](QPainter& q) {
    QImage faintBlock(block.size(), QImage::Format_ARGB32_Premultiplied);
    for (int j = 0; j < block.height(); ++j) {
      const auto* s = reinterpret_cast<const std::uint32_t*>(from.constScanLine(int(sy0) + j)) + sx0;
      auto* d = reinterpret_cast<std::uint32_t*>(faintBlock.scanLine(j));
      for (int i = 0; i < block.width(); ++i) d[i] = s[i] ? Faint(s[i], tint, t, o) : 0;
    }
    q.save();
    q.setCompositionMode(QPainter::CompositionMode_SourceOver);
    q.drawImage(block.topLeft(), faintBlock);
    q.restore();
  };
  ContentKey key(96);
  key.Add('B').Add(from.cacheKey()).Add(sx0).Add(sy0).Add(block.left()).Add(block.top());
  key.Add(block.width()).Add(block.height()).Add(tint).Add(t).Add(o);
  // A pixel of room around the block: nothing is painted there.
  SharedRenderCache().DrawLayered(P(), *m_image, block.adjusted(-1, -1, 1, 1), std::move(key), paint);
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
