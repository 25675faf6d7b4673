// What printing and print preview show: the current frame's canvas, as the
// editor last composed it on the window's surface.
#pragma once
#include <QImage>
#include <QRect>

class CZoltView;
class QPainter;
class QPrinter;
class QtSurfaceWindow;

// Recomposes the window's picture without the onion skin and returns its
// canvas rectangle (the part of it inside the 1200 x 700 picture; null when
// none is).
QImage CanvasPicture(CZoltView& view, QtSurfaceWindow& window);

// Draws picture at the top left of page, one picture pixel as devicePixels
// device pixels, shrunk to fit the page and keeping its proportions.
void PaintPicture(QPainter& painter, const QImage& picture, const QRect& page, double devicePixels);

// Prints the canvas on one page of printer; false when the printer could
// not be started.
bool PrintCanvas(QPrinter& printer, CZoltView& view, QtSurfaceWindow& window);
