// The view's part of the File menu's two exports (export/, html5/): where an
// export may go (CZoltView::MayExportTo) and what is said once it is written.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

class CZoltView;

// The caption of the exports' message boxes.
inline constexpr const char* kExportCaption = "zolt";

// The status line after an export: "Exported banner.swf: 23.4 KB", with a
// note when the file is larger than the 150 KB banner networks take.
std::string ExportedStatus(const std::string& path, std::size_t bytes);
// Its part after the name: "23.4 KB", with that note.
std::string SizeNote(std::size_t bytes);

// An export's status line with what the user should know about the file
// written: "Exported banner.html: 12.3 KB. The banner plays forever; ...".
std::string WithWarnings(std::string status, const std::vector<std::string>& warnings);

// A file name less its last extension: "banner" of "banner.fat" (a name
// that starts with its only dot keeps it).
std::string FileStem(const std::string& name);

// The name an export's file dialog offers: the drawing's (the file it was
// opened from or saved to), with suffix and ext in place of ".fat"
// ("banner-backup.png"), or "1" for an untitled one.
std::string ExportFileName(const CZoltView& view, const std::string& suffix, const std::string& ext);

// Asks where an export goes: the save dialog offers ExportFileName(view,
// suffix, ext), shows the files of filterPattern and asks before replacing
// one. False when the user cancels, or when the place is a drawing the user
// keeps (CZoltView::MayExportTo).
bool AskExportPath(CZoltView& view, const std::string& suffix, const std::string& ext, const std::string& filterLabel,
                   const std::string& filterPattern, std::string& path);
