// What the status bar says once an export has written its file.
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "view/exporttarget.h"

namespace {
// What banner networks take at most, for a whole banner.
constexpr std::size_t kBannerNetworkLimit = 150 * 1024;

std::string SizeText(std::size_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " bytes";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f KB", double(bytes) / 1024.0);
  return buf;
}
}  // namespace

std::string WithWarnings(std::string status, const std::vector<std::string>& warnings) {
  for (const std::string& w : warnings) {
    if (w.empty()) continue;
    status += ". ";
    status += char(std::toupper(static_cast<unsigned char>(w[0])));
    status += w.substr(1);
  }
  return warnings.empty() ? status : status + ".";
}

std::string SizeNote(std::size_t bytes) {
  std::string text = SizeText(bytes);
  if (bytes > kBannerNetworkLimit) text += ", more than the 150 KB banner networks take";
  return text;
}

std::string ExportedStatus(const std::string& path, std::size_t bytes) {
  return "Exported " + std::filesystem::path(path).filename().string() + ": " + SizeNote(bytes);
}
