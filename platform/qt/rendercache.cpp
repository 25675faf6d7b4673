#include "platform/qt/rendercache.h"

#include <cstring>

namespace {
bool Is32Bit(const QImage& image) {
  return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
}

// Row access without the per-call checks of QImage::scanLine.
class Pixels {
 public:
  explicit Pixels(QImage& image)
      : m_bits(image.bits()), m_stride(image.bytesPerLine()) {}
  std::uint32_t* Row(int y) const { return reinterpret_cast<std::uint32_t*>(m_bits + y * m_stride); }

 private:
  uchar* m_bits;
  qsizetype m_stride;
};

class ConstPixels {
 public:
  explicit ConstPixels(const QImage& image) : m_bits(image.constBits()), m_stride(image.bytesPerLine()) {}
  const std::uint32_t* Row(int y) const { return reinterpret_cast<const std::uint32_t*>(m_bits + y * m_stride); }

 private:
  const uchar* m_bits;
  qsizetype m_stride;
};

void ClearPixels(QImage& image, const QRect& box) {
  const Pixels px(image);
  for (int y = box.top(); y <= box.bottom(); ++y) std::memset(px.Row(y) + box.left(), 0, std::size_t(box.width()) * 4);
}

// The runs of box's pixels in image whose alpha passes keep.
template <class Keep>
std::vector<PixelRun> RunsOf(const QImage& image, const QRect& box, Keep keep) {
  std::vector<PixelRun> runs;
  const ConstPixels px(image);
  for (int y = box.top(); y <= box.bottom(); ++y) {
    const std::uint32_t* row = px.Row(y);
    for (int x = box.left(); x <= box.right();) {
      if (!keep(row[x] >> 24)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x <= box.right() && keep(row[x] >> 24)) ++x;
      runs.push_back(PixelRun{y, start, x - start});
    }
  }
  return runs;
}

std::vector<std::uint32_t> Read(const QImage& image, const std::vector<PixelRun>& runs) {
  std::vector<std::uint32_t> out;
  const ConstPixels px(image);
  for (const PixelRun& r : runs) {
    const std::uint32_t* row = px.Row(r.y) + r.x;
    out.insert(out.end(), row, row + r.count);
  }
  return out;
}

bool Matches(const QImage& image, const std::vector<PixelRun>& runs, const std::vector<std::uint32_t>& values) {
  const std::uint32_t* v = values.data();
  const ConstPixels px(image);
  for (const PixelRun& r : runs) {
    if (std::memcmp(px.Row(r.y) + r.x, v, std::size_t(r.count) * 4) != 0) return false;
    v += r.count;
  }
  return true;
}

void Write(QImage& image, const std::vector<PixelRun>& runs, const std::uint32_t* values) {
  const Pixels px(image);
  for (const PixelRun& r : runs) {
    std::memcpy(px.Row(r.y) + r.x, values, std::size_t(r.count) * 4);
    values += r.count;
  }
}

void AddTarget(ContentKey& key, const QPainter& target, const QImage& image, const QRect& area) {
  key.Add(image.width()).Add(image.height()).Add(image.format()).Add(int(target.renderHints()));
  key.Add(area.left()).Add(area.top()).Add(area.width()).Add(area.height());
}
}  // namespace

void RenderCache::SetEnabled(bool on) { m_enabled = on; }

void RenderCache::Clear() {
  m_layers.Clear();
  m_memos.Clear();
  m_scratch = QImage();
}

void RenderCache::PaintOnScratch(const QPainter& target, const QImage& image, const QRect& box, const Paint& paint) {
  // The same size as the target, and the same coordinates, so that the call
  // rasterises exactly as it does there.
  if (m_scratch.size() != image.size()) {
    m_scratch = QImage(image.size(), QImage::Format_ARGB32_Premultiplied);
    m_scratch.fill(0);
  }
  QPainter p(&m_scratch);
  p.setRenderHints(p.renderHints(), false);
  p.setRenderHints(target.renderHints(), true);
  p.setFont(target.font());
  p.setClipRect(box);  // keeps the scratch transparent outside the box
  paint(p);
}

void RenderCache::DrawLayered(QPainter& target, QImage& image, const QRect& area, ContentKey key, const Paint& paint) {
  const QRect box = area & image.rect();
  if (!m_enabled || box.isEmpty() || !Is32Bit(image)) {
    paint(target);
    return;
  }
  AddTarget(key, target, image, area);
  const RenderLayer* layer = m_layers.Find(key);
  RenderLayer made;
  if (!layer) {
    PaintOnScratch(target, image, box, paint);
    made.image = m_scratch.copy(box);
    made.at = box.topLeft();
    const QRect own(QPoint(0, 0), box.size());
    made.binary = RunsOf(made.image, own, [](unsigned a) { return a != 0 && a != 255; }).empty();
    if (made.binary) made.opaque = RunsOf(made.image, own, [](unsigned a) { return a == 255; });
    ClearPixels(m_scratch, box);
    const std::size_t cost = std::size_t(made.image.sizeInBytes()) + made.opaque.size() * sizeof(PixelRun);
    layer = m_layers.Insert(std::move(key), made, cost);
    if (!layer) layer = &made;
  }
  if (layer->binary) {
    // Source over an opaque pixel is that pixel; over a transparent one,
    // what was there.
    const Pixels to(image);
    const ConstPixels from(layer->image);
    for (const PixelRun& r : layer->opaque)
      std::memcpy(to.Row(layer->at.y() + r.y) + layer->at.x() + r.x, from.Row(r.y) + r.x, std::size_t(r.count) * 4);
    return;
  }
  target.save();
  target.resetTransform();
  target.setClipping(false);
  target.setOpacity(1.0);
  target.setCompositionMode(QPainter::CompositionMode_SourceOver);
  target.drawImage(layer->at, layer->image);
  target.restore();
}

void RenderCache::DrawMemoized(QPainter& target, QImage& image, const QRect& area, ContentKey key, const Paint& paint) {
  const QRect box = area & image.rect();
  if (!m_enabled || box.isEmpty() || !Is32Bit(image)) {
    paint(target);
    return;
  }
  AddTarget(key, target, image, area);
  if (const RenderMemo* memo = m_memos.Find(key); memo && Matches(image, memo->touched, memo->before)) {
    Write(image, memo->touched, memo->after.data());
    return;
  }
  // Which pixels the call touches: those it paints on transparency.
  PaintOnScratch(target, image, box, paint);
  RenderMemo made;
  made.touched = RunsOf(m_scratch, box, [](unsigned a) { return a != 0; });
  ClearPixels(m_scratch, box);
  // Ink on an edge of the area that is not the image's edge may go on
  // beyond it: the area was too small to remember the call by.
  bool boxed = true;
  for (const PixelRun& r : made.touched) {
    const bool top = r.y == area.top(), bottom = r.y == area.bottom();
    const bool left = r.x == area.left(), right = r.x + r.count - 1 == area.right();
    if (top || bottom || left || right) boxed = false;
  }
  if (!boxed) {
    paint(target);
    return;
  }
  made.before = Read(image, made.touched);
  paint(target);
  made.after = Read(image, made.touched);
  const std::size_t cost = (made.before.size() + made.after.size()) * 4 + made.touched.size() * sizeof(PixelRun);
  m_memos.Insert(std::move(key), std::move(made), cost);
}

RenderCache& SharedRenderCache() {
  static RenderCache cache;
  return cache;
}
