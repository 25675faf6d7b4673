#pragma once
#include <QPainter>
#include <chrono>
#include <functional>

#include "platform/graphics.h"

// How long a look at a picture file stands before drawing asks the file's
// status again.
constexpr std::chrono::milliseconds kPictureRecheck{500};
// Pictures with more pixels than this are kept at a reduced resolution: the
// window shows 1200 x 700 pixels, and a 10000 x 10000 photo would need 400 MB.
constexpr long long kMaxPicturePixels = 4096LL * 4096LL;

class QtGraphics : public CGraphics {
 public:
  explicit QtGraphics(QPainter& painter) : m_painter(painter) {}
  void FillPolygon(const CPoint* points, int count, const PathGradient& brush) override;
  void DrawPolygon(const CPoint* points, int count, ARGB color, float width) override;
  std::shared_ptr<const Picture> LoadPicture(const std::string& path) override;
  void FillRectangleTexture(const CRect& rect, const Picture& picture, const Affine& transform) override;

 private:
  using Paint = std::function<void(QPainter&)>;
  QPainter& m_painter;
};

class QtPicture : public Picture {
 public:
  explicit QtPicture(QImage image) : QtPicture(image, image.width(), image.height()) {}
  // image may be a reduced copy of a width x height picture.
  QtPicture(QImage image, int width, int height) : m_image(std::move(image)), m_width(width), m_height(height) {}
  int Width() const override { return m_width; }
  int Height() const override { return m_height; }
  const QImage& Image() const { return m_image; }

 private:
  QImage m_image;
  int m_width, m_height;
};

// Decodes a picture file with Qt's image readers; null when unreadable. Only
// regular files of at most kMaxPictureFileBytes are read (never a device or
// a FIFO); pictures of more than kMaxPicturePixels are decoded reduced.
std::shared_ptr<const Picture> DecodePictureFile(const std::string& path);

// Decodes PNG files with Qt's reader for the movie (platform/picture.h).
const IPictureDecoder& QtPictureDecoder();
