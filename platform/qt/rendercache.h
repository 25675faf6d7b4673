// What the Qt drawing keeps between redraws, each result under a content key
// that spells out every input it depends on (platform/contentcache.h), so no
// edit needs to invalidate anything. Two kinds of result:
//
// - Layers: what a drawing call paints on a transparent surface of the
//   target's size, kept as the runs of pixels it painted and composited
//   (source over) onto the target. Exact for calls that paint each pixel once (a polygon fill, a
//   transformed picture): blending a colour c at coverage k onto a pixel d
//   and compositing the layer pixel that c at k makes on transparency both
//   give c·k + d·(1 - alpha of c·k), in the same 8-bit steps.
// - Memos: what a drawing call made of the pixels it touches, with the
//   values it found there. Given the same call on the same values, the
//   result is written back instead of drawn. Exact for any call, including
//   those whose pixels blend twice (outlines, where segments meet; text).
//
// A result is kept from its second drawing on: a shape being dragged, or the
// frames of a tween played once, draw as they would without the cache.
// Turning the cache off draws every call directly; the tests compare both.
//
// The results of frames that pass by (playback) are kept while they pass, so
// the frames that come round again in the loop draw fast, and go when they
// have passed: the cache then holds what it held before, and no more.
#pragma once
#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "platform/contentcache.h"

// A row's run of pixels.
struct PixelRun {
  int y, x, count;
  bool opaque = false;  // every pixel of the run has alpha 255
};

struct RenderLayer {
  std::vector<PixelRun> painted;      // the runs of pixels that are not transparent
  std::vector<std::uint32_t> pixels;  // premultiplied: the runs' pixels, run after run
};

// Qt's source-over of a premultiplied pixel onto another, in its 8-bit
// steps: s + d (255 - alpha of s) / 255, each channel rounded as Qt rounds.
// The arithmetic alone gives s for an opaque s and d for a transparent one,
// so rows of pixels blend without a branch (and the compiler vectorises).
inline std::uint32_t SourceOverBlend(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = 255 - (s >> 24);
  std::uint32_t rb = (d & 0xFF00FF) * a;
  rb = ((rb + ((rb >> 8) & 0xFF00FF) + 0x800080) >> 8) & 0xFF00FF;
  std::uint32_t ag = ((d >> 8) & 0xFF00FF) * a;
  ag = (ag + ((ag >> 8) & 0xFF00FF) + 0x800080) & 0xFF00FF00;
  return s + (ag | rb);
}

inline std::uint32_t SourceOver(std::uint32_t s, std::uint32_t d) {
  if (s >= 0xFF000000u) return s;
  if (s == 0) return d;
  return SourceOverBlend(s, d);
}

struct RenderMemo {
  std::vector<PixelRun> touched;
  std::vector<std::uint32_t> before, after;  // the touched pixels, run after run
};

class RenderCache {
 public:
  using Paint = std::function<void(QPainter&)>;

  bool Enabled() const { return m_enabled; }
  void SetEnabled(bool on);
  // Drops every result, and the memory the cache's tables took.
  void Clear();
  // From BeginPassing to EndPassing the calls drawn are of frames that pass
  // by: EndPassing drops the results kept since BeginPassing (the results
  // from before stay, used or not), and what was noted of calls drawn once.
  void BeginPassing();
  void EndPassing();
  bool Passing() const { return m_passing; }

  // Runs paint (which sets up all painter state it relies on but the font)
  // for target, a painter on image; area holds every pixel paint can reach.
  void DrawLayered(QPainter& target, QImage& image, const QRect& area, ContentKey key, const Paint& paint);
  // The same for a memo. Where paint turns out to reach the edge of area
  // (a guess that was too small), nothing is kept.
  void DrawMemoized(QPainter& target, QImage& image, const QRect& area, ContentKey key, const Paint& paint);

  std::size_t LayerCount() const { return m_layers.size(); }
  std::size_t MemoCount() const { return m_memos.size(); }
  // The bytes the kept results take.
  std::size_t LayerBytes() const { return m_layers.Cost(); }
  std::size_t MemoBytes() const { return m_memos.Cost(); }

 private:
  // paint run on the transparent scratch surface of image's size, clipped to
  // box, in target's state.
  void PaintOnScratch(const QPainter& target, const QImage& image, const QRect& box, const Paint& paint);
  // Whether a result on image can be kept; if so, key now also names the target.
  bool Prepared(const QPainter& target, const QImage& image, const QRect& area, ContentKey& key) const;
  // true the first time (in a long while) a key is drawn.
  bool FirstSighting(const ContentKey& key);

  bool m_enabled = true;
  bool m_passing = false;
  std::uint64_t m_layersMark = 0, m_memosMark = 0;  // where the passing results begin
  ContentCache<RenderLayer> m_layers{128u << 20};
  ContentCache<RenderMemo> m_memos{32u << 20};
  QImage m_scratch;  // transparent wherever no result is being made
  std::unordered_set<std::size_t> m_seen;  // hashes of keys drawn once
};

// The process-wide cache every QtGraphics and QtDC uses.
RenderCache& SharedRenderCache();
