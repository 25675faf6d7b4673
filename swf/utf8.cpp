#include "swf/utf8.h"

#include <cstdint>
#include <cstdio>

#include "base/utf8.h"

namespace swf::detail {

std::string codePointName(std::uint32_t code) {
  char u[16];
  std::snprintf(u, sizeof u, "U+%04X", unsigned(code));
  return u;
}

Status checkFontName(std::string_view name) {
  if (name.size() > 255)
    return Status::fail("font name is " + std::to_string(name.size()) + " bytes long (at most 255)");
  if (name.find('\0') != std::string_view::npos) return Status::fail("font name holds a zero byte");
  if (!IsUtf8(name)) return Status::fail("font name is not UTF-8");
  return {};
}

}  // namespace swf::detail
