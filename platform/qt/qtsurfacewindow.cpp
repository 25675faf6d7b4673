#include "platform/qt/qtsurfacewindow.h"

#include <algorithm>

#include "platform/qt/qtdc.h"
#include "platform/qt/rendercache.h"

namespace {
class ClientDC : public QtDC {
 public:
  ClientDC(QImage* surface, std::function<void()>* changed) : QtDC(surface), m_changed(changed) {}
  ~ClientDC() override {
    Flush();
    if (*m_changed) (*m_changed)();
  }
  // Showing a whole composed picture costs no copy.
  void BitBlt(int x, int y, int w, int h, CDC& src, int sx, int sy) override {
    if (!ShareWholeSurface(x, y, w, h, src, sx, sy)) QtDC::BitBlt(x, y, w, h, src, sx, sy);
  }

 private:
  std::function<void()>* m_changed;
};

class NumberBox : public ISpinEdit {
 public:
  NumberBox(int lo, int hi, std::function<void()> onChange) : m_lo(lo), m_hi(hi), m_onChange(std::move(onChange)) {}
  void SetPos(int pos) override {
    m_pos = std::clamp(pos, m_lo, m_hi);
    if (m_onChange) m_onChange();
  }
  int GetPos() const override { return m_pos; }
  void SetOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

 private:
  int m_lo, m_hi, m_pos = 0;
  std::function<void()> m_onChange;
};
}  // namespace

QtSurfaceWindow::QtSurfaceWindow(int width, int height)
    : m_surface(width, height, QImage::Format_RGB32), m_clientWidth(width) {
  m_surface.fill(Qt::white);
}

QtSurfaceWindow::~QtSurfaceWindow() = default;

std::unique_ptr<CDC> QtSurfaceWindow::GetClientDC() { return std::make_unique<ClientDC>(&m_surface, &onChanged); }

std::shared_ptr<QImage> QtSurfaceWindow::LendSurface(int w, int h, QImage::Format format) {
  const QSize size(std::max(w, 1), std::max(h, 1));
  // Free, and not sharing its pixels with the window since the last
  // whole-surface copy (painting on it would copy them first).
  for (const auto& s : m_memorySurfaces)
    if (s.use_count() == 1 && s->isDetached() && s->size() == size && s->format() == format) return s;
  // A few sizes are in use at once (the picture, the timeline strip, the
  // kept panel pictures, the onion skin's layers); forget free surfaces
  // beyond that.
  constexpr std::size_t kKept = 8;
  if (m_memorySurfaces.size() >= kKept) DropFreeSurfaces();
  auto surface = std::make_shared<QImage>(size, format);
  surface->fill(Qt::black);
  if (m_memorySurfaces.size() < kKept) m_memorySurfaces.push_back(surface);
  return surface;
}

void QtSurfaceWindow::DropFreeSurfaces() {
  std::erase_if(m_memorySurfaces, [](const std::shared_ptr<QImage>& s) { return s.use_count() == 1; });
}

void QtSurfaceWindow::SetFramesPassing(bool passing) {
  if (passing) {
    SharedRenderCache().BeginPassing();
    return;
  }
  SharedRenderCache().EndPassing();
  DropFreeSurfaces();  // the played frames' canvas among them
}

void QtSurfaceWindow::ForgetDrawing() {
  SharedRenderCache().Clear();
  SharedPictureCache().ForgetUnheld();
  DropFreeSurfaces();
}

std::unique_ptr<CDC> QtSurfaceWindow::CreateMemoryDC(int w, int h) {
  return std::make_unique<QtDC>(LendSurface(w, h, QImage::Format_RGB32));
}

std::unique_ptr<CDC> QtSurfaceWindow::CreateLayerDC(int w, int h) {
  auto surface = LendSurface(w, h, QImage::Format_ARGB32_Premultiplied);
  surface->fill(Qt::transparent);
  return std::make_unique<QtDC>(std::move(surface));
}

void QtSurfaceWindow::SetCapture() {
  m_captured = true;
  if (onCapture) onCapture(true);
}

void QtSurfaceWindow::ReleaseCapture() {
  m_captured = false;
  if (onCapture) onCapture(false);
}

ISpinEdit& QtSurfaceWindow::CreateDepthBox(const CRect& rect, int limit, int lo, int hi,
                                           std::function<void()> onChange) {
  if (depthBoxFactory)
    m_depthBox = depthBoxFactory(rect, limit, lo, hi, std::move(onChange));
  else
    m_depthBox = std::make_unique<NumberBox>(lo, hi, std::move(onChange));
  return *m_depthBox;
}

ISpinEdit& QtSurfaceWindow::CreateOpacityBox(const CRect& rect, std::function<void()> onChange) {
  if (opacityBoxFactory) {
    m_opacityBox = opacityBoxFactory(rect, std::move(onChange));
  } else {
    auto box = std::make_unique<NumberBox>(0, 100, nullptr);
    box->SetPos(100);
    box->SetOnChange(std::move(onChange));
    m_opacityBox = std::move(box);
  }
  return *m_opacityBox;
}
