#include "app/viewwidget.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>

#include "view/layout.h"
#include "view/zoltview.h"

namespace {
class SpinEdit : public ISpinEdit {
 public:
  explicit SpinEdit(QSpinBox* box) : m_box(box) {}
  void SetPos(int pos) override { m_box->setValue(pos); }
  int GetPos() const override { return m_box->value(); }

 private:
  QSpinBox* m_box;
};

CPoint At(const QMouseEvent* e) {
  QPoint p = e->position().toPoint();
  return CPoint{p.x(), p.y()};
}
}  // namespace

ViewWidget::ViewWidget(QWidget* parent) : QWidget(parent), QtSurfaceWindow(kPictureWidth, kPictureHeight) {
  Surface().fill(QColor(125, 125, 125));
  setMinimumSize(200, 150);
  // Moves reach the editor with no button held, as the timeline and the
  // tools expect.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The right button's menus are the editor's, opened on release; the frame's
  // own bar menu must not answer it.
  setContextMenuPolicy(Qt::PreventContextMenu);
  onChanged = [this] { update(); };
  onCapture = [this](bool on) {
    if (on && isVisible())
      grabMouse();
    else if (!on)
      releaseMouse();
  };
  depthBoxFactory = [this](const CRect& rect, int limit, int lo, int hi, std::function<void()> onChange) {
    auto* box = new QSpinBox(this);
    box->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    box->setRange(lo, hi);
    box->setValue(0);
    if (QLineEdit* edit = box->findChild<QLineEdit*>()) edit->setMaxLength(limit);
    connect(box, &QSpinBox::valueChanged, this, [this, cb = std::move(onChange)](int) {
      cb();
      if (onInputHandled) onInputHandled();
    });
    box->show();
    return std::unique_ptr<ISpinEdit>(new SpinEdit(box));
  };
}

void ViewWidget::SetView(CZoltView* view) { m_view = view; }

QSize ViewWidget::sizeHint() const { return QSize(kPictureWidth, kPictureHeight); }

void ViewWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The picture is 1200 x 700; a larger window shows nothing beyond it.
  const QImage& picture = Surface();
  QRegion outside = QRegion(rect()).subtracted(QRegion(picture.rect()));
  for (const QRect& r : outside) p.fillRect(r, palette().window());
  p.drawImage(QPoint(0, 0), picture);
}

void ViewWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (m_view) m_view->Redraw();
}

void ViewWidget::mousePressEvent(QMouseEvent* e) {
  if (!m_view || e->button() != Qt::LeftButton) return;
  CPoint p = At(e);
  m_view->OnLButtonDown(p.x, p.y);
}

void ViewWidget::mouseMoveEvent(QMouseEvent* e) {
  if (!m_view) return;
  CPoint p = At(e);
  m_view->OnMouseMove(p.x, p.y);
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (!m_view) return;
  CPoint p = At(e);
  if (e->button() == Qt::LeftButton)
    m_view->OnLButtonUp(p.x, p.y);
  else if (e->button() == Qt::RightButton)
    m_view->OnRButtonUp(p.x, p.y);
  else
    return;
  if (onInputHandled) onInputHandled();
}

// The second press of a double-click arrives as the double-click alone.
void ViewWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  if (!m_view || e->button() != Qt::LeftButton) return;
  CPoint p = At(e);
  m_view->OnLButtonDblClk(p.x, p.y);
  if (onInputHandled) onInputHandled();
}
