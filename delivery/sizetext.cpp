#include "delivery/sizetext.h"

namespace delivery {

std::string formatSize(std::uint64_t bytes) {
  if (bytes < kKB) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
  const std::uint64_t unit = bytes < kMB ? kKB : kMB;
  const char* name = bytes < kMB ? " KB" : " MB";
  const std::uint64_t tenths = bytes / unit * 10 + ((bytes % unit) * 10 + unit - 1) / unit;  // rounded up
  std::string s = std::to_string(tenths / 10);
  if (tenths % 10) {
    s += '.';
    s += std::to_string(tenths % 10);
  }
  return s + name;
}

}  // namespace delivery
