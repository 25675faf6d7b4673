#include "app/savetarget.h"

#include <QDir>
#include <QFileInfo>

#include "platform/host.h"
#include "base/atomicfile.h"

SaveTargetAnswer ConfirmSaveTarget(IDialogs& dialogs, const QString& path) {
  const WriteTarget target = DescribeWriteTarget(path.toStdString());
  if (!target.exists) return SaveTargetAnswer::Save;
  const QString name = QDir::toNativeSeparators(QString::fromStdString(target.path));
  if (target.readOnly) {
    const QString question = QStringLiteral("%1 is read-only.\n\nReplace it anyway? No saves the drawing under "
                                            "another name.")
                                 .arg(name);
    if (dialogs.AskYesNo(question.toStdString(), "zolt") != IDYES) return SaveTargetAnswer::SaveElsewhere;
  }
  if (target.links > 1) {
    const QString question =
        QStringLiteral("%1 has %2 other names (hard links). Saving gives this name a file of its own; the other "
                       "names keep the drawing as it was.\n\nSave?")
            .arg(name)
            .arg(target.links - 1);
    if (dialogs.AskYesNo(question.toStdString(), "zolt") != IDYES) return SaveTargetAnswer::Cancel;
  }
  return SaveTargetAnswer::Save;
}
