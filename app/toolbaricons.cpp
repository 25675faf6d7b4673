/*
 * Paints small pictures in code, so no image files are loaded. ToolBarIcon picks a paint function
 * by command id, and Draw runs it on a fresh transparent image and wraps the result in an icon.
 * Page and Lines are shared by several pictures and leave their own pen and brush set, so later
 * steps must choose theirs again. Since a painter serves one picture only, smoothing and mirroring
 * set for one never reach the next.
 */
#include "app/toolbaricons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>
#include <functional>

#include "app/commandtable.h"

namespace {
const QColor kInk(0, 0, 0);
const QColor kPaper(255, 255, 255);
const QColor kFolder(255, 255, 0);
const QColor kFolderShade(192, 192, 0);
const QColor kGrey(192, 192, 192);
const QColor kDark(128, 128, 128);

QPolygon Poly(std::initializer_list<QPoint> points) { return QPolygon(QList<QPoint>(points)); }

// A page with a dog-eared top-right corner, outline inside (l, t, r, b).
void Page(QPainter& p, int l, int t, int r, int b) {
  // The one-pixel outline lies on r and b themselves: (2, 0, 13, 14) fills columns 2 to 13 and
  // rows 0 to 14, the last row of the image.
  p.setPen(kInk);
  p.setBrush(kPaper);
  p.drawPolygon(Poly({{l, t}, {r - 3, t}, {r, t + 3}, {r, b}, {l, b}}));
  p.drawPolyline(Poly({{r - 3, t}, {r - 3, t + 3}, {r, t + 3}}));
}

// Rows are two pixels apart, so top 3 and count 3 give rows 3, 5 and 7. The pen stays dark
// afterwards.
void Lines(QPainter& p, int l, int r, int top, int count) {
  p.setPen(kDark);
  for (int i = 0; i < count; ++i) p.drawLine(l, top + 2 * i, r, top + 2 * i);
}

void BlankPage(QPainter& p) { Page(p, 2, 0, 13, 14); }

void OpenFolder(QPainter& p) {
  p.setPen(kInk);
  p.setBrush(kFolderShade);
  p.drawPolygon(Poly({{0, 3}, {1, 2}, {4, 2}, {5, 3}, {11, 3}, {11, 13}, {0, 13}}));
  p.setBrush(kFolder);
  p.drawPolygon(Poly({{3, 7}, {15, 7}, {12, 13}, {0, 13}}));
  // the arrow of opening
  p.drawLine(9, 1, 12, 0);
  p.drawLine(12, 0, 14, 2);
  p.drawLine(14, 2, 13, 4);
}

void Disk(QPainter& p) {
  p.setPen(kInk);
  p.setBrush(QColor(0, 0, 128));
  p.drawPolygon(Poly({{1, 1}, {13, 1}, {14, 2}, {14, 14}, {1, 14}}));
  p.setBrush(kPaper);
  // With a one-pixel pen drawRect covers one pixel more than its width and height: here columns 3
  // to 12 and rows 1 to 6.
  p.drawRect(3, 1, 9, 5);
  p.setPen(kDark);
  p.drawLine(5, 3, 10, 3);
  p.setPen(kInk);
  p.setBrush(kGrey);
  p.drawRect(4, 9, 7, 5);
  p.setBrush(kInk);
  p.drawRect(5, 10, 1, 3);
}

void Scissors(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 1.2));
  p.drawLine(QPointF(5.5, 9), QPointF(10.5, 0.5));
  p.drawLine(QPointF(10.5, 9), QPointF(5.5, 0.5));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0, 0, 160), 1.4));
  p.drawEllipse(QPointF(4.5, 11.5), 2.5, 2.5);
  p.drawEllipse(QPointF(11.5, 11.5), 2.5, 2.5);
}

void TwoPages(QPainter& p) {
  Page(p, 0, 0, 8, 9);
  Lines(p, 2, 5, 3, 3);
  // Drawn second, so its white fill hides the first page's corner; that page's text ends at column
  // 5, just left of it.
  Page(p, 6, 5, 15, 14);
  Lines(p, 8, 12, 8, 3);
}

void Clipboard(QPainter& p) {
  p.setPen(kInk);
  p.setBrush(QColor(128, 64, 0));
  p.drawRect(1, 2, 11, 12);
  p.setBrush(kGrey);
  p.drawRect(4, 0, 5, 3);
  Page(p, 7, 6, 15, 14);
  Lines(p, 9, 12, 9, 3);
}

void Printer(QPainter& p) {
  p.setPen(kInk);
  p.setBrush(kPaper);
  p.drawRect(3, 0, 9, 6);
  Lines(p, 5, 10, 2, 2);
  // Lines left the dark pen set; the body needs the ink outline.
  p.setPen(kInk);
  p.setBrush(kGrey);
  p.drawPolygon(Poly({{2, 6}, {13, 6}, {15, 8}, {15, 12}, {0, 12}, {0, 8}}));
  p.setPen(QColor(0, 192, 0));
  p.drawPoint(12, 9);
  p.setPen(kInk);
  p.setBrush(kPaper);
  p.drawRect(3, 11, 9, 3);
}

void QuestionMark(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath hook;
  hook.moveTo(4, 5);
  hook.cubicTo(4, 0.5, 12, 0.5, 12, 4.5);
  hook.cubicTo(12, 7, 8, 7, 8, 10);
  p.setBrush(Qt::NoBrush);
  // The flat cap ends the stem at y = 10, which keeps a gap above the dot at 11.8.
  p.setPen(QPen(QColor(0, 0, 192), 2.2, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(hook);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 192));
  p.drawRect(QRectF(6.9, 11.8, 2.2, 2.2));
}

// A curved arrow that comes back to the left (undo), or mirrored, to the
// right (redo).
void TurnArrow(QPainter& p, bool back) {
  p.setRenderHint(QPainter::Antialiasing);
  if (!back) {
    // Together these map x to 16 - x, so the tip at 0.5 lands at 15.5. Scaling first would give
    // -16 - x, outside the image.
    p.translate(kButtonWidth, 0);
    p.scale(-1, 1);
  }
  const QColor blue(0, 0, 160);
  QPainterPath arc;
  arc.moveTo(5, 5.5);
  arc.cubicTo(9, 3, 14.5, 4.5, 14, 9);
  arc.cubicTo(13.6, 12.2, 10.5, 13.5, 7, 13.5);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(blue, 1.7, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(arc);
  p.setPen(Qt::NoPen);
  p.setBrush(blue);
  // The head covers the arc's blunt start at (5, 5.5).
  p.drawPolygon(QPolygonF({QPointF(0.5, 7), QPointF(6.5, 1.5), QPointF(7, 9.5)}));
}

void UndoArrow(QPainter& p) { TurnArrow(p, true); }
void RedoArrow(QPainter& p) { TurnArrow(p, false); }

QIcon Draw(const std::function<void(QPainter&)>& paint) {
  QImage image(kButtonWidth, kButtonHeight, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels until it is filled.
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image is converted.
    QPainter p(&image);
    paint(p);
  }
  return QIcon(QPixmap::fromImage(image));
}
}  // namespace

QIcon ToolBarIcon(int id) {
  switch (id) {
    case ID_FILE_NEW: return Draw(BlankPage);
    case ID_FILE_OPEN: return Draw(OpenFolder);
    case ID_FILE_SAVE: return Draw(Disk);
    case ID_EDIT_CUT: return Draw(Scissors);
    case ID_EDIT_COPY: return Draw(TwoPages);
    case ID_EDIT_PASTE: return Draw(Clipboard);
    case ID_EDIT_UNDO: return Draw(UndoArrow);
    case ID_EDIT_REDO: return Draw(RedoArrow);
    case ID_FILE_EXPORT: return Draw(Printer);
    case ID_APP_ABOUT: return Draw(QuestionMark);
    default: return QIcon();
  }
}
