#include "html5/picturedata.h"

#include "base/readfile.h"
#include "base/sha256.h"
#include "platform/picture.h"
#include "swf/bitmap.h"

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

Result<std::string> PictureDataUri(const std::vector<std::uint8_t>& bytes) {
  if (IsJpeg(bytes)) {
    const std::vector<std::uint8_t> plain = StripJpegMetadata(bytes);
    return "data:image/jpeg;base64," + Base64(plain);
  }
  if (SniffPicture(bytes) == PictureKind::Png) return "data:image/png;base64," + Base64(bytes);
  return Status::fail("it is not a JPEG or PNG picture");
}

Result<std::string> PictureDataUri(const std::string& path) {
  // The same limit as the movie's pictures: what the editor shows.
  auto bytes = ReadRegularFile(path, swf::SWFInput::kMaxBytes);
  if (!bytes) return bytes.status();
  return PictureDataUri(*bytes);
}

}  // namespace html5
