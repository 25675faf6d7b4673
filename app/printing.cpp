#include "app/printing.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "platform/qt/qtsurfacewindow.h"
#include "view/zoltview.h"

QImage CanvasPicture(CZoltView& view, QtSurfaceWindow& window) {
  // The frame itself: the onion skin is the window's aid only.
  const bool onion = view.OnionSkin();
  view.SetOnionSkin(false);
  view.Redraw();
  view.SetOnionSkin(onion);
  QRect canvas(view.m_nCanvasX, view.m_nCanvasY, view.m_nMovieWidth, view.m_nMovieHeight);
  QRect shown = canvas.intersected(window.Surface().rect());
  QImage picture = shown.isEmpty() ? QImage() : window.Surface().copy(shown);
  if (onion) view.Redraw();
  return picture;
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
