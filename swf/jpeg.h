// Reading the frame header of a JPEG and checking that a player can show it:
// baseline or extended sequential Huffman coding, 8-bit samples, one or
// three components.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "swf/result.h"

namespace swf {

struct JpegInfo {
  int width = 0, height = 0;
  // From the SOI marker up to and including the EOI marker: what follows
  // EOI (padding, appended data) is not part of the picture.
  std::size_t length = 0;
};

Result<JpegInfo> parseJpeg(const std::uint8_t* data, std::size_t size);
inline Result<JpegInfo> parseJpeg(const std::vector<std::uint8_t>& bytes) {
  return parseJpeg(bytes.data(), bytes.size());
}

}  // namespace swf
