#include "swf/bitwriter.h"

#include <bit>
#include <cassert>

namespace swf {

int signedBits(std::int64_t v) {
  if (v == 0) return 0;
  std::uint64_t magnitude = v < 0 ? ~std::uint64_t(v) : std::uint64_t(v);
  return std::bit_width(magnitude) + 1;
}

int unsignedBits(std::uint64_t v) { return std::bit_width(v); }

void BitWriter::ub(std::uint32_t value, int bits) {
  assert(bits >= 0 && bits <= 32);
  if (bits == 0) return;
  std::uint64_t masked = std::uint64_t(value) & ((std::uint64_t(1) << bits) - 1);
  acc_ = (acc_ << bits) | masked;
  used_ += bits;
  while (used_ >= 8) {
    used_ -= 8;
    bytes_.push_back(std::uint8_t(acc_ >> used_));
  }
  acc_ &= (std::uint64_t(1) << used_) - 1;
}

void BitWriter::align() {
  if (used_ == 0) return;
  bytes_.push_back(std::uint8_t(acc_ << (8 - used_)));
  acc_ = 0;
  used_ = 0;
}

void BitWriter::u16(std::uint16_t v) {
  align();
  bytes_.push_back(std::uint8_t(v));
  bytes_.push_back(std::uint8_t(v >> 8));
}

void BitWriter::u32(std::uint32_t v) {
  align();
  bytes_.push_back(std::uint8_t(v));
  bytes_.push_back(std::uint8_t(v >> 8));
  bytes_.push_back(std::uint8_t(v >> 16));
  bytes_.push_back(std::uint8_t(v >> 24));
}

void BitWriter::append(const std::uint8_t* data, std::size_t n) {
  align();
  bytes_.insert(bytes_.end(), data, data + n);
}

void BitWriter::string(std::string_view s) {
  align();
  bytes_.insert(bytes_.end(), s.begin(), s.end());
  bytes_.push_back(0);
}

void BitWriter::patchU16(std::size_t at, std::uint16_t v) {
  assert(at + 2 <= bytes_.size());
  bytes_[at] = std::uint8_t(v);
  bytes_[at + 1] = std::uint8_t(v >> 8);
}

}  // namespace swf
