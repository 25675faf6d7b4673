#include "html5/htmlexport.h"

#include <cstdlib>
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

namespace {
// The session's preview folder, private to the user, made at the first
// preview and removed with what it holds when the editor ends.
class PreviewFolder {
 public:
  const std::string& Path() {
    if (m_path.empty()) {
      std::error_code ec;
      std::string pattern = (std::filesystem::temp_directory_path(ec) / "zolt-preview-XXXXXX").string();
      if (!ec && ::mkdtemp(pattern.data())) m_path = pattern;
    }
    return m_path;
  }
  ~PreviewFolder() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }

 private:
  std::string m_path;
};

}  // namespace

void ShowLacks(CZoltView& view, const std::vector<std::string>& lacks) {
  if (lacks.empty()) return;
  std::string text;
  for (const std::string& w : lacks) text += (text.empty() ? "" : "\n") + w;
  view.Services().dialogs.WarningBox(text, kExportCaption);
}

void OnPreviewInBrowser(CZoltView& view) {
  static PreviewFolder folder;
  IDialogs& dialogs = view.Services().dialogs;
  if (folder.Path().empty()) {
    dialogs.WarningBox("Could not preview the banner: no folder for the page could be made in the temporary folder.",
                       kExportCaption);
    return;
  }
  const std::string name = ExportFileName(view, "", "html"), path = folder.Path() + "/" + name;
  auto report = ExportHtmlFile(view, path);
  if (!report) {
    dialogs.WarningBox("Could not preview the banner: " + report.error(), kExportCaption);
    return;
  }
  ShowLacks(view, report->warnings);
  if (!view.Services().shell.OpenFile(path)) {
    dialogs.WarningBox("No browser could be started for the preview. The page is " + path + ": open it in one.",
                       kExportCaption);
    return;
  }
  dialogs.ShowStatus(WithWarnings("Previewing " + name + " in the browser: " + SizeNote(report->bytes), report->playTime));
}

void OnExportHtml(CZoltView& view) {
  std::string path;
  if (!AskExportPath(view, "", "html", "*.html", "*.html", path)) return;

  auto report = ExportHtmlFile(view, path);
  if (!report) {
    view.Services().dialogs.WarningBox("Could not export to " + path + ": " + report.error(), kExportCaption);
    return;
  }
  ShowLacks(view, report->warnings);
  view.Services().dialogs.ShowStatus(WithWarnings(ExportedStatus(path, report->bytes), report->playTime));
}
