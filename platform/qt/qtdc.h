// Device context and 2-D graphics on a QImage, with the drawing conventions
// the editor relies on (see platform/dc.h).
#pragma once
#include <QFont>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <memory>

#include "platform/dc.h"
#include "platform/graphics.h"

class QtGraphics;

class QtDC : public CDC {
 public:
  // Draws on image, which must outlive the context.
  explicit QtDC(QImage* image);
  // Owns a fresh w x h surface, filled black.
  QtDC(int w, int h);
  // Shares the surface, which it keeps alive; the pixels are left as they are.
  explicit QtDC(std::shared_ptr<QImage> surface);
  ~QtDC() override;

  CPen SelectObject(const CPen& pen) override;
  CBrush SelectObject(const CBrush& brush) override;
  CFont SelectObject(const CFont& font) override;
  COLORREF SetTextColor(COLORREF c) override;
  int SetBkMode(int mode) override;
  float SetOpacity(float percent) override;
  void FillRect(const CRect& r, const CBrush& brush) override;
  void Rectangle(int l, int t, int r, int b) override;
  void Ellipse(int l, int t, int r, int b) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Polygon(const CPoint* points, int count) override;
  void TextOut(int x, int y, std::string_view text) override;
  CSize TextExtent(const CFont& font, std::string_view text) override;
  void BitBlt(int x, int y, int w, int h, CDC& src, int sx, int sy) override;
  void BlendFaint(int x, int y, int w, int h, CDC& layer, int sx, int sy, const CFaint& faint) override;
  int GetDeviceCaps(int index) const override;
  CGraphics& Graphics() override;
  // Runs of differing pixels (platform/qt/picturechanges.cpp).
  std::unique_ptr<const CPictureChanges> ChangesFrom(CDC& base) override;
  bool WriteChanges(const CPictureChanges& changes) override;
  // PNG at the strongest compression, JPEG baseline with optimised tables;
  // neither carries a date or any other text, so a picture gives the same
  // bytes every time.
  std::vector<std::uint8_t> EncodePicture(PictureFormat format, int quality) override;

  QImage& Image() { return *m_image; }
  // Ends painting so the image can be read or copied; the next drawing call
  // starts it again.
  void Flush();

 protected:
  // BitBlt of the whole of src onto the whole of this surface (same size and
  // format) by sharing src's pixels: Qt copies them only when either image is
  // painted on again. For a surface that is shown and not painted on, such as
  // a window's; false (nothing done) for any other copy.
  bool ShareWholeSurface(int x, int y, int w, int h, CDC& src, int sx, int sy);
  // BitBlt between surfaces of one 32-bit format, unclipped and untransformed,
  // as the copy of rows it is (what Qt's copy gives, without its per-call
  // work); false, nothing done, for any other copy.
  bool CopyRows(int x, int y, int w, int h, QtDC& src, int sx, int sy);

 private:
  // The painter, painting on the image.
  QPainter& P();
  // The painter with the selected pen on it (not the line pen of LineTo).
  QPainter& WithSelectedPen();
  QPen SelectedPen() const;
  QBrush SelectedBrush() const;
  void ApplyPenBrush();
  // Sets the pixels of [l, r) x [t, b), within the image, to the colour.
  void Fill(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, COLORREF color);

  std::shared_ptr<QImage> m_owned;
  QImage* m_image;
  QPainter m_painter;
  CPen m_pen;
  CBrush m_brush;
  CFont m_font;
  bool m_fontSelected = false;
  bool m_linePen = false;  // the painter holds LineTo's cosmetic pen
  COLORREF m_textColor = 0;
  int m_bkMode = OPAQUE;
  float m_opacity = 100;
  CPoint m_cur{0, 0};
  std::unique_ptr<QtGraphics> m_graphics;
};

QColor ToQColor(COLORREF c);
QColor ArgbToQColor(ARGB c);
// The Qt font for a logical font; faces that stand in for the Windows faces
// the editor names ("MS Sans Serif", "Arial") are mapped to installed ones.
QFont ToQFont(const CFont& font);

// The process-wide decoded-picture cache used by every QtGraphics.
PictureCache& SharedPictureCache();
