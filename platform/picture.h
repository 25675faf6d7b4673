// A decoded picture and the cache that keeps decoded pictures between
// drawings. The cache key is the path with the file's size and modification
// time, so a file that appears, changes or disappears is seen at the next look.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

class Picture {
 public:
  virtual ~Picture() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
};

class PictureCache {
 public:
  using Decoder = std::function<std::shared_ptr<const Picture>(const std::string& path)>;
  explicit PictureCache(Decoder decode) : m_decode(std::move(decode)) {}

  // The picture of the file at path, decoded again only when the file changed;
  // null when the file is missing or cannot be decoded.
  std::shared_ptr<const Picture> Get(const std::string& path);
  std::size_t size() const { return m_entries.size(); }

 private:
  struct Entry {
    std::uintmax_t size = 0;
    std::int64_t mtime = 0;
    std::shared_ptr<const Picture> picture;  // null: known unreadable
  };
  Decoder m_decode;
  std::unordered_map<std::string, Entry> m_entries;
};
