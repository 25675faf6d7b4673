#include "swf/jpeg.h"

#include <string>

namespace swf {

namespace {

Status fail(const std::string& why) { return Status::fail("JPEG: " + why); }

// Why a frame type can't be shown, or nullptr for the ones that can.
const char* unsupportedFrame(std::uint8_t marker) {
  switch (marker) {
    case 0xC0:
    case 0xC1:
      return nullptr;
    case 0xC2:
      return "progressive JPEG is not supported";
    case 0xC3:
      return "lossless JPEG is not supported";
    case 0xC5:
    case 0xC6:
    case 0xC7:
      return "hierarchical JPEG is not supported";
    default:
      return "arithmetic-coded JPEG is not supported";  // C9..CB, CD..CF
  }
}

bool isFrameMarker(std::uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

}  // namespace

Result<JpegInfo> parseJpeg(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || data[0] != 0xFF || data[1] != 0xD8) return fail("not a JPEG file (no SOI marker)");
  JpegInfo info;
  bool haveFrame = false;
  std::size_t at = 2;
  for (;;) {
    // A marker: one or more 0xFF, then its code.
    if (at >= size) return fail("truncated file");
    if (data[at] != 0xFF) return fail("bad marker at byte " + std::to_string(at));
    while (at < size && data[at] == 0xFF) ++at;
    if (at >= size) return fail("truncated file");
    std::uint8_t m = data[at++];
    if (m == 0xD9) {
      if (!haveFrame) return fail("no frame header before EOI");
      info.length = at;
      return info;
    }
    if (m == 0xD8 || m == 0x00) return fail("bad marker at byte " + std::to_string(at - 1));
    if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) continue;  // no length field
    if (at + 2 > size) return fail("truncated file");
    std::size_t len = std::size_t(data[at]) << 8 | data[at + 1];
    if (len < 2) return fail("bad segment length at byte " + std::to_string(at));
    if (at + len > size) return fail("truncated file");
    const std::uint8_t* seg = data + at + 2;
    std::size_t segLen = len - 2;

    if (m == 0xCC) return fail("arithmetic-coded JPEG is not supported");
    if (isFrameMarker(m)) {
      if (const char* why = unsupportedFrame(m)) return fail(why);
      if (haveFrame) return fail("more than one frame header");
      if (segLen < 6) return fail("short frame header");
      int precision = seg[0];
      info.height = seg[1] << 8 | seg[2];
      info.width = seg[3] << 8 | seg[4];
      int components = seg[5];
      if (precision != 8) return fail(std::to_string(precision) + "-bit samples are not supported");
      if (components == 4) return fail("CMYK JPEG (4 components) is not supported");
      if (components != 1 && components != 3)
        return fail(std::to_string(components) + " colour components are not supported");
      if (segLen < 6 + std::size_t(components) * 3) return fail("short frame header");
      if (info.width == 0 || info.height == 0) return fail("picture size missing from the frame header");
      haveFrame = true;
    }
    at += len;

    if (m == 0xDA) {
      if (!haveFrame) return fail("scan before the frame header");
      // Entropy-coded data runs to the next marker that is neither a
      // stuffed 0xFF00 nor a restart marker.
      for (;;) {
        while (at < size && data[at] != 0xFF) ++at;
        if (at + 1 >= size) return fail("truncated file");
        std::uint8_t next = data[at + 1];
        if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
          at += 2;
        } else if (next == 0xFF) {
          ++at;  // fill byte before a marker
        } else {
          break;
        }
      }
    }
  }
}

}  // namespace swf
