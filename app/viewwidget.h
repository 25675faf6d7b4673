// The view's window: shows the picture the editor composed on its surface
// and hands pointer input to the editor.
#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/qt/qtsurfacewindow.h"

class CZoltView;

class ViewWidget : public QWidget, public QtSurfaceWindow {
  Q_OBJECT
 public:
  explicit ViewWidget(QWidget* parent = nullptr);
  // The editor the input goes to; recomposes its picture for the window.
  void SetView(CZoltView* view);
  CZoltView* View() const { return m_view; }

  int ClientWidth() const override { return width(); }
  // In the status bar of the main window the view sits in.

  // Runs after the editor has handled input that may have changed the
  // drawing: a release of either button, a double-click, a depth box change
  // made by the user.
  std::function<void()> onInputHandled;
  QSize sizeHint() const override;

 protected:
  // Only shows the surface: the editor composes through its own device
  // contexts, never in answer to a paint request.
  void paintEvent(QPaintEvent* e) override;
  // The timeline's width follows the client width.
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  // Notices a modal dialog opening while a press is handled.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  std::unique_ptr<ISpinEdit> MakeSpinBox(const CRect& rect, int limit, int lo, int hi, int start,
                                         std::function<void()> onChange);

  CZoltView* m_view = nullptr;
  QPointer<QWidget> m_watched;  // the window whose blocking is watched
  bool m_blockedDuringPress = false;
};
