#include "html5/htmlexport.h"

#include <filesystem>

#include "base/atomicfile.h"
#include "delivery/playtime.h"
#include "html5/bannerfromview.h"
#include "html5/bannerpage.h"
#include "view/exporttarget.h"
#include "view/zoltview.h"

Result<HtmlExportReport> ExportHtmlFile(const CZoltView& view, const std::string& path) {
  HtmlExportReport r;
  const html5::BannerData banner = html5::BannerFromView(view, r.warnings);
  const std::string page = html5::BannerPage(banner, FileStem(std::filesystem::path(path).filename().string()));
  if (Status written = WriteFileAtomically(path, reinterpret_cast<const std::uint8_t*>(page.data()), page.size());
      !written)
    return written;
  r.bytes = page.size();
  r.playTime = delivery::playTimeWarnings(banner.frameCount, banner.plays, view.m_nRate, banner.endFrame);
  return r;
}

void OnExportHtml(CZoltView& view) {
  FileDialogRequest request;
  request.save = true;
  request.defaultExt = "html";
  // The document's name when it has one.
  request.initialName = ExportFileName(view, "", "html");
  request.filterLabel = "*.html";
  request.filterPattern = "*.html";
  request.overwritePrompt = true;
  std::string path;
  if (!view.Services().dialogs.FileDialog(request, path) || path.empty() || !view.MayExportTo(path)) return;

  auto report = ExportHtmlFile(view, path);
  if (!report) {
    view.Services().dialogs.WarningBox("Could not export to " + path + ": " + report.error(), kExportCaption);
    return;
  }
  if (!report->warnings.empty()) {
    std::string text;
    for (const std::string& w : report->warnings) text += (text.empty() ? "" : "\n") + w;
    view.Services().dialogs.WarningBox(text, kExportCaption);
  }
  view.Services().dialogs.ShowStatus(WithWarnings(ExportedStatus(path, report->bytes), report->playTime));
}
