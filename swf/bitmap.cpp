#include "swf/bitmap.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>

#include "swf/definer.h"
#include "swf/jpeg.h"
#include "base/readfile.h"
#include "swf/records.h"
#include "swf/shape.h"

namespace swf {

namespace {
// "'zeros' is larger than 64 MiB"
std::string tooLarge(const std::string& name) {
  return "'" + name + "' " + TooLargeReason(SWFInput::kMaxBytes).substr(3);
}
}  // namespace

Result<SWFInput> SWFInput::fromFile(std::FILE* file, std::string name) {
  if (!file) return Status::fail("cannot read '" + name + "': no file");
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[1 << 16];
  for (;;) {
    std::size_t n = std::fread(chunk, 1, sizeof chunk, file);
    if (bytes.size() + n > kMaxBytes) return Status::fail(tooLarge(name));
    bytes.insert(bytes.end(), chunk, chunk + n);
    if (n < sizeof chunk) break;
  }
  if (std::ferror(file)) return Status::fail("cannot read '" + name + "': " + std::strerror(errno));
  return SWFInput(std::move(bytes), std::move(name));
}

Result<SWFInput> SWFInput::fromFile(const std::string& path) {
  auto bytes = ReadRegularFile(path, kMaxBytes);
  if (!bytes) return Status::fail("cannot read '" + path + "': " + bytes.error());
  return SWFInput(std::move(*bytes), path);
}

SWFInput SWFInput::fromBytes(std::vector<std::uint8_t> bytes, std::string name) {
  return SWFInput(std::move(bytes), std::move(name));
}

Result<std::unique_ptr<SWFBitmap>> SWFBitmap::fromInput(const SWFInput& input) {
  auto info = parseJpeg(input.bytes());
  if (!info) return Status::fail(input.name() + ": " + info.error());
  std::unique_ptr<SWFBitmap> b(new SWFBitmap);
  b->jpeg_.assign(input.bytes().begin(), input.bytes().begin() + std::ptrdiff_t(info->length));
  b->width_ = info->width;
  b->height_ = info->height;
  return b;
}

namespace {

// Straight alpha to premultiplied, rounded to nearest: c·a/255.
std::uint8_t premultiply(std::uint32_t c, std::uint32_t a) { return std::uint8_t((c * a + 127) / 255); }

}  // namespace

Result<std::unique_ptr<SWFBitmap>> SWFBitmap::fromArgb(int width, int height,
                                                       const std::vector<std::uint32_t>& pixels) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF)
    return Status::fail("picture size " + size + " is not 1..65535 on each side");
  const std::size_t count = std::size_t(width) * std::size_t(height);
  if (count > SWFInput::kMaxBytes / 4)
    return Status::fail("picture of " + size + " pixels is larger than " +
                        std::to_string(SWFInput::kMaxBytes >> 20) + " MiB");
  if (pixels.size() != count)
    return Status::fail(std::to_string(pixels.size()) + " pixels given for a picture of " + size);

  std::vector<std::uint8_t> argb(count * 4);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t p = pixels[i], a = p >> 24;
    argb[4 * i] = std::uint8_t(a);
    argb[4 * i + 1] = premultiply(p >> 16 & 0xFF, a);
    argb[4 * i + 2] = premultiply(p >> 8 & 0xFF, a);
    argb[4 * i + 3] = premultiply(p & 0xFF, a);
  }
  // The best compression: a banner's bytes count, and the picture is packed
  // once however often the movie is saved.
  uLongf packed = compressBound(uLong(argb.size()));
  std::unique_ptr<SWFBitmap> b(new SWFBitmap);
  b->lossless_.resize(packed);
  int rc = compress2(b->lossless_.data(), &packed, argb.data(), uLong(argb.size()), Z_BEST_COMPRESSION);
  if (rc != Z_OK) return Status::fail("picture compression failed (zlib error " + std::to_string(rc) + ")");
  b->lossless_.resize(packed);
  b->lossless_.shrink_to_fit();
  b->width_ = width;
  b->height_ = height;
  return b;
}

std::unique_ptr<SWFBitmap> SWFBitmap::copy() const {
  std::unique_ptr<SWFBitmap> b(new SWFBitmap);
  b->jpeg_ = jpeg_;
  b->lossless_ = lossless_;
  b->width_ = width_;
  b->height_ = height_;
  return b;
}

Status SWFBitmap::define(detail::Definer& d) const {
  auto id = d.assign(*this);
  if (!id) return id.status();
  BitWriter& out = d.out();
  // Players read DefineBits* headers in the long form only.
  if (!lossless_.empty()) {
    writeTagHeader(out, kTagDefineBitsLossless2, 2 + 1 + 2 + 2 + lossless_.size(), true);
    out.u16(*id);
    out.u8(5);  // 32-bit premultiplied ARGB, no colour table
    out.u16(std::uint16_t(width_));
    out.u16(std::uint16_t(height_));
    out.append(lossless_);
    return {};
  }
  writeTagHeader(out, kTagDefineBitsJPEG2, 2 + jpeg_.size(), true);
  out.u16(*id);
  out.append(jpeg_);
  return {};
}

namespace detail {

std::unique_ptr<SWFShape> bitmapShape(const SWFBitmap& bitmap) {
  auto shape = SWFShape::create();
  SWFFillStyle& s = shape->newFillStyle();
  s.type_ = kFillClippedBitmap;
  s.bitmap_ = &bitmap;
  s.bitmapMatrix_.a = s.bitmapMatrix_.d = 20 << 16;  // a picture pixel is 20 twips
  shape->setRightFill(SWFFill(s));
  double w = bitmap.width(), h = bitmap.height();
  // Clockwise on screen, so the picture is on the right of every edge.
  shape->drawLine(w, 0);
  shape->drawLine(0, h);
  shape->drawLine(-w, 0);
  shape->drawLine(0, -h);
  return shape;
}

}  // namespace detail

}  // namespace swf
