#include "html5/picturedata.h"

#include "platform/picture.h"
#include "swf/bitmap.h"
#include "base/readfile.h"

namespace html5 {

namespace {
bool IsJpeg(const std::vector<std::uint8_t>& b) { return SniffPicture(b) == PictureKind::Jpeg; }
// Segments the editor's decoder ignores for the picture itself. APP0 (JFIF)
// and APP14 (Adobe: the colour transform) say how to read the samples.
bool IsMetadata(std::uint8_t marker) {
  return (marker >= 0xE1 && marker <= 0xED) || marker == 0xEF || marker == 0xFE;
}
}  // namespace

std::vector<std::uint8_t> StripJpegMetadata(const std::vector<std::uint8_t>& in) {
  if (!IsJpeg(in)) return in;
  std::vector<std::uint8_t> out(in.begin(), in.begin() + 2);
  std::size_t at = 2;
  // Up to the first scan every segment is a marker with a length.
  while (at + 4 <= in.size()) {
    if (in[at] != 0xFF) return in;
    const std::uint8_t marker = in[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xDA) {
      out.insert(out.end(), in.begin() + std::ptrdiff_t(at), in.end());
      return out;
    }
    if (marker == 0xD8 || marker == 0xD9 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) return in;
    const std::size_t len = std::size_t(in[at + 2]) << 8 | in[at + 3];
    if (len < 2 || at + 2 + len > in.size()) return in;
    if (!IsMetadata(marker))
      out.insert(out.end(), in.begin() + std::ptrdiff_t(at), in.begin() + std::ptrdiff_t(at + 2 + len));
    at += 2 + len;
  }
  return in;
}

std::string Base64(const std::uint8_t* data, std::size_t size) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    const std::uint32_t v = std::uint32_t(data[i]) << 16 | std::uint32_t(data[i + 1]) << 8 | data[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[(v >> shift) & 0x3F];
  }
  if (const std::size_t rest = size - i; rest > 0) {
    std::uint32_t v = std::uint32_t(data[i]) << 16;
    if (rest == 2) v |= std::uint32_t(data[i + 1]) << 8;
    out += kAlphabet[(v >> 18) & 0x3F];
    out += kAlphabet[(v >> 12) & 0x3F];
    out += rest == 2 ? kAlphabet[(v >> 6) & 0x3F] : '=';
    out += '=';
  }
  return out;
}

Result<std::string> PictureDataUri(const std::vector<std::uint8_t>& bytes) {
  if (IsJpeg(bytes)) {
    const std::vector<std::uint8_t> plain = StripJpegMetadata(bytes);
    return "data:image/jpeg;base64," + Base64(plain.data(), plain.size());
  }
  if (SniffPicture(bytes) == PictureKind::Png) return "data:image/png;base64," + Base64(bytes.data(), bytes.size());
  return Status::fail("it is not a JPEG or PNG picture");
}

Result<std::string> PictureDataUri(const std::string& path) {
  // The same limit as the movie's pictures: what the editor shows.
  auto bytes = ReadRegularFile(path, swf::SWFInput::kMaxBytes);
  if (!bytes) return bytes.status();
  return PictureDataUri(*bytes);
}

}  // namespace html5
