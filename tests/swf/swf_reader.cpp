#include "tests/swf/swf_reader.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace swftest {

std::vector<Tag> readTags(const std::uint8_t* data, std::size_t size) {
  std::vector<Tag> tags;
  std::size_t at = 0;
  while (at + 2 <= size) {
    std::uint16_t head = std::uint16_t(data[at] | data[at + 1] << 8);
    at += 2;
    Tag t;
    t.code = head >> 6;
    std::size_t len = head & 0x3F;
    if (len == 0x3F) {
      if (at + 4 > size) break;
      len = std::size_t(data[at]) | std::size_t(data[at + 1]) << 8 | std::size_t(data[at + 2]) << 16 |
            std::size_t(data[at + 3]) << 24;
      at += 4;
      t.longForm = true;
    }
    if (at + len > size) {
      ADD_FAILURE() << "tag " << t.code << " runs past the end";
      break;
    }
    t.body.assign(data + at, data + at + len);
    at += len;
    tags.push_back(std::move(t));
    if (tags.back().code == 0) break;
  }
  EXPECT_EQ(at, size) << "bytes after the End tag, or no End tag";
  return tags;
}

std::vector<std::uint16_t> codes(const std::vector<Tag>& tags) {
  std::vector<std::uint16_t> c;
  for (const Tag& t : tags) c.push_back(t.code);
  return c;
}

File readFile(const Bytes& bytes) {
  File f;
  if (bytes.size() < 8) {
    ADD_FAILURE() << "shorter than a header";
    return f;
  }
  f.signature.assign(bytes.begin(), bytes.begin() + 3);
  f.version = bytes[3];
  f.length = std::uint32_t(bytes[4] | bytes[5] << 8 | bytes[6] << 16 | std::uint32_t(bytes[7]) << 24);
  if (f.signature == "FWS") {
    f.plain = bytes;
  } else if (f.signature == "CWS") {
    f.plain.assign(bytes.begin(), bytes.begin() + 8);
    f.plain.resize(std::max<std::size_t>(f.length, 8));
    uLongf out = uLongf(f.plain.size() - 8);
    int rc = uncompress(f.plain.data() + 8, &out, bytes.data() + 8, uLong(bytes.size() - 8));
    if (rc != Z_OK || out != f.plain.size() - 8) {
      ADD_FAILURE() << "zlib stream does not inflate to the header's length (rc " << rc << ")";
      return f;
    }
  } else {
    ADD_FAILURE() << "bad signature " << f.signature;
    return f;
  }
  BitReader r(f.plain.data() + 8, f.plain.size() - 8);
  readRect(r);
  f.rectBytes = int(r.bytePos());
  f.rate = r.u16();
  f.frames = r.u16();
  std::size_t at = 8 + r.bytePos();
  f.tags = readTags(f.plain.data() + at, f.plain.size() - at);
  f.ok = !r.overrun();
  return f;
}

std::uint32_t BitReader::ub(int bits) {
  std::uint32_t v = 0;
  for (int i = 0; i < bits; ++i) {
    std::size_t byte = bit_ / 8;
    if (byte >= size_) {
      overrun_ = true;
      return 0;
    }
    v = v << 1 | ((data_[byte] >> (7 - bit_ % 8)) & 1);
    ++bit_;
  }
  return v;
}

std::int32_t BitReader::sb(int bits) {
  if (bits == 0) return 0;
  std::uint32_t v = ub(bits);
  if (bits < 32 && (v >> (bits - 1)) & 1) v |= ~std::uint32_t(0) << bits;
  return std::int32_t(v);
}

std::uint8_t BitReader::u8() {
  align();
  return std::uint8_t(ub(8));
}
std::uint16_t BitReader::u16() {
  std::uint16_t lo = u8();
  return std::uint16_t(lo | u8() << 8);
}
std::uint32_t BitReader::u32() {
  std::uint32_t lo = u16();
  return lo | std::uint32_t(u16()) << 16;
}

Rect readRect(BitReader& r) {
  r.align();
  int n = int(r.ub(5));
  Rect rect;
  rect.xmin = r.sb(n);
  rect.xmax = r.sb(n);
  rect.ymin = r.sb(n);
  rect.ymax = r.sb(n);
  r.align();
  return rect;
}

Matrix readMatrix(BitReader& r) {
  r.align();
  Matrix m;
  if (r.ub(1)) {
    int n = int(r.ub(5));
    m.a = r.sb(n);
    m.d = r.sb(n);
  }
  if (r.ub(1)) {
    int n = int(r.ub(5));
    m.b = r.sb(n);
    m.c = r.sb(n);
  }
  int n = int(r.ub(5));
  m.tx = r.sb(n);
  m.ty = r.sb(n);
  r.align();
  return m;
}

std::vector<ShapeRec> readShapeRecords(BitReader& r, int fillBits, int lineBits) {
  std::vector<ShapeRec> recs;
  while (!r.overrun()) {
    ShapeRec s;
    if (r.ub(1) == 0) {
      std::uint32_t flags = r.ub(5);
      if (flags == 0) {
        s.kind = ShapeRec::End;
        recs.push_back(s);
        break;
      }
      s.kind = ShapeRec::Style;
      EXPECT_EQ(flags & 0x10, 0u) << "new styles are not expected";
      s.hasLine = flags & 0x08;
      s.hasFill1 = flags & 0x04;
      s.hasFill0 = flags & 0x02;
      s.hasMove = flags & 0x01;
      if (s.hasMove) {
        int n = int(r.ub(5));
        s.moveX = r.sb(n);
        s.moveY = r.sb(n);
      }
      if (s.hasFill0) s.fill0 = std::int32_t(r.ub(fillBits));
      if (s.hasFill1) s.fill1 = std::int32_t(r.ub(fillBits));
      if (s.hasLine) s.line = std::int32_t(r.ub(lineBits));
    } else if (r.ub(1) == 1) {
      s.kind = ShapeRec::Line;
      s.numBits = int(r.ub(4)) + 2;
      if (r.ub(1)) {
        s.dx = r.sb(s.numBits);
        s.dy = r.sb(s.numBits);
      } else if (r.ub(1)) {
        s.dy = r.sb(s.numBits);
      } else {
        s.dx = r.sb(s.numBits);
      }
    } else {
      s.kind = ShapeRec::Curve;
      s.numBits = int(r.ub(4)) + 2;
      s.cdx = r.sb(s.numBits);
      s.cdy = r.sb(s.numBits);
      s.adx = r.sb(s.numBits);
      s.ady = r.sb(s.numBits);
    }
    recs.push_back(s);
  }
  EXPECT_FALSE(r.overrun()) << "shape records run past the end";
  return recs;
}

PlainShape readStylelessShape(const Bytes& body) {
  BitReader r(body);
  r.u16();  // id
  PlainShape s;
  s.bounds = readRect(r);
  EXPECT_EQ(r.u8(), 0) << "fill styles";
  EXPECT_EQ(r.u8(), 0) << "line styles";
  EXPECT_EQ(r.u8(), 0) << "style index widths";
  s.records = readShapeRecords(r, 0, 0);
  EXPECT_EQ(r.bytePos(), body.size()) << "bytes after the shape records";
  return s;
}

}  // namespace swftest
