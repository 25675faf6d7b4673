#include "platform/qt/qtgraphics.h"

#include <QBuffer>
#include <cstring>
#include <QImageReader>
#include <QPolygon>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/drawkey.h"
#include "platform/qt/qtdc.h"
#include "platform/qt/rendercache.h"
#include "base/readfile.h"

namespace {
QPolygon ToPolygon(const CPoint* points, int count) {
  QPolygon poly;
  poly.reserve(count);
  for (int i = 0; i < count; ++i) poly << QPoint(points[i].x, points[i].y);
  return poly;
}

// std::lround for the non-negative channel values of a blend, without the
// library call.
inline double RoundHalfUp(double v) {
  double f = std::floor(v);
  return v - f >= 0.5 ? f + 1 : f;
}

// PathGradient::ColorAt with its per-brush constants worked out once. It does
// the same arithmetic in the same order, so every pixel gets exactly the
// colour ColorAt gives at its centre; segments whose two stops have the same
// colour skip the blend, which gives that colour anyway.
class GradientSampler {
 public:
  explicit GradientSampler(const PathGradient& g) : m_g(g) {
    m_hw = g.width / 2, m_hh = g.height / 2;
    m_valid = m_hw > 0 && m_hh > 0 && g.transform.Invert(m_inv);
    m_cx = g.x + m_hw, m_cy = g.y + m_hh;
    m_focus = std::max(g.focusX, g.focusY);
    m_ellipse = g.boundary == PathGradient::Boundary::Ellipse;
    for (int i = 0; i < PathGradient::kMaxStops; ++i) m_pos[i] = g.positions[i];
  }
  bool Valid() const { return m_valid; }

  QRgb At(double wx, double wy) const {
    double gx, gy;
    m_inv.Map(wx, wy, gx, gy);
    double dx = (gx - m_cx) / m_hw, dy = (gy - m_cy) / m_hh;
    double r = m_ellipse ? std::sqrt(dx * dx + dy * dy) : std::max(std::fabs(dx), std::fabs(dy));
    if (!(r <= 1.0)) return 0;
    double pos = 1.0 - r;
    if (m_focus > 0 && m_focus < 1) pos = pos / (1.0 - m_focus);
    return Blend(std::clamp(pos, 0.0, 1.0));
  }

 private:
  QRgb Blend(double pos) const {
    const int count = m_g.count;
    if (count <= 0) return 0;
    if (count == 1 || pos <= m_pos[0]) return m_g.colors[0];
    for (int i = 0; i + 1 < count; ++i) {
      double p0 = m_pos[i], p1 = m_pos[i + 1];
      if (pos > p1) continue;
      if (pos < p0) return m_g.colors[i];
      ARGB a = m_g.colors[i], b = m_g.colors[i + 1];
      if (a == b) return a;
      double t = p1 > p0 ? (pos - p0) / (p1 - p0) : 1.0;
      ARGB out = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= ARGB(RoundHalfUp(ca + (cb - ca) * t)) << shift;
      }
      return out;
    }
    return m_g.colors[count - 1];
  }

  const PathGradient& m_g;
  Affine m_inv;
  bool m_valid = false, m_ellipse = true;
  double m_hw = 0, m_hh = 0, m_cx = 0, m_cy = 0, m_focus = 0;
  double m_pos[PathGradient::kMaxStops] = {};
};

// For each pixel row of box, the columns the polygon can touch: the x extent
// of its edges within the row, one pixel wider on each side. Rows it does not
// reach get an empty span. Edges far outside the box are clamped to just
// beyond it before they become integers.
std::vector<std::pair<int, int>> RowSpans(const QPolygon& poly, const QRect& box) {
  std::vector<std::pair<int, int>> spans(std::size_t(box.height()), {INT_MAX, INT_MIN});
  const double lo = box.left() - 2.0, hi = box.right() + 2.0;
  const int n = int(poly.size());
  for (int i = 0; i < n; ++i) {
    const QPoint a = poly[i], b = poly[(i + 1) % n];
    const double ax = a.x(), ay = a.y(), bx = b.x(), by = b.y();
    const double y0 = std::min(ay, by), y1 = std::max(ay, by);
    const int j0 = int(std::max(std::floor(y0) - 1, double(box.top())));
    const int j1 = int(std::min(std::floor(y1), double(box.bottom())));
    for (int j = j0; j <= j1; ++j) {
      const double t0 = std::max(y0, double(j)), t1 = std::min(y1, double(j + 1));
      if (t0 > t1) continue;
      double xa = ax, xb = bx;
      if (ay != by) {
        xa = ax + (bx - ax) * (t0 - ay) / (by - ay);
        xb = ax + (bx - ax) * (t1 - ay) / (by - ay);
      }
      auto& s = spans[std::size_t(j - box.top())];
      s.first = std::min(s.first, int(std::clamp(std::floor(std::min(xa, xb)), lo, hi)) - 1);
      s.second = std::max(s.second, int(std::clamp(std::ceil(std::max(xa, xb)), lo, hi)) + 1);
    }
  }
  return spans;
}

// The polygon's bounding box grown by margin pixels on each side, within the
// device; worked out in 64 bits, as points may lie anywhere in the int range.
QRect FillBox(const CPoint* points, int count, const QPaintDevice* device, int margin = 1) {
  std::int64_t l = points[0].x, t = points[0].y, r = l, b = t;
  for (int i = 1; i < count; ++i) {
    l = std::min<std::int64_t>(l, points[i].x), r = std::max<std::int64_t>(r, points[i].x);
    t = std::min<std::int64_t>(t, points[i].y), b = std::max<std::int64_t>(b, points[i].y);
  }
  const std::int64_t w = device ? device->width() : 0, h = device ? device->height() : 0;
  l = std::max<std::int64_t>(l - margin, 0), t = std::max<std::int64_t>(t - margin, 0);
  r = std::min<std::int64_t>(r + margin, w - 1), b = std::min<std::int64_t>(b + margin, h - 1);
  if (l > r || t > b) return QRect();
  return QRect(QPoint(int(l), int(t)), QPoint(int(r), int(b)));
}

// The brush's colours pixel by pixel over box (each pixel takes the colour
// at its centre), transparent outside the boundary. Only the columns the
// polygon reaches in each row are worked out; null when the brush paints
// nothing.
QImage GradientTexture(const QPolygon& poly, const QRect& box, const PathGradient& brush) {
  GradientSampler sampler(brush);
  if (!sampler.Valid()) return QImage();
  const auto spans = RowSpans(poly, box);
  QImage tex(box.size(), QImage::Format_ARGB32);
  for (int j = 0; j < box.height(); ++j) {
    auto* row = reinterpret_cast<QRgb*>(tex.scanLine(j));
    const auto [first, last] = spans[std::size_t(j)];
    const bool reached = first <= last;
    const int lo = reached ? std::max(first, box.left()) - box.left() : box.width();
    const int hi = reached ? std::min(last, box.right()) - box.left() : -1;
    const double wy = box.top() + j + 0.5;
    for (int i = 0; i < box.width(); ++i)
      row[i] = i >= lo && i <= hi ? sampler.At(box.left() + i + 0.5, wy) : QRgb(0);
  }
  return tex;
}

// The box of the window that a picture drawn under t can reach: its
// transformed rectangle, a pixel wider for the smoothing, within clip.
QRect PictureBox(const QTransform& t, const QSize& size, const QRect& clip) {
  const QRectF mapped = t.mapRect(QRectF(QPointF(0, 0), QSizeF(size)));
  if (!(std::isfinite(mapped.left()) && std::isfinite(mapped.top()) && std::isfinite(mapped.right()) &&
        std::isfinite(mapped.bottom())))
    return QRect();
  const double l = std::max(std::floor(mapped.left()) - 2, double(clip.left()));
  const double tp = std::max(std::floor(mapped.top()) - 2, double(clip.top()));
  const double r = std::min(std::ceil(mapped.right()) + 2, double(clip.right()));
  const double b = std::min(std::ceil(mapped.bottom()) + 2, double(clip.bottom()));
  if (l > r || tp > b) return QRect();
  return QRect(QPoint(int(l), int(tp)), QPoint(int(r), int(b)));
}

QImage* ImageOf(QPainter& painter) {
  QPaintDevice* device = painter.device();
  return device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
}
}  // namespace

void QtGraphics::FillPolygon(const CPoint* points, int count, const PathGradient& brush) {
  if (count < 3) return;
  const QRect box = FillBox(points, count, m_painter.device());
  if (box.isEmpty()) return;
  // Qt has no path-gradient brush: paint the brush's colours into a picture
  // of the polygon's box (transparent outside the boundary), then fill the
  // polygon with that picture. The filled polygon is kept as a layer.
  const Paint paint = [&](QPainter& p) {
    const QPolygon poly = ToPolygon(points, count);
    const QImage tex = GradientTexture(poly, box, brush);
    if (tex.isNull()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    QBrush b(tex);
    b.setTransform(QTransform::fromTranslate(box.left(), box.top()));
    p.setBrush(b);
    p.drawPolygon(poly, Qt::OddEvenFill);
    p.restore();
  };
  QImage* image = ImageOf(m_painter);
  if (!image) return paint(m_painter);
  ContentKey key(std::size_t(count) * sizeof(CPoint) + 256);
  key.Add('F').AddArray(points, std::size_t(count));
  AddGradient(key, brush);
  SharedRenderCache().DrawLayered(m_painter, *image, box, std::move(key), paint);
}

void QtGraphics::DrawPolygon(const CPoint* points, int count, ARGB color, float width) {
  if (count < 2) return;
  const Paint paint = [&](QPainter& p) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(ArgbToQColor(color), width));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(ToPolygon(points, count));
    p.restore();
  };
  QImage* image = ImageOf(m_painter);
  if (!image) return paint(m_painter);
  // The outline's pixels can blend twice where its segments meet, so it is
  // remembered with the pixels it was drawn on rather than kept as a layer.
  const int reach = int(std::ceil(std::clamp(width, 0.0f, 16.0f))) + 2;
  const QRect box = FillBox(points, count, image, reach);
  if (box.isEmpty()) return;  // nothing of it on the image
  ContentKey key(std::size_t(count) * sizeof(CPoint) + 128);
  key.Add('O').AddArray(points, std::size_t(count)).Add(color).Add(width);
  SharedRenderCache().DrawMemoized(m_painter, *image, box, std::move(key), paint);
}

std::shared_ptr<const Picture> QtGraphics::LoadPicture(const std::string& path) {
  // A file that changed on disk shows at the first drawing at least this
  // long after the last look at it: a drag or playback does not ask for the
  // file's status at every step, and coming back to the editor after saving
  // the picture elsewhere shows the new one.
  return SharedPictureCache().GetRecent(path, kPictureRecheck);
}

void QtGraphics::FillRectangleTexture(const CRect& rect, const Picture& picture, const Affine& t) {
  const auto* qp = dynamic_cast<const QtPicture*>(&picture);
  if (!qp) return;
  const QImage& pixels = qp->Image();
  // A picture kept at a reduced resolution is drawn scaled up to its size.
  QTransform transform(t.m11, t.m12, t.m21, t.m22, t.dx, t.dy);
  if (pixels.width() != qp->Width() || pixels.height() != qp->Height())
    transform = QTransform::fromScale(double(qp->Width()) / pixels.width(), double(qp->Height()) / pixels.height()) *
                transform;
  const QRect clip(rect.left, rect.top, rect.Width(), rect.Height());
  const Paint paint = [&](QPainter& p) {
    p.save();
    p.setClipRect(clip, Qt::IntersectClip);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setTransform(transform);
    p.drawImage(QPoint(0, 0), pixels);
    p.restore();
  };
  QImage* image = ImageOf(m_painter);
  if (!image) return paint(m_painter);
  // Turned and scaled pictures are kept as drawn.
  ContentKey key(256);
  key.Add('P').Add(pixels.cacheKey()).Add(clip.left()).Add(clip.top()).Add(clip.width()).Add(clip.height());
  key.Add(transform.m11()).Add(transform.m12()).Add(transform.m21()).Add(transform.m22());
  key.Add(transform.dx()).Add(transform.dy());
  SharedRenderCache().DrawLayered(m_painter, *image, PictureBox(transform, pixels.size(), clip), std::move(key),
                                  paint);
}

namespace {
// The file's bytes, or nothing when it is not a regular file of at most
// kMaxPictureFileBytes, through the reader every file of the program goes
// through (a FIFO cannot hang it, a device cannot fill memory).
std::optional<QByteArray> ReadPictureFile(const std::string& path) {
  auto bytes = ReadRegularFile(path, kMaxPictureFileBytes);
  if (!bytes) return std::nullopt;
  return QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()));
}
}  // namespace

std::shared_ptr<const Picture> DecodePictureFile(const std::string& path) {
  auto bytes = ReadPictureFile(path);
  if (!bytes) return nullptr;
  QBuffer buffer(&*bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(false);
  const QSize size = reader.size();
  const long long pixels = size.isValid() ? (long long)size.width() * size.height() : 0;
  if (pixels > kMaxPicturePixels) {
    // Too many pixels to keep: decode at a half, a quarter or an eighth of
    // the size, which the JPEG reader makes without decoding the whole, and
    // at the largest size within the limit beyond that.
    QSize reduced = size;
    for (int d = 2; d <= 8 && (long long)reduced.width() * reduced.height() > kMaxPicturePixels; d *= 2)
      reduced = QSize((size.width() + d - 1) / d, (size.height() + d - 1) / d);
    if ((long long)reduced.width() * reduced.height() > kMaxPicturePixels) {
      const double f = std::sqrt(double(kMaxPicturePixels) / double(pixels));
      reduced = QSize(std::max(1, int(size.width() * f)), std::max(1, int(size.height() * f)));
    }
    reader.setScaledSize(reduced);
  }
  QImage img = reader.read();
  if (img.isNull()) return nullptr;
  img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (pixels > kMaxPicturePixels) return std::make_shared<QtPicture>(std::move(img), size.width(), size.height());
  return std::make_shared<QtPicture>(std::move(img));
}

namespace {
class QtPngDecoder : public IPictureDecoder {
 public:
  Result<PicturePixels> DecodePng(const std::vector<std::uint8_t>& bytes, int maxSide) const override {
    if (SniffPicture(bytes) != PictureKind::Png) return Status::fail("it is not a PNG picture");
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    // The header's size, before any pixel is decoded: a small file may
    // announce a picture too large for memory.
    const QSize size = reader.size();
    if (!size.isValid())
      return Status::fail("its PNG data cannot be decoded (" + reader.errorString().toStdString() + ")");
    if (size.width() > maxSide || size.height() > maxSide)
      return Status::fail("it is larger than " + std::to_string(maxSide) + " x " + std::to_string(maxSide) +
                          " pixels");
    QImage img = reader.read();
    if (img.isNull()) return Status::fail("its PNG data cannot be decoded (" + reader.errorString().toStdString() + ")");
    img = img.convertToFormat(QImage::Format_ARGB32);
    PicturePixels p;
    p.width = img.width();
    p.height = img.height();
    p.argb.resize(std::size_t(p.width) * std::size_t(p.height));
    for (int y = 0; y < p.height; ++y)
      std::memcpy(p.argb.data() + std::size_t(y) * std::size_t(p.width), img.constScanLine(y),
                  std::size_t(p.width) * 4);
    return p;
  }
};
}  // namespace

const IPictureDecoder& QtPictureDecoder() {
  static const QtPngDecoder decoder;
  return decoder;
}
