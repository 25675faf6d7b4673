#include "document/batchexport.h"

#include <filesystem>

#include "document/fatfile.h"
#include "export/exportsession.h"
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
}  // namespace

std::string ExportDrawingToSwf(const std::string& drawingPath, const std::string& swfPath) {
  std::error_code ec;
  if (std::filesystem::equivalent(drawingPath, swfPath, ec))
    return "'" + swfPath + "' is the drawing itself: the movie would replace it";
  auto loaded = LoadFatFile(drawingPath);
  if (!loaded) return OneLine(loaded.error());
  if (!loaded->missingPictures.empty()) {
    std::string names;
    for (const std::string& p : loaded->missingPictures) names += (names.empty() ? "" : ", ") + p;
    return OneLine("'" + drawingPath + "': pictures are missing: " + names);
  }
  NullWindow window;
  KeptMessages dialogs;
  NullShell shell;
  CZoltView view(ViewServices{window, dialogs, shell});
  ShowDrawing(view, std::move(loaded->drawing));

  // As Export to swf does, after its dialog.
  view.RemoveHandles();
  ExportSession session;
  auto movie = view.BuildMovie(session);
  if (!movie) return OneLine("'" + drawingPath + "' cannot be exported: " + session.fatal);
  if (!dialogs.first.empty()) return OneLine("'" + drawingPath + "' cannot be exported: " + dialogs.first);
  auto saved = movie->save(swfPath, view.m_nCompression);
  if (!saved) return OneLine(saved.error());
  return {};
}
