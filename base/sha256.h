// SHA-256 (FIPS 180-4) and base64 (RFC 4648): the digest by which a banner
// page's content security policy names each script it lets run.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

std::array<std::uint8_t, 32> Sha256(std::string_view data);

// The standard alphabet, padded with '='.
std::string Base64(std::span<const std::uint8_t> bytes);
