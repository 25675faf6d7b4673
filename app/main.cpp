#include <QApplication>
#include <cstdio>

#include "app/appicon.h"
#include "app/commandline.h"
#include "app/zoltapp.h"
#include "platform/qt/qtservices.h"

namespace {
QStringList ArgumentsOf(int argc, char** argv) {
  QStringList list;
  for (int i = 0; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
  return list;
}

int Refuse(const QString& error) {
  std::fprintf(stderr, "zolt: %s\n", qPrintable(error));
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  // Help, version and exports need no window, and no display: they run
  // before any application object is made.
  CommandLine line = ParseCommandLine(ArgumentsOf(argc, argv));
  switch (line.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
      std::fputs(qPrintable(line.text), stdout);
      return 0;
    case CommandLine::Action::Export:
      return RunExports(line);
    case CommandLine::Action::Error:
      // The toolkit's own options (-style, -platform ...) are understood only
      // once it has taken them off the command line.
      if (!ArgumentsOf(argc, argv).filter(QStringLiteral("--export")).isEmpty()) return Refuse(line.text);
      break;
    case CommandLine::Action::Edit:
      break;
  }

  QApplication app(argc, argv);
  QApplication::setOrganizationName(kSettingsOrganisation);
  QApplication::setApplicationName(kSettingsApplication);
  QApplication::setApplicationVersion(QStringLiteral(ZOLT_VERSION));
  QApplication::setDesktopFileName(QString::fromLatin1(kDesktopEntryName));
  QApplication::setWindowIcon(ApplicationIcon());
  line = ParseCommandLine(QApplication::arguments());
  if (line.action == CommandLine::Action::Error) return Refuse(line.text);
  CZoltApp zolt;
  if (!zolt.InitInstance(QApplication::arguments())) return 1;
  return app.exec();
}
