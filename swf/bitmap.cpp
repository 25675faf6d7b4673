#include "swf/bitmap.h"

#include <cerrno>
#include <cstring>

#include "swf/definer.h"
#include "swf/jpeg.h"
#include "swf/readfile.h"
#include "swf/records.h"
#include "swf/shape.h"

namespace swf {

namespace {
// "'zeros' is larger than 64 MiB"
std::string tooLarge(const std::string& name) {
  return "'" + name + "' " + detail::tooLargeReason(SWFInput::kMaxBytes).substr(3);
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
  auto bytes = detail::readRegularFile(path, kMaxBytes);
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

Status SWFBitmap::define(detail::Definer& d) const {
  auto id = d.assign(*this);
  if (!id) return id.status();
  BitWriter& out = d.out();
  // Players read DefineBits* headers in the long form only.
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
