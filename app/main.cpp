#include <QApplication>
#include <cstdio>

#include "app/appicon.h"
#include "app/commandline.h"
#include "app/zoltapp.h"
#include "platform/memory.h"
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


// The window needs a display; without one the toolkit would abort.
bool HasDisplay(const QStringList& arguments) {
  for (const char* v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
    if (!qEnvironmentVariableIsEmpty(v)) return true;
  for (const QString& a : arguments)
    if (a == QLatin1String("-platform") || a.startsWith(QLatin1String("-platform=")) ||
        a == QLatin1String("--platform") || a.startsWith(QLatin1String("--platform=")))
      return true;
  return false;
}
}  // namespace

int main(int argc, char** argv) {
  KeepFreedMemoryReturnable();
  // Everything but the window needs no display: the command line is read,
  // and help, version, exports and errors handled, before any application
  // object is made.
  const QStringList arguments = ArgumentsOf(argc, argv);
  CommandLine line = ParseCommandLine(WithoutToolkitOptions(arguments));
  switch (line.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
      std::fputs(qPrintable(line.text), stdout);
      return 0;
    case CommandLine::Action::Export:
      return RunExports(line);
    case CommandLine::Action::Error:
      return Refuse(line.text);
    case CommandLine::Action::Edit:
      break;
  }
  if (!HasDisplay(arguments)) {
    std::fputs("zolt: there is no display to open the window on (DISPLAY is not set); "
               "the exports (--export and the other --export options) need none\n",
               stderr);
    return 1;
  }

  // The drawing the command line names is read meanwhile.
  const QString named = line.drawing;
  std::future<Result<LoadedDrawing>> early;
  if (!named.isEmpty()) early = CZoltApp::ReadNamedDrawing(named);
  QApplication app(argc, argv);
  QApplication::setOrganizationName(kSettingsOrganisation);
  QApplication::setApplicationName(kSettingsApplication);
  QApplication::setApplicationVersion(QStringLiteral(ZOLT_VERSION));
  QApplication::setDesktopFileName(QString::fromLatin1(kDesktopEntryName));
  QApplication::setWindowIcon(ApplicationIcon());
  line = ParseCommandLine(QApplication::arguments());
  if (line.action == CommandLine::Action::Error) return Refuse(line.text);
  if (line.drawing != named) early = {};  // read under another name than the window opens
  CZoltApp zolt;
  if (!zolt.InitInstance(QApplication::arguments(), {}, std::move(early))) return 1;
  return app.exec();
}
