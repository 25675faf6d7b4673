#include "app/commandline.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "app/batchexport.h"
#include "delivery/adnetwork.h"
#include "view/zoltview.h"

namespace {
const QString kExport = QStringLiteral("export");
const QString kExportHtml = QStringLiteral("export-html");
const QString kExportBackup = QStringLiteral("export-backup");
const QString kExportZip = QStringLiteral("export-zip");
const QString kNetwork = QStringLiteral("network");
const QString kFrame = QStringLiteral("frame");
// --frame names one of the drawing's frames, 1 to this.
constexpr int kLastFrame = CZoltView::kFrameCount - 1;

// The outputs named, by their options, in the order they are written.
std::vector<std::pair<QString, QString>> Outputs(const CommandLine& line) {
  std::vector<std::pair<QString, QString>> out;
  for (const auto& [option, path] : {std::pair{kExport, line.swfOutput}, {kExportHtml, line.htmlOutput},
                                     {kExportBackup, line.backupOutput}, {kExportZip, line.zipOutput}})
    if (!path.isEmpty()) out.emplace_back(option, path);
  return out;
}

// Two outputs that name one file, or empty.
QString SameFile(const CommandLine& line) {
  const auto outputs = Outputs(line);
  for (std::size_t i = 0; i < outputs.size(); ++i)
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      const QFileInfo a(outputs[i].second), b(outputs[j].second);
      if (a.absoluteFilePath() == b.absoluteFilePath() ||
          (a.exists() && b.exists() && a.canonicalFilePath() == b.canonicalFilePath()))
        return QStringLiteral("--%1 and --%2 name the same file, %3.")
            .arg(outputs[i].first, outputs[j].first, outputs[i].second);
    }
  return {};
}

// What is wrong with the options that go with an output (--network,
// --frame, a backup image's name), or empty.
QString CompanionFault(const QCommandLineParser& p, CommandLine& line) {
  const QString backup = QFileInfo(line.backupOutput).suffix().toLower();
  if (!line.backupOutput.isEmpty() && backup != "png" && backup != "jpg" && backup != "jpeg")
    return QStringLiteral("--export-backup names a .png, .jpg or .jpeg file; got %1.").arg(line.backupOutput);
  if (p.isSet(kNetwork)) {
    if (line.zipOutput.isEmpty()) return QStringLiteral("--network goes with --export-zip.");
    if (auto known = delivery::findAdNetwork(line.network.toStdString()); !known)
      return QString::fromStdString(known.error()) + QLatin1Char('.');
  }
  if (p.isSet(kFrame)) {
    if (line.backupOutput.isEmpty() && line.zipOutput.isEmpty())
      return QStringLiteral("--frame goes with --export-backup or --export-zip.");
    bool number = false;
    line.frame = p.value(kFrame).toInt(&number);
    if (!number || line.frame < 1 || line.frame > kLastFrame)
      return QStringLiteral("--frame takes a frame from 1 to %1; got '%2'.")
          .arg(QString::number(kLastFrame), p.value(kFrame));
  }
  return {};
}

// What is wrong with the outputs of a batch run, or empty.
QString ExportFault(const QCommandLineParser& p, CommandLine& line) {
  for (const QString& option : {kExport, kExportHtml, kExportBackup, kExportZip})
    if (p.isSet(option) && p.value(option).isEmpty()) return QStringLiteral("--%1 needs a file name.").arg(option);
  if (QString same = SameFile(line); !same.isEmpty()) return same;
  if (QString fault = CompanionFault(p, line); !fault.isEmpty()) return fault;
  if (line.drawing.isEmpty())
    return QStringLiteral("--%1 needs the drawing to export.").arg(Outputs(line).front().first);
  return {};
}

void Declare(QCommandLineParser& p) {
  p.setApplicationDescription(QStringLiteral("Zolt: an editor of small animated vector movies."));
  p.addOption({kExport, QStringLiteral("Export the drawing to the SWF file <file> without opening a window."),
               QStringLiteral("file")});
  p.addOption({kExportHtml,
               QStringLiteral("Export the drawing to the HTML5 banner page <file> without opening a window."),
               QStringLiteral("file")});
  p.addOption({kExportBackup,
               QStringLiteral("Export a frame of the movie (the end frame, or --frame) as the backup image <file>, "
                              "a .png or a .jpg, of the movie's size."),
               QStringLiteral("file")});
  p.addOption({kExportZip,
               QStringLiteral("Export the banner package <file>: the page as index.html and its backup image, "
                              "for the --network."),
               QStringLiteral("file")});
  p.addOption({kNetwork,
               QStringLiteral("The ad network the package is for: %1 (the first is the default).")
                   .arg(QString::fromStdString(delivery::adNetworkNames())),
               QStringLiteral("name")});
  p.addOption({kFrame, QStringLiteral("The frame the backup image shows, 1 to %1 (default: the end frame).").arg(kLastFrame),
               QStringLiteral("n")});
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
  if (p.isSet(kExport) || p.isSet(kExportHtml) || p.isSet(kExportBackup) || p.isSet(kExportZip)) {
    line.action = CommandLine::Action::Export;
    line.swfOutput = p.value(kExport);
    line.htmlOutput = p.value(kExportHtml);
    line.backupOutput = p.value(kExportBackup);
    line.zipOutput = p.value(kExportZip);
    line.network = p.value(kNetwork);
    line.text = ExportFault(p, line);
    if (!line.text.isEmpty()) line.action = CommandLine::Action::Error;
  } else if (p.isSet(kNetwork) || p.isSet(kFrame)) {
    line.action = CommandLine::Action::Error;
    line.text = QStringLiteral("--%1 goes with an export.").arg(p.isSet(kNetwork) ? kNetwork : kFrame);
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

namespace {
// The pictures are drawn with the toolkit's painters and fonts, and texts
// exported with the outlines of the faces the editor draws them with, from
// its font database: all of which need its application object. No window
// is shown, so no display is.
std::unique_ptr<QGuiApplication> DrawingApplication() {
  static int argc = 1;
  static char name[] = "zolt";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // What the toolkit says of its own set-up (no runtime folder, the
  // offscreen platform's limits) is no concern of the export's: stderr
  // keeps to one zolt: line a failure, and a warning line each.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::fprintf(stderr, "zolt: %s\n", qPrintable(message));
  });
  return std::make_unique<QGuiApplication>(argc, argv);
}

void Say(const BatchReport& report) {
  if (!report.written.empty()) std::printf("%s\n", report.written.c_str());
  for (const std::string& w : report.warnings) std::fprintf(stderr, "zolt: warning: %s\n", w.c_str());
}
}  // namespace

int RunExports(const CommandLine& line) {
  const std::string drawing = line.drawing.toStdString();
  const std::unique_ptr<QGuiApplication> app = DrawingApplication();
  Status exported;
  BatchReport report;
  if (!line.swfOutput.isEmpty()) exported = ExportDrawingToSwf(drawing, line.swfOutput.toStdString());
  if (exported && !line.htmlOutput.isEmpty()) {
    exported = ExportDrawingToHtml(drawing, line.htmlOutput.toStdString(), report);
    Say(std::exchange(report, {}));
  }
  if (exported && !line.backupOutput.isEmpty()) {
    exported = ExportDrawingToBackup(drawing, line.backupOutput.toStdString(), line.frame, report);
    Say(std::exchange(report, {}));
  }
  if (exported && !line.zipOutput.isEmpty()) {
    exported = ExportDrawingToPackage(drawing, line.zipOutput.toStdString(), line.network.toStdString(), line.frame,
                                      report);
    Say(std::exchange(report, {}));
  }
  if (exported) return 0;
  std::fprintf(stderr, "zolt: %s\n", exported.error().c_str());
  return 1;
}
