// Before a save replaces a file the user may not mean to lose: a read-only
// file is replaced only when the user says so (or the drawing goes under
// another name), and a file with other names (hard links) only once the
// user knows those names keep the old drawing.
#pragma once
#include <QString>

class IDialogs;

enum class SaveTargetAnswer { Save, SaveElsewhere, Cancel };

// Asks what the file at path needs asked, if anything.
SaveTargetAnswer ConfirmSaveTarget(IDialogs& dialogs, const QString& path);
