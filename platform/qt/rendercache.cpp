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

// The runs cut where pixels turn opaque or stop being so, each marked.
std::vector<PixelRun> SplitByOpacity(const QImage& image, const std::vector<PixelRun>& runs) {
  std::vector<PixelRun> out;
  const ConstPixels px(image);
  for (const PixelRun& r : runs) {
    const std::uint32_t* row = px.Row(r.y);
    for (int x = r.x, end = r.x + r.count; x < end;) {
      const bool opaque = row[x] >= 0xFF000000u;
      const int start = x;
      while (x < end && (row[x] >= 0xFF000000u) == opaque) ++x;
      out.push_back(PixelRun{r.y, start, x - start, opaque});
    }
  }
  return out;
}

// Runs of one row less than a few pixels apart made one: fewer, longer runs
// to compare and copy. The untouched pixels taken in are compared too (a
// stricter test) and written back as they were found.
std::vector<PixelRun> Joined(std::vector<PixelRun> runs) {
  constexpr int kGap = 16;
  std::vector<PixelRun> out;
  for (const PixelRun& r : runs) {
    if (!out.empty() && out.back().y == r.y && r.x - (out.back().x + out.back().count) <= kGap)
      out.back().count = r.x + r.count - out.back().x;
    else
      out.push_back(r);
  }
  return out;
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

// Runs are mostly a few pixels long (the two sides of an outline in a row):
// those are compared and copied in place, longer ones by the library.
constexpr int kShortRun = 16;

bool Matches(const QImage& image, const std::vector<PixelRun>& runs, const std::vector<std::uint32_t>& values) {
  const std::uint32_t* v = values.data();
  const ConstPixels px(image);
  for (const PixelRun& r : runs) {
    const std::uint32_t* row = px.Row(r.y) + r.x;
    if (r.count <= kShortRun) {
      std::uint32_t differ = 0;
      for (int i = 0; i < r.count; ++i) differ |= row[i] ^ v[i];
      if (differ) return false;
    } else if (std::memcmp(row, v, std::size_t(r.count) * 4) != 0) {
      return false;
    }
    v += r.count;
  }
  return true;
}

void Write(QImage& image, const std::vector<PixelRun>& runs, const std::uint32_t* values) {
  const Pixels px(image);
  for (const PixelRun& r : runs) {
    std::uint32_t* row = px.Row(r.y) + r.x;
    if (r.count <= kShortRun)
      for (int i = 0; i < r.count; ++i) row[i] = values[i];
    else
      std::memcpy(row, values, std::size_t(r.count) * 4);
    values += r.count;
  }
}

// Whether no run reaches an edge of area that lies inside the image: paint
// there, cut by the clip, may have gone on beyond it, and the area was too
// small to keep the call by.
bool Boxed(const std::vector<PixelRun>& runs, const QRect& area, const QRect& image) {
  const bool top = area.top() > image.top(), bottom = area.bottom() < image.bottom();
  const bool left = area.left() > image.left(), right = area.right() < image.right();
  for (const PixelRun& r : runs) {
    const int y = r.y, x0 = r.x, x1 = x0 + r.count - 1;
    if ((top && y == area.top()) || (bottom && y == area.bottom()) || (left && x0 == area.left()) ||
        (right && x1 == area.right()))
      return false;
  }
  return true;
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
  std::unordered_set<std::size_t>().swap(m_seen);
  m_scratch = QImage();
}

void RenderCache::BeginPassing() {
  if (m_passing) return;
  m_passing = true;
  m_layersMark = m_layers.Mark();
  m_memosMark = m_memos.Mark();
}

void RenderCache::EndPassing() {
  if (!m_passing) return;
  m_passing = false;
  m_layers.EraseSince(m_layersMark);
  m_memos.EraseSince(m_memosMark);
  // Mostly the passing calls' hashes: a call of the frame being edited is
  // kept again from its second drawing on.
  std::unordered_set<std::size_t>().swap(m_seen);
  m_scratch = QImage();
}

bool RenderCache::Prepared(const QPainter& target, const QImage& image, const QRect& area, ContentKey& key) const {
  // What a see-through call paints depends on what is below it: drawn straight.
  if (!m_enabled || target.opacity() != 1.0 || !area.intersects(image.rect()) || !Is32Bit(image)) return false;
  AddTarget(key, target, image, area);
  return true;
}

bool RenderCache::FirstSighting(const ContentKey& key) {
  constexpr std::size_t kRemembered = 1 << 16;
  if (m_seen.size() >= kRemembered) m_seen.clear();
  return m_seen.insert(key.Hash()).second;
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
  const RenderLayer* layer = nullptr;
  if (!Prepared(target, image, area, key) || (!(layer = m_layers.Find(key)) && FirstSighting(key))) {
    paint(target);
    return;
  }
  RenderLayer made;
  if (!layer) {
    PaintOnScratch(target, image, box, paint);
    made.painted = RunsOf(m_scratch, box, [](unsigned a) { return a != 0; });
    const bool boxed = Boxed(made.painted, area, image.rect());
    if (boxed) {
      made.painted = SplitByOpacity(m_scratch, made.painted);
      made.pixels = Read(m_scratch, made.painted);
    }
    ClearPixels(m_scratch, box);
    if (!boxed) {
      paint(target);  // the area was too small to keep the call by
      return;
    }
  }
  // Source over, as Qt composites (see SourceOver): opaque runs are copied,
  // transparent pixels left alone.
  const RenderLayer& shown = layer ? *layer : made;
  const Pixels to(image);
  const std::uint32_t* s = shown.pixels.data();
  for (const PixelRun& r : shown.painted) {
    std::uint32_t* d = to.Row(r.y) + r.x;
    if (r.opaque)
      std::memcpy(d, s, std::size_t(r.count) * 4);
    else
      for (int i = 0; i < r.count; ++i) d[i] = SourceOverBlend(s[i], d[i]);
    s += r.count;
  }
  if (!layer) {
    // Only the painted pixels are kept: a turned picture's box is mostly
    // empty corners.
    const std::size_t cost = made.pixels.size() * 4 + made.painted.size() * sizeof(PixelRun);
    m_layers.Insert(std::move(key), std::move(made), cost);
  }
}

void RenderCache::DrawMemoized(QPainter& target, QImage& image, const QRect& area, ContentKey key, const Paint& paint) {
  const QRect box = area & image.rect();
  if (!Prepared(target, image, area, key)) {
    paint(target);
    return;
  }
  if (RenderMemo* memo = m_memos.Find(key)) {
    if (Matches(image, memo->touched, memo->before)) {
      Write(image, memo->touched, memo->after.data());
      return;
    }
    // The same call on other pixels (something below it changed): it touches
    // the same pixels, so only what it makes of them is new.
    memo->before = Read(image, memo->touched);
    paint(target);
    memo->after = Read(image, memo->touched);
    return;
  }
  if (FirstSighting(key)) {
    paint(target);
    return;
  }
  // Which pixels the call touches: those it paints on transparency.
  PaintOnScratch(target, image, box, paint);
  RenderMemo made;
  made.touched = Joined(RunsOf(m_scratch, box, [](unsigned a) { return a != 0; }));
  ClearPixels(m_scratch, box);
  if (!Boxed(made.touched, area, image.rect())) {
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
