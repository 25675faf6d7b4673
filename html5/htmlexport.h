// Export to HTML5: the whole animation as one banner page. The command asks
// for a file name; the command line calls ExportHtmlFile directly.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "base/result.h"

class CZoltView;

struct HtmlExportReport {
  std::size_t bytes = 0;              // size of the written page
  std::vector<std::string> warnings;  // what the page lacks, for the user
  // Longer than the ad networks let a banner move (delivery/playtime.h).
  std::vector<std::string> playTime;
};

// Writes the banner page of the view's movie to path, replacing any file
// there in one step. Reads the model only. Fails with the reason when
// nothing could be written; a picture that cannot be embedded is not a
// failure but a warning in the report.
Result<HtmlExportReport> ExportHtmlFile(const CZoltView& view, const std::string& path);

// What a page lacks, one line each, in one message box; nothing when it
// lacks nothing.
void ShowLacks(CZoltView& view, const std::vector<std::string>& lacks);

// File > Preview in browser: the page Export to HTML5 would write, written
// to a folder of the editor's own in the system's temporary folder (made
// for the session, removed when the editor ends) and shown in the user's
// browser; the status bar says so, with the play time's warnings.
void OnPreviewInBrowser(CZoltView& view);

// File > Export to HTML5: asks for the file, writes the page there and says
// its size and the play time's warnings in the status bar, what the page
// lacks in a message, or why nothing was written.
void OnExportHtml(CZoltView& view);
