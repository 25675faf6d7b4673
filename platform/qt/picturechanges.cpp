// Where one surface differs from another of its size and format: the runs of
// differing pixels of each row, with the pixels. A frame of a movie over its
// bare canvas differs only where its objects lie, a fraction of the window.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/qt/qtdc.h"

namespace {
struct Run {
  int y, x, count;
};

class QtPictureChanges : public CPictureChanges {
 public:
  QSize size;
  QImage::Format format = QImage::Format_Invalid;
  std::vector<Run> runs;
  std::vector<std::uint32_t> pixels;  // the runs' pixels, run after run

  std::size_t Bytes() const override { return runs.size() * sizeof(Run) + pixels.size() * 4 + sizeof *this; }
};

// Differing pixels less than this far apart in a row go in one run: fewer,
// longer copies, and the equal pixels between are written back as they are.
constexpr int kJoinedGap = 16;

bool SameKind(const QImage& a, const QImage& b) {
  return a.size() == b.size() && a.format() == b.format() && a.depth() == 32;
}
}  // namespace

std::unique_ptr<const CPictureChanges> QtDC::ChangesFrom(CDC& base) {
  auto* qbase = dynamic_cast<QtDC*>(&base);
  if (!qbase || qbase == this || !SameKind(*m_image, qbase->Image())) return nullptr;
  const QImage& to = *m_image;
  const QImage& from = qbase->Image();
  auto changes = std::make_unique<QtPictureChanges>();
  changes->size = to.size();
  changes->format = to.format();
  const int w = to.width();
  for (int y = 0; y < to.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(to.constScanLine(y));
    const auto* was = reinterpret_cast<const std::uint32_t*>(from.constScanLine(y));
    if (std::memcmp(row, was, std::size_t(w) * 4) == 0) continue;
    for (int x = 0; x < w;) {
      if (row[x] == was[x]) {
        ++x;
        continue;
      }
      int end = x + 1;  // one past the last differing pixel of the run
      for (int i = end; i < w && i - end < kJoinedGap; ++i)
        if (row[i] != was[i]) end = i + 1;
      changes->runs.push_back(Run{y, x, end - x});
      changes->pixels.insert(changes->pixels.end(), row + x, row + end);
      x = end;
    }
  }
  return changes;
}

bool QtDC::WriteChanges(const CPictureChanges& changes) {
  const auto* c = dynamic_cast<const QtPictureChanges*>(&changes);
  if (!c || c->size != m_image->size() || c->format != m_image->format()) return false;
  P();  // the image is its own once painting has begun
  uchar* bits = m_image->bits();
  const qsizetype stride = m_image->bytesPerLine();
  const std::uint32_t* from = c->pixels.data();
  for (const Run& r : c->runs) {
    std::memcpy(bits + r.y * stride + r.x * 4, from, std::size_t(r.count) * 4);
    from += r.count;
  }
  return true;
}
