// A device context that paints nothing and spells out what was drawn on it:
// every call with its arguments and the pens, brushes, fonts and colours
// selected, as the bytes of a content key. Drawing the same calls on the same
// kind of surface paints the same pixels, so a picture kept with its key can
// be shown again wherever the key comes out the same.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/contentcache.h"
#include "platform/dc.h"
#include "platform/graphics.h"

// The brush's every field, for a content key.
void AddGradient(ContentKey& key, const PathGradient& brush);

class CDrawKeyDC : public CDC, public CGraphics {
 public:
  // Pictures are loaded through like's graphics, and the device's
  // capabilities are like's.
  explicit CDrawKeyDC(CDC& like) : m_like(like) {}

  const ContentKey& Key() const { return m_key; }

  // What the calls so far left selected in a context and where its current
  // position is; unset for what they never set. Laid onto a context that
  // started as the drawn one did, it leaves that context as the calls did.
  struct Selections {
    std::optional<CPen> pen;
    std::optional<CBrush> brush;
    std::optional<CFont> font;
    std::optional<COLORREF> textColor;
    std::optional<int> bkMode;
    std::optional<CPoint> position;
    void ApplyTo(CDC& dc) const;
  };
  const Selections& Selected() const { return m_selected; }
  // The pictures the drawing used. Held with the key, they stay the
  // pictures the key names: a picture read again from a changed file is
  // another picture.
  const std::vector<std::shared_ptr<const Picture>>& Pictures() const { return m_pictures; }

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
  // Names what a layer context (IViewWindow::CreateLayerDC, w x h) holds:
  // the calls keyed by drawn were drawn on it since it was made, using these
  // pictures. Blending it is then spelled out by that key.
  void NameLayer(const CDC& layer, int w, int h, const ContentKey& drawn,
                 const std::vector<std::shared_ptr<const Picture>>& pictures);
  // What another context holds is not known here: a drawing that copies one,
  // or blends one not named, never has the same key twice.
  void BitBlt(int x, int y, int w, int h, CDC& src, int sx, int sy) override;
  void BlendFaint(int x, int y, int w, int h, CDC& layer, int sx, int sy, const CFaint& faint) override;
  int GetDeviceCaps(int index) const override { return m_like.GetDeviceCaps(index); }
  CGraphics& Graphics() override { return *this; }

  void FillPolygon(const CPoint* points, int count, const PathGradient& brush) override;
  void DrawPolygon(const CPoint* points, int count, ARGB color, float width) override;
  std::shared_ptr<const Picture> LoadPicture(const std::string& path) override;
  void FillRectangleTexture(const CRect& rect, const Picture& picture, const Affine& transform) override;

 private:
  ContentKey& Op(char op) { return m_key.Add(op); }
  void Unrepeatable();

  struct NamedLayer {
    const CDC* layer;
    int w, h;
    std::string drawn;
  };

  CDC& m_like;
  ContentKey m_key;
  std::vector<NamedLayer> m_layers;
  std::vector<std::shared_ptr<const Picture>> m_pictures;
  Selections m_selected;
  float m_opacity = 100;
};
