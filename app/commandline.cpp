#include "app/commandline.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QFileInfo>
#include <cstdio>

#include "app/batchexport.h"

namespace {
const QString kExport = QStringLiteral("export");
const QString kExportHtml = QStringLiteral("export-html");

// What is wrong with the outputs of a batch run, or empty.
QString ExportFault(const QCommandLineParser& p, const CommandLine& line) {
  for (const QString& option : {kExport, kExportHtml})
    if (p.isSet(option) && p.value(option).isEmpty()) return QStringLiteral("--%1 needs a file name.").arg(option);
  if (!line.swfOutput.isEmpty() && !line.htmlOutput.isEmpty()) {
    const QFileInfo swf(line.swfOutput), html(line.htmlOutput);
    const bool same = swf.absoluteFilePath() == html.absoluteFilePath() ||
                      (swf.exists() && html.exists() && swf.canonicalFilePath() == html.canonicalFilePath());
    if (same) return QStringLiteral("--export and --export-html name the same file, %1.").arg(line.swfOutput);
  }
  if (line.drawing.isEmpty())
    return QStringLiteral("--%1 needs the drawing to export.").arg(p.isSet(kExport) ? kExport : kExportHtml);
  return {};
}

void Declare(QCommandLineParser& p) {
  p.setApplicationDescription(QStringLiteral("Zolt: an editor of small animated vector movies."));
  p.addOption({kExport, QStringLiteral("Export the drawing to the SWF file <file> without opening a window."),
               QStringLiteral("file")});
  p.addOption({kExportHtml,
               QStringLiteral("Export the drawing to the HTML5 banner page <file> without opening a window."),
               QStringLiteral("file")});
  // Not the toolkit's help option, which also takes --help-all for the
  // toolkit's own options: those are Qt's to list, with an application
  // object and a display. --help-all is refused as any unknown option is.
  p.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays help on commandline options.")});
  p.addVersionOption();
  p.addPositionalArgument(QStringLiteral("drawing"), QStringLiteral("The .fat drawing to open or export."),
                          QStringLiteral("[drawing]"));
}
}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser p;
  Declare(p);
  CommandLine line;
  if (!p.parse(arguments)) {
    line.action = CommandLine::Action::Error;
    line.text = p.errorText();
    return line;
  }
  if (p.isSet(QStringLiteral("help"))) {
    line.action = CommandLine::Action::Help;
    // Without an application object the parser cannot know the program's name.
    line.text = p.helpText().replace(QStringLiteral("<executable_name>"),
                                     arguments.isEmpty() ? QStringLiteral("zolt") : QFileInfo(arguments[0]).fileName());
    return line;
  }
  if (p.isSet(QStringLiteral("version"))) {
    line.action = CommandLine::Action::Version;
    line.text = QStringLiteral("zolt %1\n").arg(QStringLiteral(ZOLT_VERSION));
    return line;
  }
  const QStringList positional = p.positionalArguments();
  if (positional.size() > 1) {
    line.action = CommandLine::Action::Error;
    line.text = QStringLiteral("Only one drawing can be named; got %1.").arg(positional.size());
    return line;
  }
  if (!positional.isEmpty()) line.drawing = positional.first();
  if (p.isSet(kExport) || p.isSet(kExportHtml)) {
    line.action = CommandLine::Action::Export;
    if (p.isSet(kExport)) line.swfOutput = p.value(kExport);
    if (p.isSet(kExportHtml)) line.htmlOutput = p.value(kExportHtml);
    line.text = ExportFault(p, line);
    if (!line.text.isEmpty()) line.action = CommandLine::Action::Error;
  }
  return line;
}

QStringList WithoutToolkitOptions(const QStringList& arguments) {
  // The options every Qt program takes (QGuiApplication's and QApplication's),
  // with a value or without one.
  static const QStringList kWithValue = {
      "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry", "qwindowicon",
      "icon",     "qwindowtitle",       "title",         "session", "display",        "name",     "style",
      "stylesheet", "visual",           "ncols",         "qmljsdebugger"};
  static const QStringList kFlags = {"reverse", "widgetcount", "nograb", "dograb", "sync", "cmap", "testability"};
  QStringList kept;
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    if (a == QLatin1String("--")) {
      kept << arguments.mid(i);
      break;
    }
    if (i == 0 || !a.startsWith(QLatin1Char('-'))) {
      kept << a;
      continue;
    }
    const QString option = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
    const QString name = option.section(QLatin1Char('='), 0, 0);
    if (kWithValue.contains(name)) {
      if (!option.contains(QLatin1Char('='))) ++i;  // its value follows
    } else if (!kFlags.contains(name)) {
      kept << a;
    }
  }
  return kept;
}

int RunExports(const CommandLine& line) {
  // Texts are exported with the outlines of the faces the editor draws
  // them with, which Qt's font database gives: on the off-screen platform,
  // so that no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // What Qt says about its set-up (a runtime folder it makes up) is none of
  // the user's business here: the run says one line, or nothing.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "zolt: %s\n", qPrintable(text));
  });
  static int argc = 1;
  static char arg0[] = "zolt";
  static char* argv[] = {arg0, nullptr};
  QGuiApplication fonts(argc, argv);
  const std::string drawing = line.drawing.toStdString();
  Status exported;
  if (!line.swfOutput.isEmpty()) exported = ExportDrawingToSwf(drawing, line.swfOutput.toStdString());
  if (exported && !line.htmlOutput.isEmpty()) {
    std::vector<std::string> warnings;
    exported = ExportDrawingToHtml(drawing, line.htmlOutput.toStdString(), warnings);
    for (const std::string& w : warnings) std::fprintf(stderr, "zolt: warning: %s\n", w.c_str());
  }
  if (exported) return 0;
  std::fprintf(stderr, "zolt: %s\n", exported.error().c_str());
  return 1;
}
