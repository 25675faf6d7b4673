#include "app/commandline.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

#include "document/batchexport.h"

namespace {
const QString kExport = QStringLiteral("export");
const QString kExportHtml = QStringLiteral("export-html");

void Declare(QCommandLineParser& p) {
  p.setApplicationDescription(QStringLiteral("Zolt: an editor of small animated vector movies."));
  p.addOption({kExport, QStringLiteral("Export the drawing to the SWF file <file> without opening a window."),
               QStringLiteral("file")});
  p.addOption({kExportHtml,
               QStringLiteral("Export the drawing to the HTML5 banner page <file> without opening a window."),
               QStringLiteral("file")});
  p.addHelpOption();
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
    if (line.drawing.isEmpty()) {
      line.action = CommandLine::Action::Error;
      line.text = QStringLiteral("--%1 needs the drawing to export.").arg(p.isSet(kExport) ? kExport : kExportHtml);
    }
  }
  return line;
}

int RunExports(const CommandLine& line) {
  const std::string drawing = line.drawing.toStdString();
  std::string failed;
  if (!line.swfOutput.isEmpty()) failed = ExportDrawingToSwf(drawing, line.swfOutput.toStdString());
  if (failed.empty() && !line.htmlOutput.isEmpty()) {
    std::vector<std::string> warnings;
    failed = ExportDrawingToHtml(drawing, line.htmlOutput.toStdString(), warnings);
    for (const std::string& w : warnings) std::fprintf(stderr, "zolt: warning: %s\n", w.c_str());
  }
  if (failed.empty()) return 0;
  std::fprintf(stderr, "zolt: %s\n", failed.c_str());
  return 1;
}
