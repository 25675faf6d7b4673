// Hand-assembled SWF bytes, for checking the test tools themselves without
// the writer under test: a few records, assembled from first principles.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace swfbytes {

using Bytes = std::vector<std::uint8_t>;

class Bits {
 public:
  void ub(std::uint32_t v, int n) {
    for (int i = n - 1; i >= 0; --i) {
      acc_ = std::uint8_t((acc_ << 1) | ((v >> i) & 1));
      if (++used_ == 8) flush();
    }
  }
  void sb(std::int32_t v, int n) { ub(std::uint32_t(v) & ((n == 32) ? ~0u : ((1u << n) - 1)), n); }
  Bytes take() {
    if (used_) ub(0, 8 - used_);
    return std::move(out_);
  }

 private:
  void flush() {
    out_.push_back(acc_);
    acc_ = 0;
    used_ = 0;
  }
  Bytes out_;
  std::uint8_t acc_ = 0;
  int used_ = 0;
};

inline void append(Bytes& to, const Bytes& b) { to.insert(to.end(), b.begin(), b.end()); }
inline void u16(Bytes& to, unsigned v) {
  to.push_back(std::uint8_t(v));
  to.push_back(std::uint8_t(v >> 8));
}
inline void u32(Bytes& to, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) to.push_back(std::uint8_t(v >> (8 * i)));
}

// Twips, 16-bit fields.
inline Bytes rect(int x0, int x1, int y0, int y1) {
  Bits b;
  b.ub(16, 5);
  for (int v : {x0, x1, y0, y1}) b.sb(v, 16);
  return b.take();
}

// Translation only, in twips.
inline Bytes translate(int tx, int ty) {
  Bits b;
  b.ub(0, 1);  // no scale
  b.ub(0, 1);  // no rotate
  b.ub(17, 5);
  b.sb(tx, 17);
  b.sb(ty, 17);
  return b.take();
}

inline Bytes tag(int code, const Bytes& body) {
  Bytes t;
  if (body.size() < 63) {
    u16(t, unsigned(code << 6) | unsigned(body.size()));
  } else {
    u16(t, unsigned(code << 6) | 63u);
    u32(t, std::uint32_t(body.size()));
  }
  append(t, body);
  return t;
}

// DefineShape3: a size x size twips square at the origin, one solid fill.
inline Bytes square(int id, int size, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
  Bytes body;
  u16(body, unsigned(id));
  append(body, rect(0, size, 0, size));
  body.insert(body.end(), {1, 0x00, r, g, b, a, 0});  // one solid fill, no lines
  Bits s;
  s.ub(1, 4);  // fill index bits
  s.ub(0, 4);  // line index bits
  // Style change: move to (0,0), fill 1 on the right of the clockwise outline.
  s.ub(0, 1);
  s.ub(0, 1);  // new styles
  s.ub(0, 1);  // line style
  s.ub(1, 1);  // fill style 1
  s.ub(0, 1);  // fill style 0
  s.ub(1, 1);  // move to
  s.ub(1, 5);  // move bits
  s.sb(0, 1);
  s.sb(0, 1);
  s.ub(1, 1);  // fill style 1 = the first fill
  const int bits = 16;
  auto edge = [&](int dx, int dy) {
    s.ub(1, 1);  // edge
    s.ub(1, 1);  // straight
    s.ub(bits - 2, 4);
    s.ub(0, 1);           // horizontal or vertical
    s.ub(dy ? 1 : 0, 1);  // vertical
    s.sb(dx ? dx : dy, bits);
  };
  edge(size, 0);
  edge(0, size);
  edge(-size, 0);
  edge(0, -size);
  s.ub(0, 6);  // end of shape
  append(body, s.take());
  return tag(32, body);
}

inline Bytes placeNew(int depth, int id, int tx, int ty) {
  Bytes b{0x06};  // has matrix, has character
  u16(b, unsigned(depth));
  u16(b, unsigned(id));
  append(b, translate(tx, ty));
  return tag(26, b);
}

inline Bytes moveTo(int depth, int tx, int ty) {
  Bytes b{0x05};  // has matrix, move
  u16(b, unsigned(depth));
  append(b, translate(tx, ty));
  return tag(26, b);
}

inline Bytes showFrame() { return tag(1, {}); }
inline Bytes background(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return tag(9, {r, g, b}); }

// An uncompressed movie around the given tags (End is added). frameRate is
// 8.8 fixed point.
inline Bytes movie(int version, int widthPx, int heightPx, unsigned frameRate88, int frames,
                   std::initializer_list<Bytes> tags) {
  Bytes body = rect(0, widthPx * 20, 0, heightPx * 20);
  u16(body, frameRate88);
  u16(body, unsigned(frames));
  for (const auto& t : tags) append(body, t);
  append(body, tag(0, {}));
  Bytes file{'F', 'W', 'S', std::uint8_t(version)};
  u32(file, std::uint32_t(8 + body.size()));
  append(file, body);
  return file;
}

// A 40 px red square on white that sits at x = 20, 120, 220 px (y = 20 px)
// in frames 1, 2, 3, then loops.
inline Bytes movingSquare(unsigned frameRate88 = 12 << 8) {
  return movie(6, 400, 300, frameRate88, 3,
               {background(255, 255, 255), square(1, 800, 255, 0, 0), placeNew(1, 1, 400, 400), showFrame(),
                moveTo(1, 2400, 400), showFrame(), moveTo(1, 4400, 400), showFrame()});
}

}  // namespace swfbytes
