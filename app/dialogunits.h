// Dialog layouts in dialog units: a quarter of the average character width
// across, an eighth of the character height down, in the dialog's own font.
#pragma once
#include <QFontMetrics>
#include <QRect>
#include <QWidget>

struct Dlu {
  double x, y;
  QRect operator()(int l, int t, int w, int h) const {
    return QRect(int(l * x + 0.5), int(t * y + 0.5), int(w * x + 0.5), int(h * y + 0.5));
  }
};

inline Dlu DialogUnitsOf(const QWidget& dialog) {
  const QFontMetrics fm(dialog.font());
  return Dlu{fm.averageCharWidth() / 4.0, fm.height() / 8.0};
}
