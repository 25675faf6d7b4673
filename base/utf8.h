// UTF-8, as every text of the program is checked and read: well-formed text
// has each character in its shortest form, no surrogate halves and nothing
// past U+10FFFF. The file's strings, the movie's texts and the banner page's
// strings all hold to it.
#pragma once
#include <string>
#include <string_view>

// Whether s is well-formed UTF-8; when it is and out is given, its code
// points are appended to out.
bool DecodeUtf8(std::string_view s, std::u32string* out = nullptr);

inline bool IsUtf8(std::string_view s) { return DecodeUtf8(s); }

// The code points of s, where each byte that starts no well-formed character
// stands for U+FFFD: for text that must be shown whatever it holds.
std::u32string DecodeUtf8Lenient(std::string_view s);
