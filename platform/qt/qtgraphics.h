#pragma once
#include <QPainter>

#include "platform/graphics.h"

class QtGraphics : public CGraphics {
 public:
  explicit QtGraphics(QPainter& painter) : m_painter(painter) {}
  void FillPolygon(const CPoint* points, int count, const PathGradient& brush) override;
  void DrawPolygon(const CPoint* points, int count, ARGB color, float width) override;
  std::shared_ptr<const Picture> LoadPicture(const std::string& path) override;
  void FillRectangleTexture(const CRect& rect, const Picture& picture, const Affine& transform) override;

 private:
  QPainter& m_painter;
};

class QtPicture : public Picture {
 public:
  explicit QtPicture(QImage image) : m_image(std::move(image)) {}
  int Width() const override { return m_image.width(); }
  int Height() const override { return m_image.height(); }
  const QImage& Image() const { return m_image; }

 private:
  QImage m_image;
};

// Decodes a picture file with Qt's image readers; null when unreadable.
std::shared_ptr<const Picture> DecodePictureFile(const std::string& path);
