// A growing byte buffer that packs bit fields most significant bit first, the
// way SWF records are laid out. Byte-sized values are always written on a
// byte boundary: writing one closes the bit field run with zero padding.
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace swf {

// Fewest bits of a two's complement field holding v (0 for 0).
int signedBits(std::int64_t v);
// Fewest bits of an unsigned field holding v (0 for 0).
int unsignedBits(std::uint64_t v);

class BitWriter {
 public:
  BitWriter() = default;
  explicit BitWriter(std::size_t reserve) { bytes_.reserve(reserve); }

  // bits 0..32; value must fit.
  void ub(std::uint32_t value, int bits);
  void sb(std::int32_t value, int bits) { ub(std::uint32_t(value), bits); }
  void align();

  void u8(std::uint8_t v) { align(); bytes_.push_back(v); }
  void u16(std::uint16_t v);
  void u32(std::uint32_t v);
  void append(const std::uint8_t* data, std::size_t n);
  void append(const std::vector<std::uint8_t>& v) { append(v.data(), v.size()); }
  // The bytes followed by the terminating zero.
  void string(std::string_view s);

  // Writes over an already written byte-aligned UI16 (offsets known later).
  void patchU16(std::size_t at, std::uint16_t v);

  // Byte count, a partial byte counting as one.
  std::size_t size() const { return bytes_.size() + (used_ ? 1 : 0); }
  // The bytes, after padding the partial byte.
  const std::vector<std::uint8_t>& bytes() {
    align();
    return bytes_;
  }
  // The bytes when no bit field is open (as after a byte-sized value).
  const std::vector<std::uint8_t>& written() const {
    assert(used_ == 0);
    return bytes_;
  }
  std::vector<std::uint8_t> take() {
    align();
    return std::move(bytes_);
  }
  void clear() {
    bytes_.clear();
    acc_ = 0;
    used_ = 0;
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::uint64_t acc_ = 0;  // pending bits, the low used_ of them
  int used_ = 0;           // always < 8 between calls
};

// A style array's count, as shapes and morph shapes write it: one byte, or
// 0xFF and two bytes.
inline void writeStyleCount(BitWriter& out, std::size_t n) {
  if (n < 0xFF) {
    out.u8(std::uint8_t(n));
  } else {
    out.u8(0xFF);
    out.u16(std::uint16_t(n));
  }
}

}  // namespace swf
