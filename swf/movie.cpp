#include "swf/movie.h"

#include <zlib.h>

#include <cmath>

#include "base/atomicfile.h"
#include "swf/definer.h"

namespace swf {

SWFMovieClip& SWFMovie::add(std::unique_ptr<SWFMovieClip> clip) {
  if (!clip) {
    if (error_.empty()) error_ = "nothing to add";
    dummies_.push_back(SWFMovieClip::create());
    return static_cast<SWFMovieClip&>(*dummies_.back());
  }
  SWFMovieClip& ref = *clip;
  roots_.push_back(std::move(clip));
  return ref;
}

SWFButton& SWFMovie::add(std::unique_ptr<SWFButton> button) {
  if (!button) {
    if (error_.empty()) error_ = "nothing to add";
    dummies_.push_back(SWFButton::create());
    return static_cast<SWFButton&>(*dummies_.back());
  }
  SWFButton& ref = *button;
  roots_.push_back(std::move(button));
  return ref;
}

Result<std::vector<std::uint8_t>> SWFMovie::serialize() const {
  if (!error_.empty()) return Status::fail("movie: " + error_);
  if (version_ < 6 || version_ > 7)
    return Status::fail("movie: version " + std::to_string(version_) + " cannot be written (6 or 7)");
  auto w = toTwips(width_), h = toTwips(height_);
  if (!w || !h || *w < 0 || *h < 0) return Status::fail("movie: dimension out of range");
  double rate = std::round(rate_ * 256.0);
  if (!(rate >= 1 && rate <= 65535)) return Status::fail("movie: frame rate must be above 0 and below 256");
  if (roots_.size() > 0xFFFF) return Status::fail("movie: more than 65535 things added");

  BitWriter out(1 << 16);
  out.u8('F');
  out.u8('W');
  out.u8('S');
  out.u8(std::uint8_t(version_));
  out.u32(0);  // file length, once known
  writeRect(out, Rect{0, *w, 0, *h});
  out.u16(std::uint16_t(rate));
  out.u16(1);  // the root has one frame

  writeTagHeader(out, kTagSetBackgroundColor, 3);
  writeRgb(out, background_);

  detail::Definer definer(out);
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    auto id = definer.require(*roots_[i]);
    if (!id) return id.status();
    writeTagHeader(out, kTagPlaceObject2, 1 + 2 + 2 + 1);
    out.u8(0x06);  // HasCharacter, HasMatrix
    out.u16(std::uint16_t(i + 1));
    out.u16(*id);
    writeMatrix(out, Matrix{});
  }
  writeTagHeader(out, kTagShowFrame, 0);
  writeTagHeader(out, kTagEnd, 0);

  std::vector<std::uint8_t> bytes = out.take();
  if (bytes.size() > 0xFFFFFFFFu) return Status::fail("movie: larger than 4 GiB");
  std::uint32_t length = std::uint32_t(bytes.size());
  for (int i = 0; i < 4; ++i) bytes[4 + std::size_t(i)] = std::uint8_t(length >> (8 * i));
  return bytes;
}

Result<std::vector<std::uint8_t>> SWFMovie::saveToMemory(int compression) const {
  if (compression < -1 || compression > 9)
    return Status::fail("compression level " + std::to_string(compression) + " is not -1..9");
  auto raw = serialize();
  if (!raw || compression < 0) return raw;

  // The header's first 8 bytes stay as they are (length included); the rest
  // is one zlib stream.
  const std::vector<std::uint8_t>& in = *raw;
  uLong bodySize = uLong(in.size() - 8);
  uLongf packed = compressBound(bodySize);
  std::vector<std::uint8_t> out(8 + packed);
  int rc = compress2(out.data() + 8, &packed, in.data() + 8, bodySize, compression);
  if (rc != Z_OK) return Status::fail("movie: compression failed (zlib error " + std::to_string(rc) + ")");
  out.resize(8 + packed);
  std::copy(in.begin(), in.begin() + 8, out.begin());
  out[0] = 'C';
  return out;
}

Result<std::size_t> SWFMovie::save(const std::string& path, int compression) const {
  auto bytes = saveToMemory(compression);
  if (!bytes) return Status::fail("cannot save '" + path + "': " + bytes.error());
  Status s = WriteFileAtomically(path, bytes->data(), bytes->size());
  if (!s) return s;
  return bytes->size();
}

}  // namespace swf
