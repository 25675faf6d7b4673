#include "platform/qt/qtgraphics.h"

#include <QImageReader>
#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "platform/qt/qtdc.h"

namespace {
QPolygon ToPolygon(const CPoint* points, int count) {
  QPolygon poly;
  poly.reserve(count);
  for (int i = 0; i < count; ++i) poly << QPoint(points[i].x, points[i].y);
  return poly;
}
}  // namespace

void QtGraphics::FillPolygon(const CPoint* points, int count, const PathGradient& brush) {
  if (count < 3) return;
  QPolygon poly = ToPolygon(points, count);
  // Qt has no path-gradient brush: paint the brush's colours pixel by pixel
  // over the polygon's box (clipped to the surface), transparent outside the
  // boundary, then fill the polygon with that picture.
  QRect box = poly.boundingRect().adjusted(-1, -1, 1, 1);
  if (auto* dev = m_painter.device()) box &= QRect(0, 0, dev->width(), dev->height());
  if (box.isEmpty()) return;
  Affine inv;
  if (!brush.transform.Invert(inv)) return;
  QImage tex(box.size(), QImage::Format_ARGB32);
  for (int j = 0; j < box.height(); ++j) {
    auto* row = reinterpret_cast<QRgb*>(tex.scanLine(j));
    double wy = box.top() + j + 0.5;
    double gx, gy;
    inv.Map(box.left() + 0.5, wy, gx, gy);
    for (int i = 0; i < box.width(); ++i) {
      auto pos = brush.BlendAt(gx, gy);
      row[i] = pos ? QRgb(brush.ColorAtBlend(*pos)) : QRgb(0);
      gx += inv.m11;
      gy += inv.m12;
    }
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
