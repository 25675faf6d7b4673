// The button's getURL action record: open an address in a new window.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "swf/button.h"
#include "swf/result.h"

// 0x83, length (address + "_blank", each zero-terminated), the two strings,
// then the end-of-actions byte. nullopt when the address does not fit the
// record's 16-bit length or holds a zero byte.
std::optional<std::vector<std::uint8_t>> GetUrlRecord(const std::string& address);

// The record as the button's action; fails saying why for such an address.
swf::Result<swf::SWFAction> MakeGetUrlAction(const std::string& address);
