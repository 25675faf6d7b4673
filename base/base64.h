// Base64 (RFC 4648): bytes as text, for a digest a page names and for data
// carried inside a page.
#pragma once
#include <cstdint>
#include <span>
#include <string>

// The standard alphabet, padded with '='.
std::string Base64(std::span<const std::uint8_t> bytes);
