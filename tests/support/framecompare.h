// Comparing a played frame with the editor's picture of the same frame. The
// two renderers anti-alias edges differently, so a pixel counts as differing
// only when a channel is off by more than 64, and at most 2% of the canvas
// may differ; positions must agree: the centre of every fill colour lies
// within 1 pixel in both pictures.
#pragma once
#include <QImage>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace framecompare {

constexpr int kChannelTolerance = 64;
constexpr double kMaxDifferingShare = 0.02;
constexpr double kMaxCentreShift = 1.0;

inline bool Near(QRgb a, QRgb b, int tol) {
  return std::abs(qRed(a) - qRed(b)) <= tol && std::abs(qGreen(a) - qGreen(b)) <= tol &&
         std::abs(qBlue(a) - qBlue(b)) <= tol;
}

struct Centre {
  double x = 0, y = 0;
  int count = 0;
};

// The mean position of the pixels of a colour (within 8 per channel),
// leaving out the picture's outermost pixels.
inline Centre CentreOf(const QImage& img, QRgb color) {
  Centre c;
  for (int y = 1; y < img.height() - 1; ++y)
    for (int x = 1; x < img.width() - 1; ++x)
      if (Near(img.pixel(x, y), color, 8)) c.x += x, c.y += y, ++c.count;
  if (c.count) c.x /= c.count, c.y /= c.count;
  return c;
}

// The centre of a colour's ink on a plain background: every pixel weighs
// as much as it is of the colour (the part of the way from the background to
// it). Anti-aliased text, whose stems two renderers hint differently, is
// placed by this rather than by its pixels of the exact colour.
inline Centre InkCentreOf(const QImage& img, QRgb color, QRgb background) {
  const int channels[3][2] = {{qRed(color), qRed(background)},
                              {qGreen(color), qGreen(background)},
                              {qBlue(color), qBlue(background)}};
  double sum = 0;
  Centre c;
  for (int y = 1; y < img.height() - 1; ++y)
    for (int x = 1; x < img.width() - 1; ++x) {
      const QRgb p = img.pixel(x, y);
      const int values[3] = {qRed(p), qGreen(p), qBlue(p)};
      double w = 1;
      for (int k = 0; k < 3; ++k) {
        const int span = channels[k][0] - channels[k][1];
        // A channel the colour shares with the background must stay as it is.
        const double part = span == 0 ? (std::abs(values[k] - channels[k][1]) <= 8 ? 1.0 : 0.0)
                                      : double(values[k] - channels[k][1]) / span;
        w = std::min(w, std::clamp(part, 0.0, 1.0));
      }
      if (w <= 0) continue;
      c.x += w * x, c.y += w * y, sum += w;
      if (w >= 0.5) ++c.count;
    }
  if (sum > 0) c.x /= sum, c.y /= sum;
  return c;
}

// The share of differing pixels inside the editor's one-pixel canvas frame.
inline double DifferingShare(const QImage& mine, const QImage& theirs, int* differing = nullptr) {
  int count = 0, total = 0;
  for (int y = 1; y < mine.height() - 1; ++y)
    for (int x = 1; x < mine.width() - 1; ++x, ++total)
      if (!Near(mine.pixel(x, y), theirs.pixel(x, y), kChannelTolerance)) ++count;
  if (differing) *differing = count;
  return total ? double(count) / total : 0;
}

// Both pictures side by side, for a person to look at.
inline void SaveSideBySide(const QImage& mine, const QImage& theirs, const QString& path) {
  QImage pair(mine.width() * 2 + 4, mine.height(), QImage::Format_RGB32);
  pair.fill(Qt::black);
  for (int y = 0; y < mine.height(); ++y)
    for (int x = 0; x < mine.width(); ++x) {
      pair.setPixel(x, y, mine.pixel(x, y));
      if (x < theirs.width() && y < theirs.height()) pair.setPixel(x + mine.width() + 4, y, theirs.pixel(x, y));
    }
  pair.save(path);
}

}  // namespace framecompare
