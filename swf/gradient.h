// A colour gradient: up to eight stops, each a position 0..1 (stored as
// 0..255) and an RGBA colour, kept in increasing position. A plain value:
// a fill style made from it takes a copy.
#pragma once
#include <cstdint>
#include <vector>

#include "swf/records.h"
#include "swf/result.h"

namespace swf {

class SWFGradient {
 public:
  static constexpr std::size_t kMaxEntries = 8;
  struct Entry {
    std::uint8_t ratio = 0;
    Rgba color;
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  // newSWFGradient
  SWFGradient() = default;

  // SWFGradient_addEntry. ratio rounds to the nearest 255th; an entry goes
  // after those of lower or equal ratio. Fails (adding nothing) for a ninth
  // entry or a ratio outside 0..1.
  Status addEntry(double ratio, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                  std::uint8_t a = 255);

  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace swf
