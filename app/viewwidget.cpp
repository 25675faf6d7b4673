#include "app/viewwidget.h"

#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>

namespace {
class SpinEdit : public ISpinEdit {
 public:
  explicit SpinEdit(QSpinBox* box) : m_box(box) {}
  void SetPos(int pos) override { m_box->setValue(pos); }
  int GetPos() const override { return m_box->value(); }

 private:
  QSpinBox* m_box;
};
}  // namespace

ViewWidget::ViewWidget(QWidget* parent) : QWidget(parent) {
  Surface().fill(QColor(125, 125, 125));
  setMinimumSize(200, 150);
  onChanged = [this] { update(); };
  onCapture = [this](bool on) {
    if (on)
      grabMouse();
    else
      releaseMouse();
  };
  depthBoxFactory = [this](const CRect& rect, int limit, int lo, int hi, std::function<void()> onChange) {
    auto* box = new QSpinBox(this);
    box->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    box->setRange(lo, hi);
    box->setValue(0);
    if (QLineEdit* edit = box->findChild<QLineEdit*>()) edit->setMaxLength(limit);
    connect(box, &QSpinBox::valueChanged, this, [cb = std::move(onChange)](int) { cb(); });
    box->show();
    return std::unique_ptr<ISpinEdit>(new SpinEdit(box));
  };
}

void ViewWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  // The picture is 1200 x 700; a larger window shows nothing beyond it.
  p.drawImage(QPoint(0, 0), Surface());
}
