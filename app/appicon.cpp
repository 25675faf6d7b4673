#include "app/appicon.h"

#include <QDirIterator>

QIcon ApplicationIcon() {
  QIcon icon;
  // The resource holds one PNG per size, as :/icons/NxN/apps/zolt.png.
  QDirIterator sizes(QStringLiteral(":/icons"), QDir::Dirs | QDir::NoDotAndDotDot);
  while (sizes.hasNext()) icon.addFile(sizes.next() + QStringLiteral("/apps/zolt.png"));
  return icon;
}
