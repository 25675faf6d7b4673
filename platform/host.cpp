#include "platform/host.h"

#include <cctype>

bool IsWebAddress(const std::string& url) {
  std::string lower;
  for (char c : url.substr(0, 8)) lower += char(std::tolower(static_cast<unsigned char>(c)));
  std::size_t start;
  if (lower.rfind("http://", 0) == 0)
    start = 7;
  else if (lower.rfind("https://", 0) == 0)
    start = 8;
  else
    return false;
  if (url.size() <= start) return false;
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x21 || u == 0x7F) return false;  // no spaces or control characters
  }
  char first = url[start];
  return first != '/' && first != '?' && first != '#';
}
