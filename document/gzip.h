// gzip streams (RFC 1952), the wrapper of a drawing file's text: one or
// more members, whose texts follow one another.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

// Always the same bytes for the same text: no name, no time in the header.
Result<std::vector<std::uint8_t>> Gzip(std::string_view text);
// The text of one gzip stream that must fill the bytes exactly. Refused when
// the stream is damaged or truncated, or unpacks to more than maxSize bytes.
Result<std::string> Gunzip(const std::uint8_t* data, std::size_t size, std::size_t maxSize);
// As much of the stream's text as unpacks, up to n bytes, damaged or not.
std::string GunzipStart(const std::uint8_t* data, std::size_t size, std::size_t n);
inline bool LooksGzipped(const std::uint8_t* data, std::size_t size) {
  return size >= 2 && data[0] == 0x1F && data[1] == 0x8B;
}
