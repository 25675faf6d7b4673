#include <QApplication>

#include "app/zoltapp.h"
#include "platform/qt/qtservices.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(kSettingsOrganisation);
  QApplication::setApplicationName(kSettingsApplication);
  CZoltApp zolt;
  if (!zolt.InitInstance(QApplication::arguments())) return 1;
  return app.exec();
}
