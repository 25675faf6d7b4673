#include "view/picturecheck.h"

#include <filesystem>

#include "platform/picture.h"
#include "swf/bitmap.h"
#include "swf/jpeg.h"

// The editor shows and the movie holds the same pictures.
static_assert(kMaxPictureFileBytes == swf::SWFInput::kMaxBytes);

std::string WhyPictureCannotBeExported(const std::string& path) {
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
  // The writer's own reader: what it refuses, the export would refuse.
  auto jpeg = swf::parseJpeg(input->bytes());
  if (!jpeg) return "the movie can only hold baseline JPEG pictures (" + jpeg.error() + ")";
  return {};
}
