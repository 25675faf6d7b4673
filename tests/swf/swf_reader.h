// Just enough SWF reading for the writer's tests to find the tags they look
// at and to take apart bit-packed records.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace swftest {

using Bytes = std::vector<std::uint8_t>;

struct Tag {
  std::uint16_t code = 0;
  bool longForm = false;
  Bytes body;
};

struct File {
  std::string signature;
  int version = 0;
  std::uint32_t length = 0;  // the header's length field
  Bytes plain;               // the whole file uncompressed
  int rectBytes = 0;         // frame size RECT, as it lies after the length field
  std::uint16_t rate = 0;
  std::uint16_t frames = 0;
  std::vector<Tag> tags;
  bool ok = false;
};

// Inflates a CWS file; fails the current test on malformed input.
File readFile(const Bytes& bytes);
// Tags up to and including End.
std::vector<Tag> readTags(const std::uint8_t* data, std::size_t size);
std::vector<std::uint16_t> codes(const std::vector<Tag>& tags);

class BitReader {
 public:
  BitReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  explicit BitReader(const Bytes& b) : BitReader(b.data(), b.size()) {}
  std::uint32_t ub(int bits);
  std::int32_t sb(int bits);
  void align() { bit_ = (bit_ + 7) / 8 * 8; }
  std::uint8_t u8();
  std::uint16_t u16();
  std::uint32_t u32();
  std::size_t bytePos() const { return (bit_ + 7) / 8; }
  bool overrun() const { return overrun_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t bit_ = 0;
  bool overrun_ = false;
};

struct Rect {
  std::int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};
struct Matrix {
  std::int32_t a = 65536, b = 0, c = 0, d = 65536, tx = 0, ty = 0;
  friend bool operator==(const Matrix&, const Matrix&) = default;
};
Rect readRect(BitReader& r);
Matrix readMatrix(BitReader& r);

// One shape record, decoded; deltas as in the file.
struct ShapeRec {
  enum Kind { Style, Line, Curve, End } kind = End;
  bool hasMove = false, hasFill0 = false, hasFill1 = false, hasLine = false;
  std::int32_t moveX = 0, moveY = 0, fill0 = 0, fill1 = 0, line = 0;
  std::int32_t dx = 0, dy = 0;            // Line
  std::int32_t cdx = 0, cdy = 0, adx = 0, ady = 0;  // Curve
  int numBits = 0;                        // edges: bits per value
};
// Records up to and including End.
std::vector<ShapeRec> readShapeRecords(BitReader& r, int fillBits, int lineBits);

// A DefineShape3 body without fill or line styles: its bounds and records.
struct PlainShape {
  Rect bounds;
  std::vector<ShapeRec> records;
};
PlainShape readStylelessShape(const Bytes& body);

}  // namespace swftest
