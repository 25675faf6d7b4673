// The button's getURL action record: open an address in a new window.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// 0x83, length (address + "_blank", each zero-terminated), the two strings,
// then the end-of-actions byte. nullopt when the address does not fit the
// record's 16-bit length or holds a zero byte.
std::optional<std::vector<std::uint8_t>> GetUrlRecord(const std::string& address);
