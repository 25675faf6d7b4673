// Pictures: an input (a file's bytes, read at once so the file needn't stay
// open) and a bitmap, either a JPEG made from it (DefineBitsJPEG2) or
// pixels with alpha kept losslessly (DefineBitsLossless2). Adding a bitmap
// to a clip also defines a rectangle shape filled with it and places that
// shape, its top-left corner at the item's origin, one picture pixel to one
// stage pixel.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "swf/character.h"
#include "swf/result.h"

namespace swf {

class SWFInput {
 public:
  // What an input holds at most: far more than any picture a movie can
  // carry to a browser, far less than would strain memory.
  static constexpr std::size_t kMaxBytes = std::size_t(64) << 20;

  // newSWFInput_file, by path: a regular file of at most kMaxBytes. Devices,
  // pipes and folders are refused without reading (a pipe could block
  // forever, a device never end).
  static Result<SWFInput> fromFile(const std::string& path);
  // newSWFInput_file, from an open file: from its position to its end, at
  // most kMaxBytes. The file is left open.
  static Result<SWFInput> fromFile(std::FILE* file, std::string name = "file");
  static SWFInput fromBytes(std::vector<std::uint8_t> bytes, std::string name = "data");

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  const std::string& name() const { return name_; }

 private:
  SWFInput(std::vector<std::uint8_t> bytes, std::string name)
      : bytes_(std::move(bytes)), name_(std::move(name)) {}
  std::vector<std::uint8_t> bytes_;
  std::string name_;
};

class SWFBitmap : public SWFCharacter {
 public:
  // newSWFBitmap_fromInput: a baseline JPEG only. Fails, naming the input
  // and the reason, for progressive, arithmetic-coded, lossless, CMYK,
  // truncated or non-JPEG data.
  static Result<std::unique_ptr<SWFBitmap>> fromInput(const SWFInput& input);

  // A picture with alpha, kept without loss: width x height pixels, row by
  // row from the top, each 0xAARRGGBB with straight (not premultiplied)
  // alpha, as QImage::Format_ARGB32 holds them. Stored premultiplied, as
  // the file wants, and zlib-compressed at once. Fails for a size of 0 or
  // above 65535 on a side, more than SWFInput::kMaxBytes of pixels, or a
  // pixel count other than width x height.
  static Result<std::unique_ptr<SWFBitmap>> fromArgb(int width, int height,
                                                      const std::vector<std::uint32_t>& pixels);

  // Another bitmap of the same picture, for another placement: the data is
  // not made again.
  std::unique_ptr<SWFBitmap> copy() const;

  // Picture size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  // SOI to EOI, as it goes into the file; empty for a lossless picture.
  const std::vector<std::uint8_t>& jpeg() const { return jpeg_; }
  // The zlib stream of premultiplied A, R, G, B bytes; empty for a JPEG.
  const std::vector<std::uint8_t>& lossless() const { return lossless_; }

 private:
  SWFBitmap() = default;
  Status define(detail::Definer& d) const override;

  std::vector<std::uint8_t> jpeg_, lossless_;
  int width_ = 0, height_ = 0;
};

}  // namespace swf
