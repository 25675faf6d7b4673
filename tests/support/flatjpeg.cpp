#include "tests/support/flatjpeg.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {
class BitSink {
 public:
  explicit BitSink(std::vector<std::uint8_t>& out) : m_out(out) {}
  void Put(std::uint32_t bits, int count) {
    for (int i = count - 1; i >= 0; --i) {
      m_acc = std::uint8_t((m_acc << 1) | ((bits >> i) & 1));
      if (++m_used == 8) Flush();
    }
  }
  // Pads the last byte with one bits.
  void Finish() {
    while (m_used != 0) Put(1, 1);
  }

 private:
  void Flush() {
    m_out.push_back(m_acc);
    if (m_acc == 0xFF) m_out.push_back(0x00);  // byte stuffing
    m_acc = 0, m_used = 0;
  }
  std::vector<std::uint8_t>& m_out;
  std::uint8_t m_acc = 0;
  int m_used = 0;
};

void Marker(std::vector<std::uint8_t>& out, std::uint8_t code, const std::vector<std::uint8_t>& body) {
  out.insert(out.end(), {0xFF, code, std::uint8_t((body.size() + 2) >> 8), std::uint8_t((body.size() + 2) & 0xFF)});
  out.insert(out.end(), body.begin(), body.end());
}

int Category(int v) {
  int n = 0;
  for (int a = std::abs(v); a != 0; a >>= 1) ++n;
  return n;
}
}  // namespace

bool WriteFlatJpeg(const std::string& path, int width, int height,
                   const std::function<std::uint32_t(int, int)>& colour) {
  std::vector<std::uint8_t> out{0xFF, 0xD8};
  // Quantisation: 8 for DC, so a flat block of level v has the coefficient v - 128.
  std::vector<std::uint8_t> dqt{0x00};
  dqt.push_back(8);
  dqt.insert(dqt.end(), 63, 1);
  Marker(out, 0xDB, dqt);
  // Y sampled 2 x 2, Cb and Cr once per 16 x 16 cell.
  Marker(out, 0xC0, {8, std::uint8_t(height >> 8), std::uint8_t(height), std::uint8_t(width >> 8), std::uint8_t(width),
                     3, 1, 0x22, 0, 2, 0x11, 0, 3, 0x11, 0});
  // DC table: categories 0..9, four-bit codes 0000..1001.
  std::vector<std::uint8_t> dht{0x00, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int c = 0; c < 10; ++c) dht.push_back(std::uint8_t(c));
  // AC table: end of block alone, the one-bit code 0.
  dht.insert(dht.end(), {0x10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00});
  Marker(out, 0xC4, dht);
  Marker(out, 0xDA, {3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 63, 0});
  BitSink bits(out);
  int previous[3] = {0, 0, 0};
  auto block = [&](int component, int level) {
    const int dc = level - 128;
    const int diff = dc - previous[component], cat = Category(diff);
    previous[component] = dc;
    bits.Put(std::uint32_t(cat), 4);
    if (cat) bits.Put(std::uint32_t(diff < 0 ? diff - 1 : diff) & ((1u << cat) - 1), cat);
    bits.Put(0, 1);  // end of block
  };
  auto clamp = [](double v) { return v < 0 ? 0 : v > 255 ? 255 : int(v + 0.5); };
  for (int cy = 0; cy < height / 16; ++cy) {
    for (int cx = 0; cx < width / 16; ++cx) {
      const std::uint32_t c = colour(cx, cy);
      const double r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
      const int y = clamp(0.299 * r + 0.587 * g + 0.114 * b);
      for (int i = 0; i < 4; ++i) block(0, y);
      block(1, clamp(128 - 0.168736 * r - 0.331264 * g + 0.5 * b));
      block(2, clamp(128 + 0.5 * r - 0.418688 * g - 0.081312 * b));
    }
  }
  bits.Finish();
  out.insert(out.end(), {0xFF, 0xD9});
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
  return bool(file);
}
