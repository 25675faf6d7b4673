/*
 * Exports the banner as a ZIP for a chosen ad network, with a still backup image inside or beside
 * it. OnExportPackage asks for the network, the path and leave to replace an existing image, then
 * calls ExportPackage, which builds everything in memory before it writes. The PackageReport it
 * returns feeds both the list of lacks and the status line. BesideBackupPath gives the image's
 * name to the question and to the writing, so both mean the same file.
 */
#include "html5/bannerpackage.h"

#include <filesystem>

#include "base/atomicfile.h"
#include "delivery/playtime.h"
#include "delivery/sizetext.h"
#include "html5/bannerfromview.h"
#include "html5/bannerpage.h"
#include "html5/htmlexport.h"
#include "view/exporttarget.h"
#include "view/zoltview.h"

namespace {

// The frame as a PNG, exact, unless a JPEG takes less than half its bytes
// (a photograph's frame, whose PNG is many times a JPEG's): a banner of
// shapes and text keeps its edges sharp for a few kilobytes more.
Result<BackupImage> BackupFor(CZoltView& view, int frame) {
  // Both pictures are made each time, since the choice needs both sizes; a failure of either is
  // returned.
  auto png = MakeBackupImage(view, frame, PictureFormat::Png, view.Settings().jpegQuality);
  if (!png) return png;
  auto jpeg = MakeBackupImage(view, frame, PictureFormat::Jpeg, view.Settings().jpegQuality);
  if (!jpeg) return jpeg;
  // Strictly less than half: against a PNG of 100000 bytes a JPEG of 49999 wins, while one of
  // 50000 leaves the PNG.
  return jpeg->bytes.size() * 2 < png->bytes.size() ? std::move(*jpeg) : std::move(*png);
}

}  // namespace

std::string BesideBackupPath(const std::string& zipPath, PictureFormat format) {
  const std::filesystem::path zip(zipPath);
  return (zip.parent_path() / (FileStem(zip.filename().string()) + "-backup." + ExtensionOf(format))).string();
}

// The page, the image and the ZIP are complete before WriteFilesAtomically is called, so a failure
// in making them returns before that write.
Result<PackageReport> ExportPackage(CZoltView& view, const std::string& zipPath, const delivery::AdNetwork& network,
                                    int backupFrame) {
  PackageReport r;
  const html5::BannerData banner = html5::BannerFromView(view, r.lacks);
  const std::string title = FileStem(std::filesystem::path(zipPath).filename().string());
  const std::string page = html5::BannerPage(banner, title, {.declareClickTag = network.declaresClickTag});
  auto backup = BackupFor(view, backupFrame);
  if (!backup) return backup.status();
  r.backup = std::move(*backup);

  std::vector<delivery::ZipEntry> entries{delivery::textEntry("index.html", page)};
  const bool inside = network.backup == delivery::BackupImage::InsideZip;
  if (inside) {
    r.backupName = std::string("backup.") + ExtensionOf(r.backup.format);
    // Copied, not moved: the report keeps the image for its caller.
    entries.push_back({r.backupName, r.backup.bytes});
  } else {
    // backupPath is set only for an image beside the ZIP; PackageSummary tells the two cases apart
    // by its being empty.
    r.backupPath = BesideBackupPath(zipPath, r.backup.format);
    r.backupName = std::filesystem::path(r.backupPath).filename().string();
  }
  auto zip = delivery::buildZip(entries);
  if (!zip) return zip.status();
  // Only the bytes are moved out here; the ZIP's report is still needed after the write.
  std::vector<FileBytes> files{{zipPath, std::move(zip->bytes)}};
  if (!inside) files.push_back({r.backupPath, r.backup.bytes});
  // One call takes the ZIP and the image beside it, so a single status covers both.
  if (Status written = WriteFilesAtomically(files); !written) return written;
  r.zip = std::move(zip->report);

  r.warnings = delivery::packageWarnings(network, r.zip);
  // Uses the banner's own frame count, passes and end frame, which BannerFromView has already
  // brought into range.
  for (std::string& w : delivery::playTimeWarnings(banner.frameCount, banner.plays, view.m_nRate, banner.endFrame))
    r.warnings.push_back(std::move(w));
  return r;
}

std::string PackageSummary(const std::string& zipPath, const delivery::AdNetwork& network, const PackageReport& r) {
  const std::string name = std::filesystem::path(zipPath).filename().string();
  std::string text = "Exported " + delivery::describeZip(name + " for " + std::string(network.title), r.zip);
  text += ", the backup image " + std::to_string(r.backup.width) + " x " + std::to_string(r.backup.height) +
          " pixels of frame " + std::to_string(r.backup.frame);
  if (!r.backupPath.empty())
    text += " beside it as " + r.backupName + " (" + delivery::formatSize(r.backup.bytes.size()) + ")";
  return text;
}

// Carries r.warnings only; what the page lacks is in r.lacks, which OnExportPackage shows
// separately.
std::string PackageStatus(const std::string& zipPath, const delivery::AdNetwork& network, const PackageReport& r) {
  return WithWarnings(PackageSummary(zipPath, network, r), r.warnings);
}

// Declining any of the questions returns before ExportPackage is called.
void OnExportPackage(CZoltView& view) {
  // The network chosen last, for the next package of the session.
  static std::size_t last = 0;
  IDialogs& dialogs = view.Services().dialogs;
  const auto networks = delivery::adNetworks();
  std::vector<std::string> items;
  for (const delivery::AdNetwork& n : networks)
    items.push_back(std::string(n.title) + ": " + delivery::formatSize(n.sizeLimit) + ", " +
                    std::to_string(n.fileLimit) + " files" + (n.declaresClickTag ? ", clickTag declared" : "") +
                    (n.backup == delivery::BackupImage::InsideZip ? ", backup image in the ZIP"
                                                                   : ", backup image beside the ZIP"));
  // Goes in as the preselected entry and comes back as the user's choice; last changes only after
  // the dialog is accepted, so cancelling keeps the earlier network.
  int chosen = int(last < networks.size() ? last : 0);
  if (!dialogs.AskChoice("The ad network the package is for:", "Export banner package", items, chosen)) return;
  last = std::size_t(chosen);
  const delivery::AdNetwork& network = networks[last];

  std::string path;
  if (!AskExportPath(view, "", "zip", "*.zip", "*.zip", path)) return;
  // The picture beside the ZIP is a file of the export's too, which the
  // file dialog did not ask about.
  if (network.backup == delivery::BackupImage::BesideZip)
    for (PictureFormat format : {PictureFormat::Png, PictureFormat::Jpeg}) {
      // Both formats are checked because BackupFor picks one only later, from the sizes of the
      // finished pictures.
      const std::string beside = BesideBackupPath(path, format);
      if (!view.MayExportTo(beside)) return;
      // With an error code exists does not throw; a path it cannot look up counts as absent and
      // raises no question.
      std::error_code ec;
      if (std::filesystem::exists(beside, ec) &&
          dialogs.AskYesNo(beside + " is there already: the package's backup image may replace it. Go on?",
                           kExportCaption) != IDYES)
        return;
    }

  // The backup image shows the view's end frame.
  auto report = ExportPackage(view, path, network, view.EndFrame());
  if (!report) {
    dialogs.WarningBox("Could not export the banner package to " + path + ": " + report.error(), kExportCaption);
    return;
  }
  ShowLacks(view, report->lacks);
  dialogs.ShowStatus(PackageStatus(path, network, *report));
}
