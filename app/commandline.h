// The command line: a drawing to open, or exports to run without a window.
//
//   zolt [FILE.fat]                  opens the editor, with the drawing if named
//   zolt --export OUT.swf FILE.fat   writes the drawing's movie and ends
//   zolt --export-html OUT.html FILE.fat   writes the drawing's banner page
//   zolt --export-backup OUT.png|OUT.jpg [--frame N] FILE.fat
//                                    writes a frame as the backup image
//   zolt --export-zip OUT.zip [--network NAME] [--frame N] FILE.fat
//                                    writes the banner package for a network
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
  QString drawing;       // the drawing named, or empty
  QString swfOutput;     // --export
  QString htmlOutput;    // --export-html
  QString backupOutput;  // --export-backup
  QString zipOutput;     // --export-zip
  QString network;       // --network, empty for the default
  int frame = 0;         // --frame, 0 for the end frame
  QString text;          // the help or version text, or the error
};

// arguments: the program's name first, as QCoreApplication gives them.
CommandLine ParseCommandLine(const QStringList& arguments);

// The arguments less the options the toolkit takes for itself (-style,
// -platform ...), which it removes once its application object is made.
QStringList WithoutToolkitOptions(const QStringList& arguments);

// Runs a batch run's exports: what each wrote on stdout, a `zolt: warning:`
// line on stderr for each warning, and one `zolt:` line there on a failure.
// The process exit status: 0 on success.
int RunExports(const CommandLine& line);
