// Driving the real Qt dialogs and popup menus from a test: each opens its
// own event loop, so the test acts from a timer once it shows.
#pragma once
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/mainfrm.h"

// Runs act on the widget find() yields, once it shows.
template <class W>
inline void OnceShown(std::function<W*()> find, std::function<void(W*)> act) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, find, act] {
    W* w = find();
    if (!w || !w->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    act(w);
  });
  timer->start();
}

// Runs act on the next modal dialog of type W once it shows. A dialog that
// act leaves open is closed a moment later and fails the test, rather than
// waiting for ever.
template <class W>
inline void WhenShown(std::function<void(W*)> act) {
  OnceShown<W>([] { return qobject_cast<W*>(QApplication::activeModalWidget()); },
               [act](W* w) {
                 act(w);
                 QPointer<W> left(w);
                 QTimer::singleShot(3000, [left] {
                   if (!left || !left->isVisible()) return;
                   ADD_FAILURE() << "the dialog did not close";
                   left->reject();
                 });
               });
}

// Goes to the file's folder, types its name into the dialog's file name
// field and presses the accept button (Save or Open).
inline void TypeFileName(const QString& path) {
  WhenShown<QFileDialog>([path](QFileDialog* dialog) {
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_TRUE(edit && buttons);
    dialog->setDirectory(QFileInfo(path).absolutePath());
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, QFileInfo(path).fileName());
    // Saving: Return closes the completion list that typing opened, and the
    // accept button takes the name. Opening: the button takes it at once
    // (there Return would pick the completion list's folder).
    if (dialog->acceptMode() == QFileDialog::AcceptSave) QTest::keyClick(edit, Qt::Key_Return);
    for (QAbstractButton* b : buttons->buttons()) {
      if (!dialog->isVisible() || buttons->buttonRole(b) != QDialogButtonBox::AcceptRole) continue;
      // Open is enabled once the dialog has listed the folder and found the file.
      for (int i = 0; i < 100 && !b->isEnabled(); ++i) QTest::qWait(20);
      QTest::mouseClick(b, Qt::LeftButton);
    }
  });
}

// A shortcut pressed in the editor's window, made active again first (the
// offscreen platform does not hand activation back when a dialog closes).
inline void Press(CMainFrame& frame, Qt::Key key) {
  frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  QTest::keyClick(&frame, key, Qt::ControlModifier);
}

// Runs act on the next popup menu once it shows (a menu of the menu bar, or
// one a view handler opened with its own event loop).
inline void WhenMenuShown(std::function<void(QMenu*)> act) {
  OnceShown<QMenu>([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }, std::move(act));
}

// Clicks the item of the menu whose text (without its shortcut) is label.
inline void ClickItem(QMenu* menu, const QString& label) {
  for (QAction* a : menu->actions())
    if (a->text().section(QLatin1Char('\t'), 0, 0) == label) {
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
      return;
    }
  ADD_FAILURE() << "no item " << label.toStdString();
  menu->close();
}
