// One QGuiApplication for the whole test program (Qt's fonts and painters
// need it); it lives until the process ends.
#pragma once
#include <QGuiApplication>

inline void EnsureGuiApplication() {
  static int argc = 1;
  static char arg0[] = "render_tests";
  static char* argv[] = {arg0, nullptr};
  static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
  (void)app;
}
