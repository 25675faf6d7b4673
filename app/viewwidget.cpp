#include "app/viewwidget.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QStatusBar>

#include "app/commandtable.h"
#include "app/limitedspinbox.h"
#include "view/layout.h"
#include "view/zoltview.h"

namespace {
// Whether the key is one of the window's keys for undo, redo, cut, copy or
// paste, which act on the drawing wherever the keyboard is.
bool IsDrawingEditKey(const QKeyEvent& e) {
  const QKeySequence pressed(e.keyCombination());
  for (const Accelerator& acc : Accelerators()) {
    switch (acc.id) {
      case ID_EDIT_UNDO:
      case ID_EDIT_REDO:
      case ID_EDIT_CUT:
      case ID_EDIT_COPY:
      case ID_EDIT_PASTE:
        if (QKeySequence(QString::fromLatin1(acc.keys), QKeySequence::PortableText) == pressed) return true;
        break;
      default:
        break;
    }
  }
  return false;
}

// The depth box takes Enter to confirm a typed depth; elsewhere Enter plays
// the movie. Undo, redo and the clipboard keys are the drawing's, not the
// box's text's: the box lets the window's shortcuts have them.
class DepthSpinBox : public CLimitedSpinBox {
 public:
  using CLimitedSpinBox::CLimitedSpinBox;

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ShortcutOverride) {
      const auto* key = static_cast<QKeyEvent*>(e);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        e->accept();
        return true;
      }
      if (IsDrawingEditKey(*key)) {
        e->ignore();
        return true;
      }
    }
    return CLimitedSpinBox::event(e);
  }
  // Such a key whose command is not available now (nothing to redo) does
  // nothing, as anywhere else in the window.
  void keyPressEvent(QKeyEvent* e) override {
    if (IsDrawingEditKey(*e)) {
      e->ignore();
      return;
    }
    CLimitedSpinBox::keyPressEvent(e);
  }
};

class SpinEdit : public ISpinEdit {
 public:
  explicit SpinEdit(QSpinBox* box) : m_box(box) {}
  void SetPos(int pos) override {
    m_setting = true;
    m_box->setValue(pos);
    m_setting = false;
  }
  int GetPos() const override { return m_box->value(); }
  // True while the editor itself sets the value.
  bool Setting() const { return m_setting; }
  QSpinBox& Box() { return *m_box; }

 private:
  QSpinBox* m_box;
  bool m_setting = false;
};

CPoint At(const QMouseEvent* e) {
  QPoint p = e->position().toPoint();
  return CPoint{p.x(), p.y()};
}
}  // namespace

ViewWidget::ViewWidget(QWidget* parent) : QWidget(parent), QtSurfaceWindow(kPictureWidth, kPictureHeight) {
  Surface().fill(QColor(125, 125, 125));
  // Never smaller than the picture: in the frame's scroll area a smaller
  // window scrolls it instead.
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
  // Moves reach the editor with no button held, as the timeline and the
  // tools expect.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // A press takes the keyboard back from the depth box, so the editor's
  // shortcuts reach the editor again.
  setFocusPolicy(Qt::ClickFocus);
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
    return MakeSpinBox(rect, limit, lo, hi, 0, std::move(onChange));
  };
  opacityBoxFactory = [this](const CRect& rect, std::function<void()> onChange) {
    auto edit = MakeSpinBox(rect, 3, 0, 100, 100, std::move(onChange));
    static_cast<SpinEdit&>(*edit).Box().setToolTip(QStringLiteral("Opacity of the selection, in percent"));
    return edit;
  };
}

// A box of the palette at rect: a number lo..hi starting at start, of at most
// limit typed digits; onChange runs on every change, and a change the user
// made is then handled as input.
std::unique_ptr<ISpinEdit> ViewWidget::MakeSpinBox(const CRect& rect, int limit, int lo, int hi, int start,
                                                   std::function<void()> onChange) {
    auto* box = new DepthSpinBox(limit, true, this);
    box->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    box->setRange(lo, hi);
    box->setValue(start);
    auto edit = std::make_unique<SpinEdit>(box);
    connect(box, &QSpinBox::valueChanged, this, [this, cb = std::move(onChange), spin = edit.get()](int) {
      const bool byUser = !spin->Setting();
      cb();
      if (byUser && onInputHandled) onInputHandled();
    });
    box->show();
    // The keyboard starts on the canvas, where Enter plays and the editor's
    // keys work, not in the first box of the window.
    if (!window()->focusWidget()) setFocus(Qt::OtherFocusReason);
    return std::unique_ptr<ISpinEdit>(std::move(edit));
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

bool ViewWidget::eventFilter(QObject* watched, QEvent* e) {
  if (watched == m_watched && e->type() == QEvent::WindowBlocked) {
    m_blockedDuringPress = true;
    // The dialog must get the pointer.
    if (mouseGrabber() == this) releaseMouse();
  }
  return QWidget::eventFilter(watched, e);
}

void ViewWidget::mousePressEvent(QMouseEvent* e) {
  setFocus(Qt::MouseFocusReason);
  if (!m_view || e->button() != Qt::LeftButton) return;
  if (window() != m_watched) {
    if (m_watched) m_watched->removeEventFilter(this);
    m_watched = window();
    m_watched->installEventFilter(this);
  }
  m_blockedDuringPress = false;
  CPoint p = At(e);
  unsigned flags = 0;
  if (e->modifiers() & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (e->modifiers() & Qt::ControlModifier) flags |= MK_CONTROL;
  m_view->OnLButtonDown(p.x, p.y, flags);
  // A dialog the press opened (a swatch colour, a picture, a text) took the
  // button's release: the gesture ends here, as a release would end it.
  if (m_blockedDuringPress && HasCapture()) {
    m_view->OnLButtonUp(p.x, p.y);
    if (onInputHandled) onInputHandled();
  }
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
