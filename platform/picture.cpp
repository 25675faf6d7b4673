#include "platform/picture.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>

PictureKind SniffPicture(const std::vector<std::uint8_t>& b) {
  static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (b.size() >= 8 && std::memcmp(b.data(), kPng, 8) == 0) return PictureKind::Png;
  if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return PictureKind::Jpeg;
  return PictureKind::Unknown;
}

PictureKind KindByName(const std::string& path) {
  const std::size_t dot = path.find_last_of("./");
  if (dot == std::string::npos || path[dot] != '.') return PictureKind::Unknown;
  std::string ext = path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (ext == "jpg" || ext == "jpeg" || ext == "jpe") return PictureKind::Jpeg;
  if (ext == "png") return PictureKind::Png;
  return PictureKind::Unknown;
}

const char* KindName(PictureKind kind) {
  switch (kind) {
    case PictureKind::Jpeg:
      return "JPEG";
    case PictureKind::Png:
      return "PNG";
    default:
      return "unknown";
  }
}

PictureSize PngSize(const std::vector<std::uint8_t>& b) {
  // The signature, then the IHDR chunk: its length (13), "IHDR", the width
  // and height as big-endian 32-bit numbers.
  if (SniffPicture(b) != PictureKind::Png || b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return {};
  auto u32 = [&](std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
  };
  const std::uint32_t w = u32(16), h = u32(20);
  // A PNG's sides are at most 2^31 - 1.
  if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return {};
  return {int(w), int(h)};
}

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
