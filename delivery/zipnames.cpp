#include "delivery/zipnames.h"

#include <algorithm>
#include <map>

namespace delivery {

namespace {

bool allowed(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

std::string lowered(std::string_view name) {
  std::string s(name);
  std::transform(s.begin(), s.end(), s.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
  return s;
}

// The name as a message may show it: unprintable bytes as \xNN.
std::string printable(std::string_view name) {
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f) {
      s += c;
    } else {
      s += "\\x";
      s += hex[u >> 4];
      s += hex[u & 15];
    }
  }
  return s;
}

}  // namespace

Status checkEntryName(std::string_view name) {
  if (name.empty()) return Status::fail("a file in the package has no name");
  std::string shown = printable(name.substr(0, 60));
  shown = (name.size() > 60 ? "'" + shown + "...'" : "'" + shown + "'");
  if (name.size() > kMaxEntryNameLength)
    return Status::fail("the file name " + shown + " is longer than " + std::to_string(kMaxEntryNameLength) +
                        " characters");
  if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
    return Status::fail("the file name " + shown + " names a folder: a package holds its files at its root");
  // "." and ".." are made of allowed characters but name folders when
  // unpacked.
  if (name == "." || name == ".." || !std::all_of(name.begin(), name.end(), allowed))
    return Status::fail("the file name " + shown +
                        " may hold only ASCII letters, digits, '.', '_' and '-' (and is not '.' or '..')");
  return {};
}

Status checkEntryNames(const std::vector<std::string>& names) {
  if (names.empty()) return Status::fail("a package needs at least one file");
  std::map<std::string, std::string> seen;  // lowered name -> the name first given
  for (const std::string& name : names) {
    if (Status s = checkEntryName(name); !s) return s;
    auto [it, added] = seen.emplace(lowered(name), name);
    if (added) continue;
    if (it->second == name) return Status::fail("the package would hold '" + name + "' twice");
    return Status::fail("the package would hold both '" + it->second + "' and '" + name +
                        "', which are the same file where case is not told apart");
  }
  return {};
}

}  // namespace delivery
