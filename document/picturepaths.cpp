#include "document/picturepaths.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {
fs::path Absolute(const fs::path& p) {
  std::error_code ec;
  fs::path a = fs::absolute(p, ec);
  return (ec ? p : a).lexically_normal();
}
}  // namespace

std::string StoredPicturePath(const std::string& path, const std::string& folder) {
  if (path.empty()) return path;
  const fs::path absolute = Absolute(path);
  if (!folder.empty()) {
    const fs::path rel = absolute.lexically_relative(Absolute(folder));
    if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
  }
  return absolute.generic_string();
}

std::string OpenedPicturePath(const std::string& stored, const std::string& folder) {
  const fs::path p(stored);
  if (p.is_absolute() || folder.empty() || stored.empty()) return p.lexically_normal().generic_string();
  return (fs::path(folder) / p).lexically_normal().generic_string();
}

std::string FolderOf(const std::string& file) { return Absolute(file).parent_path().generic_string(); }
