// The view's window: shows the composed picture and hands pointer input to
// the editor.
#pragma once
#include <QImage>
#include <QWidget>
#include <memory>

#include "platform/host.h"

class QSpinBox;

class ViewWidget : public QWidget, public IViewWindow {
  Q_OBJECT
 public:
  explicit ViewWidget(QWidget* parent = nullptr);
  ~ViewWidget() override;

  std::unique_ptr<CDC> GetClientDC() override;
  std::unique_ptr<CDC> CreateMemoryDC(int w, int h) override;
  int ClientWidth() const override { return width(); }
  void SetCapture() override;
  void ReleaseCapture() override;
  bool HasCapture() const override { return m_captured; }
  ISpinEdit& CreateDepthBox(const CRect& rect, int limit, int lo, int hi, std::function<void()> onChange) override;

  const QImage& Surface() const { return m_surface; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QImage m_surface;  // what the window shows: the editor's 1200 x 700 picture
  bool m_captured = false;
  std::unique_ptr<ISpinEdit> m_depthBox;
};
