#include "base/readfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

std::string TooLargeReason(std::size_t maxBytes) {
  return "it is larger than " + std::to_string(maxBytes >> 20) + " MiB";
}

Result<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path, std::size_t maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return Status::fail(std::strerror(errno));
  // Looked at on the open file, so that a path swapped meanwhile cannot slip by.
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int e = errno;
    ::close(fd);
    return Status::fail(std::strerror(e));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Status::fail("it is not a regular file");
  }
  if (std::uintmax_t(st.st_size) > maxBytes) {
    ::close(fd);
    return Status::fail(TooLargeReason(maxBytes));
  }
  // The size is only a hint (a file may grow, and some say 0): read to the
  // end, one byte past the limit at most.
  std::vector<std::uint8_t> bytes(std::min<std::size_t>(std::size_t(st.st_size), maxBytes) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got > maxBytes) break;
      bytes.resize(std::min(maxBytes + 1, std::max<std::size_t>(got * 2, 1 << 16)));
    }
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int e = errno;
      ::close(fd);
      return Status::fail(std::strerror(e));
    }
    if (n == 0) break;
    got += std::size_t(n);
  }
  ::close(fd);
  if (got > maxBytes) return Status::fail(TooLargeReason(maxBytes));
  bytes.resize(got);
  return bytes;
}
