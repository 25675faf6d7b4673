#include "document/gzip.h"

#include <zlib.h>

#include <algorithm>

namespace {
constexpr int kGzipWindow = 15 + 16;  // zlib's window bits for a gzip wrapper
constexpr std::size_t kChunk = 1 << 16;
}  // namespace

Result<std::vector<std::uint8_t>> Gzip(std::string_view text) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return Status::fail("cannot start compressing");
  std::vector<std::uint8_t> out(deflateBound(&z, uLong(text.size())) + 32);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = uInt(text.size());
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  const int rc = deflate(&z, Z_FINISH);
  const std::size_t written = z.total_out;
  deflateEnd(&z);
  if (rc != Z_STREAM_END) return Status::fail("compression failed (zlib error " + std::to_string(rc) + ")");
  out.resize(written);
  return out;
}

Result<std::string> Gunzip(const std::uint8_t* data, std::size_t size, std::size_t maxSize) {
  z_stream z{};
  if (inflateInit2(&z, kGzipWindow) != Z_OK) return Status::fail("cannot start unpacking");
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = uInt(size);
  std::string out;
  int rc = Z_OK;
  while (rc == Z_OK) {
    if (out.size() >= maxSize + 1) break;
    const std::size_t room = std::min(kChunk, maxSize + 1 - out.size());
    const std::size_t before = out.size();
    out.resize(before + room);
    z.next_out = reinterpret_cast<Bytef*>(out.data() + before);
    z.avail_out = uInt(room);
    rc = inflate(&z, Z_NO_FLUSH);
    out.resize(before + room - z.avail_out);
    if (rc == Z_BUF_ERROR && z.avail_in == 0) break;  // input used up before the stream's end
  }
  const std::size_t left = z.avail_in;
  inflateEnd(&z);
  if (out.size() > maxSize)
    return Status::fail("it unpacks to more than " + std::to_string(maxSize >> 20) + " MB, more than any drawing holds");
  if (rc == Z_STREAM_END) {
    if (left != 0) return Status::fail("it has stray bytes after its compressed content");
    return out;
  }
  if (rc == Z_OK || rc == Z_BUF_ERROR) return Status::fail("it is truncated");
  return Status::fail("it is damaged (its compressed content does not unpack)");
}
