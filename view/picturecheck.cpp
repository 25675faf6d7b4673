#include "view/picturecheck.h"

#include <filesystem>

#include "scene/limits.h"
#include "swf/bitmap.h"
#include "swf/jpeg.h"

// The editor shows and the movie holds the same pictures.
static_assert(kMaxPictureFileBytes == swf::SWFInput::kMaxBytes);
// A PNG within the limit fits the movie's lossless picture and is shown at
// its full resolution.
static_assert(std::size_t(limits::kMaxPictureSide) * limits::kMaxPictureSide * 4 <= swf::SWFInput::kMaxBytes);

Result<PicturePixels> MoviePngPixels(const std::vector<std::uint8_t>& bytes, const IPictureDecoder* decoder) {
  // The header says the size before anything is decoded.
  const PictureSize size = PngSize(bytes);
  if (size.width == 0) return Status::fail("its PNG header cannot be read");
  constexpr int kSide = limits::kMaxPictureSide;
  if (size.width > kSide || size.height > kSide)
    return Status::fail("it is " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                        " pixels, larger than the " + std::to_string(kSide) + " x " + std::to_string(kSide) +
                        " a movie's PNG picture may be");
  if (!decoder) return Status::fail("PNG pictures cannot be decoded here");
  return decoder->DecodePng(bytes, kSide);
}

namespace {

// Why the bytes read from path are not a picture the movie holds.
std::string WhyNotHeld(const std::string& path, const std::vector<std::uint8_t>& bytes,
                       const IPictureDecoder* decoder) {
  const PictureKind named = KindByName(path), held = SniffPicture(bytes);
  if (held == PictureKind::Unknown) return "it is not a JPEG or PNG picture";
  if (named != PictureKind::Unknown && named != held)
    return std::string("its name says ") + KindName(named) + " but it holds a " + KindName(held) + " picture";
  if (held == PictureKind::Png) {
    auto pixels = MoviePngPixels(bytes, decoder);
    return pixels ? std::string() : pixels.error();
  }
  // The writer's own reader: what it refuses, the export would refuse.
  auto jpeg = swf::parseJpeg(bytes);
  if (!jpeg) return "the movie can only hold baseline JPEG pictures (" + jpeg.error() + ")";
  return {};
}

}  // namespace

std::string WhyPictureCannotBeExported(const std::string& path, const IPictureDecoder* decoder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return "the file cannot be found";
  // Devices and pipes could be read for ever.
  if (!fs::is_regular_file(status)) return "it is not a regular file";
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return "its size cannot be read";
  if (size > kMaxPictureFileBytes)
    return "it is larger than " + std::to_string(kMaxPictureFileBytes >> 20) + " MB";
  auto input = swf::SWFInput::fromFile(path);
  if (!input) return input.error();
  return WhyNotHeld(path, input->bytes(), decoder);
}
