#include "app/commandline.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

#include "document/batchexport.h"

namespace {
const QString kExport = QStringLiteral("export");

void Declare(QCommandLineParser& p) {
  p.setApplicationDescription(QStringLiteral("Zolt: an editor of small animated vector movies."));
  p.addOption({kExport, QStringLiteral("Export the drawing to the SWF file <file> without opening a window."),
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
  if (p.isSet(kExport)) {
    line.action = CommandLine::Action::Export;
    line.swfOutput = p.value(kExport);
    if (line.drawing.isEmpty()) {
      line.action = CommandLine::Action::Error;
      line.text = QStringLiteral("--export needs the drawing to export.");
    }
  }
  return line;
}

int RunExports(const CommandLine& line) {
  const std::string failed =
      ExportDrawingToSwf(line.drawing.toStdString(), line.swfOutput.toStdString());
  if (failed.empty()) return 0;
  std::fprintf(stderr, "zolt: %s\n", failed.c_str());
  return 1;
}
