#include "platform/qt/qtgraphics.h"

#include <QImageReader>
#include <QPolygon>
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/qt/qtdc.h"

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
// reach get an empty span.
std::vector<std::pair<int, int>> RowSpans(const QPolygon& poly, const QRect& box) {
  std::vector<std::pair<int, int>> spans(std::size_t(box.height()), {INT_MAX, INT_MIN});
  const int n = int(poly.size());
  for (int i = 0; i < n; ++i) {
    const QPoint a = poly[i], b = poly[(i + 1) % n];
    const double ax = a.x(), ay = a.y(), bx = b.x(), by = b.y();
    const double y0 = std::min(ay, by), y1 = std::max(ay, by);
    const int j0 = std::max(int(std::floor(y0)) - 1, box.top());
    const int j1 = std::min(int(std::floor(y1)), box.bottom());
    for (int j = j0; j <= j1; ++j) {
      const double t0 = std::max(y0, double(j)), t1 = std::min(y1, double(j + 1));
      if (t0 > t1) continue;
      double xa = ax, xb = bx;
      if (ay != by) {
        xa = ax + (bx - ax) * (t0 - ay) / (by - ay);
        xb = ax + (bx - ax) * (t1 - ay) / (by - ay);
      }
      auto& s = spans[std::size_t(j - box.top())];
      s.first = std::min(s.first, int(std::floor(std::min(xa, xb))) - 1);
      s.second = std::max(s.second, int(std::ceil(std::max(xa, xb))) + 1);
    }
  }
  return spans;
}
}  // namespace

void QtGraphics::FillPolygon(const CPoint* points, int count, const PathGradient& brush) {
  if (count < 3) return;
  QPolygon poly = ToPolygon(points, count);
  // Qt has no path-gradient brush: paint the brush's colours pixel by pixel
  // (each pixel takes the colour at its centre), transparent outside the
  // boundary, then fill the polygon with that picture. Only the columns the
  // polygon reaches in each row are worked out.
  QRect box = poly.boundingRect().adjusted(-1, -1, 1, 1);
  if (auto* dev = m_painter.device()) box &= QRect(0, 0, dev->width(), dev->height());
  if (box.isEmpty()) return;
  GradientSampler sampler(brush);
  if (!sampler.Valid()) return;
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
  m_painter.save();
  m_painter.setRenderHint(QPainter::Antialiasing, true);
  m_painter.setPen(Qt::NoPen);
  QBrush b(tex);
  b.setTransform(QTransform::fromTranslate(box.left(), box.top()));
  m_painter.setBrush(b);
  m_painter.drawPolygon(poly, Qt::OddEvenFill);
  m_painter.restore();
}

void QtGraphics::DrawPolygon(const CPoint* points, int count, ARGB color, float width) {
  if (count < 2) return;
  m_painter.save();
  m_painter.setRenderHint(QPainter::Antialiasing, true);
  m_painter.setPen(QPen(ArgbToQColor(color), width));
  m_painter.setBrush(Qt::NoBrush);
  m_painter.drawPolygon(ToPolygon(points, count));
  m_painter.restore();
}

std::shared_ptr<const Picture> QtGraphics::LoadPicture(const std::string& path) {
  return SharedPictureCache().Get(path);
}

void QtGraphics::FillRectangleTexture(const CRect& rect, const Picture& picture, const Affine& t) {
  const auto* qp = dynamic_cast<const QtPicture*>(&picture);
  if (!qp) return;
  m_painter.save();
  m_painter.setClipRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
  m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  m_painter.setTransform(QTransform(t.m11, t.m12, t.m21, t.m22, t.dx, t.dy));
  m_painter.drawImage(QPoint(0, 0), qp->Image());
  m_painter.restore();
}

std::shared_ptr<const Picture> DecodePictureFile(const std::string& path) {
  QImageReader reader(QString::fromUtf8(path.c_str()));
  reader.setAutoTransform(false);
  QImage img = reader.read();
  if (img.isNull()) return nullptr;
  return std::make_shared<QtPicture>(img.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}
