#include "document/gzip.h"

#include <zlib.h>

#include <algorithm>

#include "document/parallel.h"

namespace {
constexpr int kGzipWindow = 15 + 16;  // zlib's window bits for a gzip wrapper
constexpr std::size_t kChunk = 1 << 16;
// A large text is packed as several gzip members, made in parallel; each
// holds whole lines of at least this many bytes.
constexpr std::size_t kMemberBytes = 512 << 10;

Result<std::vector<std::uint8_t>> Member(std::string_view text) {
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
}  // namespace

Result<std::vector<std::uint8_t>> Gzip(std::string_view text) {
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0; start < text.size() || pieces.empty();) {
    std::size_t end = std::min(text.size(), start + kMemberBytes);
    end = end == text.size() ? end : std::min(text.size(), text.find('\n', end) + 1);
    if (end == 0) end = text.size();  // no line break after the cut
    pieces.push_back(text.substr(start, end - start));
    start = end;
  }
  std::vector<Result<std::vector<std::uint8_t>>> members(pieces.size(), Status::fail(""));
  RunInParallel(pieces.size(), [&](std::size_t i) { members[i] = Member(pieces[i]); });
  std::vector<std::uint8_t> out;
  for (auto& m : members) {
    if (!m) return m.status();
    out.insert(out.end(), m->begin(), m->end());
  }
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
    if (out.size() > maxSize) break;
    const std::size_t room = std::min(kChunk, maxSize + 1 - out.size());
    const std::size_t before = out.size();
    out.resize(before + room);
    z.next_out = reinterpret_cast<Bytef*>(out.data() + before);
    z.avail_out = uInt(room);
    rc = inflate(&z, Z_NO_FLUSH);
    out.resize(before + room - z.avail_out);
    if (rc == Z_BUF_ERROR && z.avail_in == 0) break;  // input used up before the stream's end
    // The next member, if one follows.
    if (rc == Z_STREAM_END && LooksGzipped(z.next_in, z.avail_in)) rc = inflateReset(&z);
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

std::string GunzipStart(const std::uint8_t* data, std::size_t size, std::size_t n) {
  z_stream z{};
  if (inflateInit2(&z, kGzipWindow) != Z_OK) return {};
  std::string out(n, '\0');
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = uInt(std::min<std::size_t>(size, UINT32_MAX));
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(n);
  inflate(&z, Z_SYNC_FLUSH);
  out.resize(n - z.avail_out);
  inflateEnd(&z);
  return out;
}
