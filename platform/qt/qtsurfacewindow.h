// A window stand-in on a QImage: client device contexts draw on the surface,
// memory contexts get surfaces of their own, which are kept and lent again
// once their context is released (a redraw then allocates nothing). The
// application's view widget builds on it; tests use it alone, off screen.
#pragma once
#include <QImage>
#include <functional>
#include <memory>
#include <vector>

#include "platform/host.h"

class QtSurfaceWindow : public IViewWindow {
 public:
  explicit QtSurfaceWindow(int width = 1200, int height = 700);
  ~QtSurfaceWindow() override;

  std::unique_ptr<CDC> GetClientDC() override;
  std::unique_ptr<CDC> CreateMemoryDC(int w, int h) override;
  std::unique_ptr<CDC> CreateLayerDC(int w, int h) override;
  bool RepeatsDrawingExactly() const override { return true; }
  // The shared render cache's passing results, and the memory surfaces no
  // context holds, go once the frames have passed; on forgetting the
  // drawing, every kept result and every decoded picture nothing holds.
  void SetFramesPassing(bool passing) override;
  void ForgetDrawing() override;
  int ClientWidth() const override { return m_clientWidth; }
  void SetCapture() override;
  void ReleaseCapture() override;
  bool HasCapture() const override { return m_captured; }
  ISpinEdit& CreateDepthBox(const CRect& rect, int limit, int lo, int hi, std::function<void()> onChange) override;
  ISpinEdit& CreateOpacityBox(const CRect& rect, std::function<void()> onChange) override;

  QImage& Surface() { return m_surface; }
  void SetClientWidth(int w) { m_clientWidth = w; }
  ISpinEdit* DepthBox() { return m_depthBox.get(); }
  ISpinEdit* OpacityBox() { return m_opacityBox.get(); }
  // The memory surfaces kept to lend, held by a context or free.
  std::size_t MemorySurfaceCount() const { return m_memorySurfaces.size(); }

  // Runs after a client device context was released (the window shows it).
  std::function<void()> onChanged;
  std::function<void(bool)> onCapture;
  // Makes the real depth box control; without it a plain number is kept.
  std::function<std::unique_ptr<ISpinEdit>(const CRect&, int, int, int, std::function<void()>)> depthBoxFactory;
  // The same for the opacity box.
  std::function<std::unique_ptr<ISpinEdit>(const CRect&, std::function<void()>)> opacityBoxFactory;

 private:
  // A surface of the size and format no context holds, or a new one; its
  // pixels are as the last context left them.
  std::shared_ptr<QImage> LendSurface(int w, int h, QImage::Format format);
  void DropFreeSurfaces();

  QImage m_surface;
  int m_clientWidth;
  bool m_captured = false;
  std::unique_ptr<ISpinEdit> m_depthBox, m_opacityBox;
  // Memory surfaces made so far; one no context holds is free to lend.
  std::vector<std::shared_ptr<QImage>> m_memorySurfaces;
};
