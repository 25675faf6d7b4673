// A platform that shows nothing: a window whose device contexts draw nothing,
// dialogs that cancel, a shell that opens nothing. For running the editor
// where no one looks (benchmarks, long model walks in tests).
#pragma once
#include <memory>

#include "platform/graphics.h"
#include "platform/host.h"

class NullDC : public CDC, public CGraphics {
 public:
  CPen SelectObject(const CPen& p) override { return p; }
  CBrush SelectObject(const CBrush& b) override { return b; }
  CFont SelectObject(const CFont& f) override { return f; }
  COLORREF SetTextColor(COLORREF c) override { return c; }
  int SetBkMode(int m) override { return m; }
  float SetOpacity(float percent) override { return percent; }
  void FillRect(const CRect&, const CBrush&) override {}
  void Rectangle(int, int, int, int) override {}
  void Ellipse(int, int, int, int) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void Polygon(const CPoint*, int) override {}
  void TextOut(int, int, std::string_view) override {}
  void BitBlt(int, int, int, int, CDC&, int, int) override {}
  void BlendFaint(int, int, int, int, CDC&, int, int, const CFaint&) override {}
  int GetDeviceCaps(int) const override { return 96; }
  CGraphics& Graphics() override { return *this; }
  void FillPolygon(const CPoint*, int, const PathGradient&) override {}
  void DrawPolygon(const CPoint*, int, ARGB, float) override {}
  std::shared_ptr<const Picture> LoadPicture(const std::string&) override { return nullptr; }
  void FillRectangleTexture(const CRect&, const Picture&, const Affine&) override {}
};

class NullSpin : public ISpinEdit {
 public:
  void SetPos(int p) override { m_pos = p; }
  int GetPos() const override { return m_pos; }

 private:
  int m_pos = 0;
};

class NullWindow : public IViewWindow {
 public:
  std::unique_ptr<CDC> GetClientDC() override { return std::make_unique<NullDC>(); }
  std::unique_ptr<CDC> CreateMemoryDC(int, int) override { return std::make_unique<NullDC>(); }
  std::unique_ptr<CDC> CreateLayerDC(int, int) override { return std::make_unique<NullDC>(); }
  int ClientWidth() const override { return 1200; }
  void SetCapture() override {}
  void ReleaseCapture() override {}
  bool HasCapture() const override { return false; }
  ISpinEdit& CreateDepthBox(const CRect&, int, int, int, std::function<void()>) override { return m_spin; }
  ISpinEdit& CreateOpacityBox(const CRect&, std::function<void()>) override { return m_opacity; }

 private:
  NullSpin m_spin, m_opacity;
};

class NullDialogs : public IDialogs {
 public:
  bool FileDialog(const FileDialogRequest&, std::string&) override { return false; }
  bool ChooseColor(COLORREF, COLORREF&) override { return false; }
  bool ChooseFont(FontChoice&) override { return false; }
  int TextEntry(TextEntryData&) override { return IDCANCEL; }
  int Options(OptionsData&) override { return IDCANCEL; }
  int EasingCurve(EasingPoints&) override { return IDCANCEL; }
  void MessageBox(const std::string&, const std::string&) override {}
  int TrackPopupMenu(const std::vector<MenuItem>&, int, int) override { return 0; }
  void ShowStatus(const std::string&) override {}
};

class NullShell : public IShell {
 public:
  bool OpenUrl(const std::string&) override { return false; }
};

struct NullHost {
  NullWindow window;
  NullDialogs dialogs;
  NullShell shell;
};
