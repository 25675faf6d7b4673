#include "app/printing.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "platform/qt/qtsurfacewindow.h"
#include "view/zoltview.h"

QImage CanvasPicture(CZoltView& view, QtSurfaceWindow& window) {
  view.Redraw();
  QRect canvas(view.m_nCanvasX, view.m_nCanvasY, view.m_nMovieWidth, view.m_nMovieHeight);
  QRect shown = canvas.intersected(window.Surface().rect());
  if (shown.isEmpty()) return QImage();
  return window.Surface().copy(shown);
}

void PaintPicture(QPainter& painter, const QImage& picture, const QRect& page, double devicePixels) {
  if (picture.isNull() || page.isEmpty()) return;
  double scale = devicePixels > 0 ? devicePixels : 1.0;
  scale = std::min({scale, double(page.width()) / picture.width(), double(page.height()) / picture.height()});
  QRectF target(page.topLeft(), QSizeF(picture.width() * scale, picture.height() * scale));
  painter.drawImage(target, picture);
}

bool PrintCanvas(QPrinter& printer, CZoltView& view, QtSurfaceWindow& window) {
  QImage picture = CanvasPicture(view, window);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The painter's origin is the printable area's top left; one screen pixel
  // is a 96th of an inch on paper.
  QRect page(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
  PaintPicture(painter, picture, page, printer.resolution() / 96.0);
  return painter.end();
}
