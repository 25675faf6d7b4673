// The view's window: shows the editor's composed picture and hands pointer
// input to the editor.
#pragma once
#include <QWidget>

#include "platform/qt/qtsurfacewindow.h"

class ViewWidget : public QWidget, public QtSurfaceWindow {
  Q_OBJECT
 public:
  explicit ViewWidget(QWidget* parent = nullptr);
  int ClientWidth() const override { return width(); }

 protected:
  void paintEvent(QPaintEvent* e) override;
};
