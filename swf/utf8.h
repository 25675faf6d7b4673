// UTF-8 as the file's strings and the texts' glyph codes need it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "swf/result.h"

namespace swf::detail {

// Whether s is well-formed UTF-8 (shortest forms only, no surrogates,
// nothing past U+10FFFF); when it is and out is given, its code points.
bool decodeUtf8(std::string_view s, std::u32string* out = nullptr);

// A code point as people write it: U+0041, U+1F600.
std::string codePointName(std::uint32_t code);

// A font name the file can hold: UTF-8 of at most 255 bytes, no zero byte.
Status checkFontName(std::string_view name);

}  // namespace swf::detail
