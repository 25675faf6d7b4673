// The device context: what the editor draws with. Pens, brushes and fonts are
// plain descriptions selected into the context; the context realises them.
//
// Conventions (those the editor's drawing relies on):
// - Rectangle and Ellipse given as (left, top, right, bottom) cover x from
//   left to right - 1 and y from top to bottom - 1; the outline uses the
//   current pen, the inside the current brush.
// - LineTo covers the start point and stops one pixel short of the end.
// - TextOut places the text's top-left corner at the point.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

class CGraphics;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr int LOGPIXELSY = 90;

struct CPen {
  int width = 1;
  COLORREF color = 0;
  bool null = false;  // draws nothing
  static CPen Solid(int width, COLORREF c) { return CPen{width, c, false}; }
  friend bool operator==(const CPen&, const CPen&) = default;
};

struct CBrush {
  COLORREF color = 0xFFFFFF;
  bool null = false;  // fills nothing
  static CBrush Solid(COLORREF c) { return CBrush{c, false}; }
  static CBrush Hollow() { return CBrush{0, true}; }
  friend bool operator==(const CBrush&, const CBrush&) = default;
};

// How a layer is laid faintly over a picture (CDC::BlendFaint): each pixel's
// colour is moved towards tint by tintPercent (0 keeps it, 100 gives the
// tint), then its coverage scaled by opacityPercent (0 lays nothing, 100 the
// pixel as drawn). Values beyond 0..100 count as the nearer end.
struct CFaint {
  COLORREF tint = 0;
  int tintPercent = 0;
  int opacityPercent = 100;
  friend bool operator==(const CFaint&, const CFaint&) = default;
};

// A logical font: a negative height asks for that character height in pixels.
struct CFont {
  int height = 0;
  int weight = 400;
  bool italic = false;
  std::string face;
  friend bool operator==(const CFont&, const CFont&) = default;
};

// The picture files a context's picture can be written as.
enum class PictureFormat { Png, Jpeg };

// The pixels where one picture differs from another of the same size and
// kind, as CDC::ChangesFrom found them, to be written back with
// CDC::WriteChanges.
class CPictureChanges {
 public:
  virtual ~CPictureChanges() = default;
  // The memory they hold.
  virtual std::size_t Bytes() const = 0;
};

class CDC {
 public:
  virtual ~CDC() = default;

  virtual CPen SelectObject(const CPen& pen) = 0;
  virtual CBrush SelectObject(const CBrush& brush) = 0;
  virtual CFont SelectObject(const CFont& font) = 0;
  virtual COLORREF SetTextColor(COLORREF c) = 0;
  virtual int SetBkMode(int mode) = 0;
  // How much of each call's pixels covers what is below from now on, in
  // percent (100 all, 0 nothing; beyond them the nearer end): every fill,
  // outline, text and picture drawn is laid separately with that cover.
  // Returns the previous.
  virtual float SetOpacity(float percent) = 0;

  virtual void FillRect(const CRect& r, const CBrush& brush) = 0;
  virtual void Rectangle(int l, int t, int r, int b) = 0;
  virtual void Ellipse(int l, int t, int r, int b) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  // Alternate (even-odd) fill, not anti-aliased.
  virtual void Polygon(const CPoint* points, int count) = 0;
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  // The width and the height TextOut of text in font covers on this
  // context (the font need not be selected). Where the context cannot
  // measure: an estimate from the font's height, 0.6 of it for each
  // character across and 1.2 of it down.
  virtual CSize TextExtent(const CFont& font, std::string_view text);
  // Source copy of a w x h block of src at (sx, sy) to (x, y).
  virtual void BitBlt(int x, int y, int w, int h, CDC& src, int sx, int sy) = 0;
  // Lays the w x h block of layer at (sx, sy) over (x, y), source over and
  // faint. layer is a context made by IViewWindow::CreateLayerDC: where
  // nothing was drawn on it, nothing changes here.
  virtual void BlendFaint(int x, int y, int w, int h, CDC& layer, int sx, int sy, const CFaint& faint) = 0;
  virtual int GetDeviceCaps(int index) const = 0;
  // Where this context's picture differs from base's, which has the same size
  // and kind; null where the context cannot tell. Written back onto a
  // picture like base (WriteChanges), they make this one again.
  virtual std::unique_ptr<const CPictureChanges> ChangesFrom(CDC& base) {
    (void)base;
    return nullptr;
  }
  // Writes changes made on a context of this size and kind; false, nothing
  // written, for changes made elsewhere.
  virtual bool WriteChanges(const CPictureChanges& changes) {
    (void)changes;
    return false;
  }

  // Anti-aliased 2-D graphics on the same surface.
  virtual CGraphics& Graphics() = 0;

  // The context's picture, opaque, as the bytes of a file of that format;
  // quality (1..100) is a JPEG's. Empty where the context cannot give them
  // (one that keeps no pixels).
  virtual std::vector<std::uint8_t> EncodePicture(PictureFormat format, int quality) {
    (void)format, (void)quality;
    return {};
  }
};
