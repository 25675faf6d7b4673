#include "app/batchexport.h"

#include <filesystem>

#include "delivery/adnetwork.h"
#include "document/fatfile.h"
#include "export/exportsession.h"
#include "export/swfexport.h"
#include "html5/bannerpackage.h"
#include "html5/htmlexport.h"
#include "platform/nullhost.h"
#include "platform/qt/qtgraphics.h"
#include "platform/qt/qtservices.h"
#include "platform/qt/qtsurfacewindow.h"
#include "swf/swf.h"
#include "view/backupimage.h"

namespace {
std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  return s;
}

Status Failed(const std::string& why) { return Status::fail(OneLine(why)); }

// A view that shows the drawing of a .fat file, on a platform that asks
// nothing and draws on a surface of its own: texts take their outlines from
// the faces it draws with, and the backup image is drawn there (with the
// user's JPEG quality, from the settings given). It decodes the PNG
// pictures the movie keeps.
struct BatchView {
  explicit BatchView(ZoltSettings settings = {})
      : view{ViewServices{window, dialogs, shell, nullptr, nullptr, &QtPictureDecoder()}, std::move(settings)} {}
  QtSurfaceWindow window;
  NullDialogs dialogs;
  NullShell shell;
  CZoltView view;
};

// Shows the drawing in batch.view: its keyframes at once, the frames between
// them still being made (EnsureAllFrames puts them in), so what the
// keyframes alone tell is known before that work.
Status Load(const std::string& drawingPath, const std::string& outputPath, BatchView& batch) {
  std::error_code ec;
  if (std::filesystem::equivalent(drawingPath, outputPath, ec))
    return Failed("'" + outputPath + "' is the drawing itself: the export would replace it");
  auto loaded = LoadFatFile(drawingPath);
  if (!loaded) return Failed(loaded.error());
  if (!loaded->missingPictures.empty()) {
    std::string names;
    for (const std::string& p : loaded->missingPictures) names += (names.empty() ? "" : ", ") + p;
    return Failed("'" + drawingPath + "': pictures are missing: " + names);
  }
  ShowDrawingFirst(batch.view, std::move(loaded->drawing));
  return {};
}

void Warn(BatchReport& report, const std::vector<std::string>& warnings) {
  for (const std::string& w : warnings) report.warnings.push_back(OneLine(w));
}
}  // namespace

Status ExportDrawingToSwf(const std::string& drawingPath, const std::string& swfPath) {
  BatchView batch;
  if (Status s = Load(drawingPath, swfPath, batch); !s) return s;
  CZoltView& view = batch.view;
  // A movie the file cannot hold is refused before anything is built.
  if (Status s = CheckMovieCharacters(view); !s) return Failed("'" + drawingPath + "' cannot be exported: " + s.error());
  view.EnsureAllFrames();

  // As Export to swf does, after its dialog.
  view.RemoveHandles();
  ExportSession session;
  auto movie = BuildMovie(view, session);
  if (!movie) return Failed("'" + drawingPath + "' cannot be exported: " + movie.error());
  if (!session.warnings.empty()) return Failed("'" + drawingPath + "' cannot be exported: " + session.warnings[0]);
  auto saved = (*movie)->save(swfPath, view.m_nCompression);
  if (!saved) return Failed(saved.error());
  return {};
}

Status ExportDrawingToHtml(const std::string& drawingPath, const std::string& htmlPath, BatchReport& report) {
  BatchView batch;
  if (Status s = Load(drawingPath, htmlPath, batch); !s) return s;
  batch.view.EnsureAllFrames();
  batch.view.RemoveHandles();
  auto page = ExportHtmlFile(batch.view, htmlPath);
  if (!page) return Failed(page.error());
  Warn(report, page->warnings);
  Warn(report, page->playTime);
  return {};
}

Status ExportDrawingToBackup(const std::string& drawingPath, const std::string& imagePath, int frame,
                             BatchReport& report) {
  BatchView batch(LoadSettings(MissingSettings::Leave));
  if (Status s = Load(drawingPath, imagePath, batch); !s) return s;
  CZoltView& view = batch.view;
  view.EnsureAllFrames();
  auto image = ExportBackupImage(view, imagePath, frame > 0 ? frame : view.EndFrame());
  if (!image) return Failed(image.error());
  report.written = BackupStatus(view, imagePath, *image);
  return {};
}

Status ExportDrawingToPackage(const std::string& drawingPath, const std::string& zipPath, const std::string& network,
                              int frame, BatchReport& report) {
  auto chosen = network.empty() ? Result<delivery::AdNetwork>(delivery::defaultAdNetwork())
                                : delivery::findAdNetwork(network);
  if (!chosen) return Failed(chosen.error());
  BatchView batch(LoadSettings(MissingSettings::Leave));
  if (Status s = Load(drawingPath, zipPath, batch); !s) return s;
  CZoltView& view = batch.view;
  view.EnsureAllFrames();
  auto package = ExportPackage(view, zipPath, *chosen, frame > 0 ? frame : view.EndFrame());
  if (!package) return Failed(package.error());
  report.written = PackageSummary(zipPath, *chosen, *package);
  Warn(report, package->lacks);
  Warn(report, package->warnings);
  return {};
}
