// SHA-256 (FIPS 180-4): the digest by which a banner page's content security
// policy names each script it lets run, written in base64.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "base/base64.h"

std::array<std::uint8_t, 32> Sha256(std::string_view data);
