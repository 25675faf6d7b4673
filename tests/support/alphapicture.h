// A PNG picture with transparency for the tests that hold the editor, the
// movie and the page against each other: three bands of 20 x 40 pixels, an
// opaque green, a black at half alpha and a clear one whose colour (magenta)
// must not show. A half black is the same whether or not a renderer
// multiplies a lossless picture's colours by alpha once more (the player
// harness's canvas does), so the three pictures can be compared exactly
// where that quirk would otherwise differ.
#pragma once
#include <QImage>
#include <QString>

namespace alphapicture {

constexpr QRgb kOpaque = qRgb(0, 200, 0);
constexpr int kWidth = 60, kHeight = 40;

inline QImage Image() {
  QImage img(kWidth, kHeight, QImage::Format_ARGB32);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      img.setPixel(x, y, x < 20 ? qRgba(0, 200, 0, 255) : x < 40 ? qRgba(0, 0, 0, 128) : qRgba(255, 0, 255, 0));
  return img;
}

// Writes the picture as a PNG file; false when it cannot be written.
inline bool Write(const QString& path) { return Image().save(path, "PNG"); }

// What the half band shows over a colour: black at 128/255 over it.
inline QRgb HalfBlackOver(QRgb under) {
  auto part = [](int c) { return c * (255 - 128) / 255; };
  return qRgb(part(qRed(under)), part(qGreen(under)), part(qBlue(under)));
}

}  // namespace alphapicture
