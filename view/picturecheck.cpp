#include "view/picturecheck.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "swf/bitmap.h"
#include "swf/jpeg.h"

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
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return std::string("it cannot be opened (") + std::strerror(errno) + ")";
  auto input = swf::SWFInput::fromFile(file.get(), path);
  if (!input) return "it cannot be read";
  // The writer's own reader: what it refuses, the export would refuse.
  auto jpeg = swf::parseJpeg(input->bytes());
  if (!jpeg) return "the movie can only hold baseline JPEG pictures (" + jpeg.error() + ")";
  return {};
}
