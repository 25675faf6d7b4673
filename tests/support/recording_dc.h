// A device context that records what is drawn, so a test can assert
// "drawn at (102, 50)" without pixels.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/graphics.h"

struct DrawCall {
  std::string op;          // "Rectangle", "Ellipse", "LineTo", "Polygon", "TextOut", ...
  std::vector<int> args;   // coordinates as passed (points flattened x, y, ...)
  std::string text;        // TextOut
  CPen pen;                // current when the call was made
  CBrush brush;
  CFont font;
  COLORREF textColor = 0;
  int bkMode = OPAQUE;
  float opacity = 100;  // the cover it was drawn with, percent
  std::optional<PathGradient> gradient;  // FillPolygonGradient
  ARGB argb = 0;                         // DrawPolygonAA
  Affine transform;                      // FillTexture
  CFaint faint;                          // BlendFaint
  std::vector<DrawCall> layerCalls;      // BlendFaint: what was drawn on the layer
};

// Pictures for tests without a real decoder: a file whose text is "PIC w h",
// or a JPEG, whose size the SWF writer's reader takes from its frame header.
class FakePicture : public Picture {
 public:
  FakePicture(int w, int h) : m_w(w), m_h(h) {}
  int Width() const override { return m_w; }
  int Height() const override { return m_h; }

 private:
  int m_w, m_h;
};
std::shared_ptr<const Picture> DecodeFakePicture(const std::string& path);
void WriteFakePicture(const std::string& path, int w, int h);
// A baseline JPEG's markers with stand-in picture data: what the export reads.
void WriteFakeJpeg(const std::string& path, int w, int h);

class RecordingDC : public CDC, public CGraphics {
 public:
  explicit RecordingDC(PictureCache* pictures = nullptr);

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
  void BitBlt(int x, int y, int w, int h, CDC& src, int sx, int sy) override;
  void BlendFaint(int x, int y, int w, int h, CDC& layer, int sx, int sy, const CFaint& faint) override;
  int GetDeviceCaps(int index) const override;
  CGraphics& Graphics() override { return *this; }

  void FillPolygon(const CPoint* points, int count, const PathGradient& brush) override;
  void DrawPolygon(const CPoint* points, int count, ARGB color, float width) override;
  std::shared_ptr<const Picture> LoadPicture(const std::string& path) override;
  void FillRectangleTexture(const CRect& rect, const Picture& picture, const Affine& transform) override;

  std::vector<DrawCall> calls;
  // Calls whose op is op, in order.
  std::vector<DrawCall> Calls(const std::string& op) const;

 private:
  DrawCall& Add(std::string op, std::vector<int> args);
  CPen m_pen;
  CBrush m_brush;
  CFont m_font;
  COLORREF m_textColor = 0;
  int m_bkMode = OPAQUE;
  float m_opacity = 100;
  PictureCache m_ownPictures;
  PictureCache* m_pictures;
};
