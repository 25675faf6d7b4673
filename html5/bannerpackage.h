// The banner package for an ad network: the banner page as index.html at
// the root of a ZIP, and its backup image, inside the ZIP or in a file of
// its own beside it as the network takes it (delivery/adnetwork.h). The
// page declares the clickTag for the networks that look for it. The ZIP and
// the picture beside it are written together, all at once.
#pragma once
#include <string>
#include <vector>

#include "base/result.h"
#include "delivery/adnetwork.h"
#include "delivery/zipwriter.h"
#include "view/backupimage.h"

class CZoltView;

struct PackageReport {
  delivery::ZipReport zip;
  BackupImage backup;
  std::string backupName;  // its file's name: in the ZIP, or beside it
  std::string backupPath;  // the file beside the ZIP; empty when it is inside
  // What the page lacks (a picture it cannot carry, an address it will not
  // open), as the HTML5 export names it.
  std::vector<std::string> lacks;
  // Over the network's limits, and the play time: the package is written
  // all the same.
  std::vector<std::string> warnings;
};

// The picture beside a package: "banner-backup.png" for "banner.zip".
std::string BesideBackupPath(const std::string& zipPath, PictureFormat format);

// Writes the package of the view's movie to zipPath for network, its backup
// image showing backupFrame: a PNG, or a JPEG at the user's quality where
// that takes less than half the PNG's bytes (a photograph's). Fails with the reason, leaving every
// file as it was, when anything cannot be made or written.
Result<PackageReport> ExportPackage(CZoltView& view, const std::string& zipPath, const delivery::AdNetwork& network,
                                    int backupFrame);

// "Exported banner.zip for IAB: 11.3 KB (index.html ...; backup.png 1.2 KB),
// the backup image 300 x 250 pixels of frame 40"; the status bar's line
// goes on with the warnings.
std::string PackageSummary(const std::string& zipPath, const delivery::AdNetwork& network, const PackageReport& report);
std::string PackageStatus(const std::string& zipPath, const delivery::AdNetwork& network, const PackageReport& report);

// File > Export banner package: asks for the network (the last one chosen
// first) and the file, writes the package and says what it holds in the
// status bar, what the page lacks in a message, or why nothing was written.
void OnExportPackage(CZoltView& view);
