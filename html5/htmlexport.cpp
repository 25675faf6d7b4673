#include "html5/htmlexport.h"

#include <cstdio>

#include "export/exportsession.h"
#include "html5/bannerfromview.h"
#include "html5/bannerpage.h"
#include "swf/atomicfile.h"
#include "view/zoltview.h"

namespace {
constexpr std::size_t kBannerNetworkLimit = 150 * 1024;

std::string FileName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Stem(const std::string& name) {
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string SizeText(std::size_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " bytes";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f KB", double(bytes) / 1024.0);
  return buf;
}
}  // namespace

bool ExportHtmlFile(CZoltView& view, const std::string& path, std::string& error, HtmlExportReport* report) {
  HtmlExportReport local;
  HtmlExportReport& r = report ? *report : local;
  r = {};
  const html5::BannerData banner = html5::BannerFromView(view, r.warnings);
  const std::string page = html5::BannerPage(banner, Stem(FileName(path)));
  auto written = swf::detail::writeFileAtomically(path, reinterpret_cast<const std::uint8_t*>(page.data()),
                                                  page.size());
  if (!written) {
    error = written.error();
    return false;
  }
  r.bytes = page.size();
  return true;
}

std::string HtmlExportStatus(const std::string& path, std::size_t bytes) {
  std::string text = "Exported " + FileName(path) + ": " + SizeText(bytes);
  if (bytes > kBannerNetworkLimit) text += ", more than the 150 KB banner networks take";
  return text;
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

  std::string error;
  HtmlExportReport report;
  if (!ExportHtmlFile(*this, path, error, &report)) {
    Services().dialogs.WarningBox("Could not export to " + path + ": " + error, kExportCaption);
    return;
  }
  if (!report.warnings.empty()) {
    std::string text;
    for (const std::string& w : report.warnings) text += (text.empty() ? "" : "\n") + w;
    Services().dialogs.WarningBox(text, kExportCaption);
  }
  Services().dialogs.ShowStatus(HtmlExportStatus(path, report.bytes));
}
