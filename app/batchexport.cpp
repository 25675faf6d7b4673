#include "app/batchexport.h"

#include <filesystem>

#include "document/fatfile.h"
#include "export/exportsession.h"
#include "export/swfexport.h"
#include "html5/htmlexport.h"
#include "platform/nullhost.h"
#include "swf/swf.h"

namespace {
std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  return s;
}

Status Failed(const std::string& why) { return Status::fail(OneLine(why)); }

// A view that shows the drawing of a .fat file, on a platform that draws
// nothing and asks nothing.
struct BatchView {
  NullWindow window;
  NullDialogs dialogs;
  NullShell shell;
  CZoltView view{ViewServices{window, dialogs, shell}};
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

Status ExportDrawingToHtml(const std::string& drawingPath, const std::string& htmlPath,
                           std::vector<std::string>& warnings) {
  BatchView batch;
  if (Status s = Load(drawingPath, htmlPath, batch); !s) return s;
  batch.view.EnsureAllFrames();
  batch.view.RemoveHandles();
  auto report = ExportHtmlFile(batch.view, htmlPath);
  if (!report) return Failed(report.error());
  for (const std::string& w : report->warnings) warnings.push_back(OneLine(w));
  return {};
}
