#include "app/viewwidget.h"

#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>

#include "platform/qt/qtdc.h"

namespace {
// A client-area context: draws on the window's surface and asks for a repaint
// when released.
class ClientDC : public QtDC {
 public:
  ClientDC(QImage* surface, QWidget* widget) : QtDC(surface), m_widget(widget) {}
  ~ClientDC() override {
    Flush();
    m_widget->update();
  }

 private:
  QWidget* m_widget;
};

class SpinEdit : public ISpinEdit {
 public:
  explicit SpinEdit(QSpinBox* box) : m_box(box) {}
  void SetPos(int pos) override { m_box->setValue(pos); }
  int GetPos() const override { return m_box->value(); }

 private:
  QSpinBox* m_box;
};
}  // namespace

ViewWidget::ViewWidget(QWidget* parent) : QWidget(parent), m_surface(1200, 700, QImage::Format_RGB32) {
  m_surface.fill(QColor(125, 125, 125));
  setMinimumSize(200, 150);
  setFocusPolicy(Qt::ClickFocus);
}

ViewWidget::~ViewWidget() = default;

std::unique_ptr<CDC> ViewWidget::GetClientDC() { return std::make_unique<ClientDC>(&m_surface, this); }

std::unique_ptr<CDC> ViewWidget::CreateMemoryDC(int w, int h) { return std::make_unique<QtDC>(w, h); }

void ViewWidget::SetCapture() {
  m_captured = true;
  grabMouse();
}

void ViewWidget::ReleaseCapture() {
  m_captured = false;
  releaseMouse();
}

ISpinEdit& ViewWidget::CreateDepthBox(const CRect& rect, int limit, int lo, int hi, std::function<void()> onChange) {
  auto* box = new QSpinBox(this);
  box->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
  box->setRange(lo, hi);
  box->setValue(0);
  box->setFrame(true);
  if (QLineEdit* edit = box->findChild<QLineEdit*>()) edit->setMaxLength(limit);
  connect(box, &QSpinBox::valueChanged, this, [cb = std::move(onChange)](int) { cb(); });
  box->show();
  m_depthBox = std::make_unique<SpinEdit>(box);
  return *m_depthBox;
}

void ViewWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.drawImage(QPoint(0, 0), m_surface);
}
