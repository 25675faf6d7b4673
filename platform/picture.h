// A decoded picture and the cache that keeps decoded pictures between
// drawings. The cache key is the path with the file's identity, size and
// change times, so a file that appears, changes or disappears is seen at the
// next look.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/result.h"

// Picture files larger than this are not read (a banner's pictures are far
// smaller; a path naming a device or a huge file must not exhaust memory).
constexpr std::uintmax_t kMaxPictureFileBytes = 64u << 20;

// What a picture file holds, told by its first bytes (its signature), never
// by its name.
enum class PictureKind { Unknown, Jpeg, Png };
PictureKind SniffPicture(const std::vector<std::uint8_t>& bytes);
// The kind a file's name promises: .jpg, .jpeg or .jpe a JPEG, .png a PNG
// (in any case); Unknown for any other name.
PictureKind KindByName(const std::string& path);
const char* KindName(PictureKind kind);  // "JPEG", "PNG", "unknown"

// A picture's size as its PNG header (IHDR) gives it, without decoding;
// {0, 0} when the bytes are no PNG with a whole header.
struct PictureSize {
  int width = 0, height = 0;
};
PictureSize PngSize(const std::vector<std::uint8_t>& bytes);

// A picture decoded at its full size: width x height pixels, row by row from
// the top, each 0xAARRGGBB with straight (not premultiplied) alpha.
struct PicturePixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;
};

// Decodes PNG files for the movie, which keeps their pixels without loss
// (the Qt one is platform/qt's QtPictureDecoder()).
class IPictureDecoder {
 public:
  virtual ~IPictureDecoder() = default;
  // The pixels of a PNG file's bytes, or why they cannot be had. Refuses,
  // before decoding, a picture of more than maxSide pixels on a side.
  virtual Result<PicturePixels> DecodePng(const std::vector<std::uint8_t>& bytes, int maxSide) const = 0;
};

class Picture {
 public:
  virtual ~Picture() = default;
  // The picture's own size in pixels, whatever resolution it is kept at.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
};

class PictureCache {
 public:
  using Decoder = std::function<std::shared_ptr<const Picture>(const std::string& path)>;
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  explicit PictureCache(Decoder decode, Clock clock = std::chrono::steady_clock::now)
      : m_decode(std::move(decode)), m_clock(std::move(clock)) {}

  // The picture of the file at path, decoded again only when the file changed;
  // null when the file is missing, is no regular file, is larger than
  // kMaxPictureFileBytes or cannot be decoded.
  std::shared_ptr<const Picture> Get(const std::string& path);
  // As Get, but the file is looked at again only when the last look at it is
  // older than maxAge; until then the picture of that look is given.
  std::shared_ptr<const Picture> GetRecent(const std::string& path, std::chrono::milliseconds maxAge);
  // Forgets the pictures no one but the cache holds (those of a drawing
  // that is gone), and what it knew of files that could not be read.
  void ForgetUnheld();
  // How many files have a decoded picture kept.
  std::size_t size() const { return m_entries.size(); }
  // The clock GetRecent reads (tests turn it forward).
  void SetClock(Clock clock) { m_clock = std::move(clock); }

 private:
  struct Stamp {
    std::uintmax_t device = 0, inode = 0, size = 0;
    std::int64_t mtime = 0, ctime = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  struct Entry {
    Stamp stamp;
    std::shared_ptr<const Picture> picture;  // null: known unreadable
  };
  struct Look {
    std::chrono::steady_clock::time_point at;
    std::shared_ptr<const Picture> picture;
  };

  Decoder m_decode;
  Clock m_clock;
  std::unordered_map<std::string, Entry> m_entries;
  std::unordered_map<std::string, Look> m_looks;  // last look per path, for GetRecent
};
