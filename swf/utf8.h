// What the file's strings need of their UTF-8 (checked by base/utf8.h).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "swf/result.h"

namespace swf::detail {

// A code point as people write it: U+0041, U+1F600.
std::string codePointName(std::uint32_t code);

// A font name the file can hold: UTF-8 of at most 255 bytes, no zero byte.
Status checkFontName(std::string_view name);

}  // namespace swf::detail
