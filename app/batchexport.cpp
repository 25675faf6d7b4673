#include "app/batchexport.h"

#include <filesystem>

#include "document/fatfile.h"
#include "export/exportsession.h"
#include "export/swfexport.h"
#include "html5/htmlexport.h"
#include "platform/nullhost.h"
#include "platform/qt/qtgraphics.h"
#include "platform/qt/qtsurfacewindow.h"
#include "swf/swf.h"

namespace {
std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  return s;
}

Status Failed(const std::string& why) { return Status::fail(OneLine(why)); }

// A view that shows the drawing of a .fat file, on a platform that asks
// nothing and draws off screen: texts take their outlines from the faces
// the window draws with, and the PNG pictures the movie keeps are decoded.
struct BatchView {
  QtSurfaceWindow window{1, 1};
  NullDialogs dialogs;
  NullShell shell;
  CZoltView view{ViewServices{window, dialogs, shell, nullptr, nullptr, &QtPictureDecoder()}};
};

// Shows the drawing in batch.view.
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
  ShowDrawing(batch.view, std::move(loaded->drawing));
  return {};
}
}  // namespace

Status ExportDrawingToSwf(const std::string& drawingPath, const std::string& swfPath) {
  BatchView batch;
  if (Status s = Load(drawingPath, swfPath, batch); !s) return s;
  CZoltView& view = batch.view;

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

Status ExportDrawingToHtml(const std::string& drawingPath, const std::string& htmlPath,
                           std::vector<std::string>& warnings) {
  BatchView batch;
  if (Status s = Load(drawingPath, htmlPath, batch); !s) return s;
  batch.view.RemoveHandles();
  auto report = ExportHtmlFile(batch.view, htmlPath);
  if (!report) return Failed(report.error());
  for (const std::string& w : report->warnings) warnings.push_back(OneLine(w));
  return {};
}
