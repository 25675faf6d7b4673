// The command line: a drawing to open, or exports to run without a window.
//
//   zolt [FILE.fat]                  opens the editor, with the drawing if named
//   zolt --export OUT.swf FILE.fat   writes the drawing's movie and ends
//   zolt --export-html OUT.html FILE.fat   writes the drawing's banner page
//   zolt --help | --version
//
// Each export is one option naming its output; they share the drawing named
// as the one argument, and any of them makes the run a batch run.
#pragma once
#include <QString>
#include <QStringList>

struct CommandLine {
  enum class Action { Edit, Export, Help, Version, Error };
  Action action = Action::Edit;
  QString drawing;    // the drawing named, or empty
  QString swfOutput;   // --export
  QString htmlOutput;  // --export-html
  QString text;       // the help or version text, or the error
};

// arguments: the program's name first, as QCoreApplication gives them.
CommandLine ParseCommandLine(const QStringList& arguments);

// The arguments less the options the toolkit takes for itself (-style,
// -platform ...), which it removes once its application object is made.
QStringList WithoutToolkitOptions(const QStringList& arguments);

// Runs a batch run's exports; writes a one-line message to stderr on a
// failure. The process exit status: 0 on success.
int RunExports(const CommandLine& line);
