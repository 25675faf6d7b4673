#include "platform/picture.h"

#include <filesystem>
#include <system_error>

std::shared_ptr<const Picture> PictureCache::Get(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p(path);
  auto size = fs::file_size(p, ec);
  if (ec) {
    m_entries.erase(path);
    return nullptr;
  }
  auto mtime = fs::last_write_time(p, ec);
  if (ec) {
    m_entries.erase(path);
    return nullptr;
  }
  std::int64_t stamp = mtime.time_since_epoch().count();
  auto it = m_entries.find(path);
  if (it != m_entries.end() && it->second.size == size && it->second.mtime == stamp)
    return it->second.picture;
  Entry e{size, stamp, m_decode(path)};
  auto pic = e.picture;
  m_entries[path] = std::move(e);
  return pic;
}
