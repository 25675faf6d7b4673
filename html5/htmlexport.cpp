#include "html5/htmlexport.h"

#include <filesystem>

#include "export/exportsession.h"
#include "html5/bannerfromview.h"
#include "html5/bannerpage.h"
#include "base/atomicfile.h"
#include "view/zoltview.h"

namespace {
std::string Stem(const std::string& name) {
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}
}  // namespace

Result<HtmlExportReport> ExportHtmlFile(CZoltView& view, const std::string& path) {
  HtmlExportReport r;
  const html5::BannerData banner = html5::BannerFromView(view, r.warnings);
  const std::string page = html5::BannerPage(banner, Stem(std::filesystem::path(path).filename().string()));
  if (Status written = WriteFileAtomically(path, reinterpret_cast<const std::uint8_t*>(page.data()), page.size());
      !written)
    return written;
  r.bytes = page.size();
  return r;
}

void CZoltView::OnExportHtml() {
  FileDialogRequest request;
  request.save = true;
  request.defaultExt = "html";
  // The document's name when it has one, as for the movie.
  request.initialName = (m_strFileName.empty() ? std::string("1") : Stem(m_strFileName)) + ".html";
  request.filterLabel = "*.html";
  request.filterPattern = "*.html";
  request.overwritePrompt = true;
  std::string path;
  if (!Services().dialogs.FileDialog(request, path) || path.empty() || !MayExportTo(path)) return;

  auto report = ExportHtmlFile(*this, path);
  if (!report) {
    Services().dialogs.WarningBox("Could not export to " + path + ": " + report.error(), kExportCaption);
    return;
  }
  if (!report->warnings.empty()) {
    std::string text;
    for (const std::string& w : report->warnings) text += (text.empty() ? "" : "\n") + w;
    Services().dialogs.WarningBox(text, kExportCaption);
  }
  Services().dialogs.ShowStatus(ExportedStatus(path, report->bytes));
}
