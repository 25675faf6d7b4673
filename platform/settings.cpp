#include "platform/settings.h"

std::string HostOf(const std::string& url) {
  auto start = url.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  auto end = url.find_first_of("/?#:", start);
  return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}
