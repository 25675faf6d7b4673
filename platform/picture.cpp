#include "platform/picture.h"

#include <sys/stat.h>

std::shared_ptr<const Picture> PictureCache::Get(const std::string& path) {
  // One status call gives kind, identity, size and change times.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || std::uintmax_t(st.st_size) > kMaxPictureFileBytes) {
    m_entries.erase(path);
    return nullptr;
  }
  const Stamp stamp{std::uintmax_t(st.st_dev), std::uintmax_t(st.st_ino), std::uintmax_t(st.st_size),
                    std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                    std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
  auto it = m_entries.find(path);
  if (it != m_entries.end() && it->second.stamp == stamp) return it->second.picture;
  Entry e{stamp, m_decode(path)};
  auto pic = e.picture;
  m_entries[path] = std::move(e);
  return pic;
}

std::shared_ptr<const Picture> PictureCache::GetRecent(const std::string& path, std::chrono::milliseconds maxAge) {
  const auto now = m_clock();
  auto it = m_looks.find(path);
  if (it != m_looks.end() && now - it->second.at < maxAge) return it->second.picture;
  auto pic = Get(path);
  m_looks[path] = Look{now, pic};
  return pic;
}

void PictureCache::ForgetUnheld() {
  // The cache holds a picture once in each table that has it; any more
  // holders are someone else's.
  std::erase_if(m_looks, [this](const auto& look) {
    const auto entry = m_entries.find(look.first);
    const long own = 1 + (entry != m_entries.end() && entry->second.picture == look.second.picture);
    return look.second.picture.use_count() <= own;
  });
  std::erase_if(m_entries, [](const auto& entry) { return entry.second.picture.use_count() <= 1; });
}
