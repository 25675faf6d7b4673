#include "app/batchexport.h"

#include <filesystem>

#include "document/fatfile.h"
#include "export/exportsession.h"
#include "export/swfexport.h"
#include "html5/htmlexport.h"
#include "platform/nullhost.h"
#include "swf/swf.h"

namespace {
// Messages the export would show, kept to report as a failure.
class KeptMessages : public NullDialogs {
 public:
  void MessageBox(const std::string& text, const std::string&) override {
    if (first.empty()) first = text;
  }
  std::string first;
};

std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  return s;
}

// A view that shows the drawing of a .fat file, on a platform that draws
// nothing and keeps the messages the export would show.
struct BatchView {
  NullWindow window;
  KeptMessages dialogs;
  NullShell shell;
  CZoltView view{ViewServices{window, dialogs, shell}};
};

// Empty when the drawing is shown in batch.view; otherwise why not.
std::string Load(const std::string& drawingPath, const std::string& outputPath, BatchView& batch) {
  std::error_code ec;
  if (std::filesystem::equivalent(drawingPath, outputPath, ec))
    return "'" + outputPath + "' is the drawing itself: the export would replace it";
  auto loaded = LoadFatFile(drawingPath);
  if (!loaded) return OneLine(loaded.error());
  if (!loaded->missingPictures.empty()) {
    std::string names;
    for (const std::string& p : loaded->missingPictures) names += (names.empty() ? "" : ", ") + p;
    return OneLine("'" + drawingPath + "': pictures are missing: " + names);
  }
  ShowDrawing(batch.view, std::move(loaded->drawing));
  return {};
}
}  // namespace

std::string ExportDrawingToSwf(const std::string& drawingPath, const std::string& swfPath) {
  BatchView batch;
  if (std::string failed = Load(drawingPath, swfPath, batch); !failed.empty()) return failed;
  CZoltView& view = batch.view;
  KeptMessages& dialogs = batch.dialogs;

  // As Export to swf does, after its dialog.
  view.RemoveHandles();
  ExportSession session;
  auto movie = BuildMovie(view, session);
  if (!movie) return OneLine("'" + drawingPath + "' cannot be exported: " + session.fatal);
  if (!dialogs.first.empty()) return OneLine("'" + drawingPath + "' cannot be exported: " + dialogs.first);
  auto saved = movie->save(swfPath, view.m_nCompression);
  if (!saved) return OneLine(saved.error());
  return {};
}

std::string ExportDrawingToHtml(const std::string& drawingPath, const std::string& htmlPath,
                                std::vector<std::string>& warnings) {
  BatchView batch;
  if (std::string failed = Load(drawingPath, htmlPath, batch); !failed.empty()) return failed;
  batch.view.RemoveHandles();
  std::string error;
  HtmlExportReport report;
  if (!ExportHtmlFile(batch.view, htmlPath, error, &report)) return OneLine(error);
  for (const std::string& w : report.warnings) warnings.push_back(OneLine(w));
  return {};
}
