// Files for tests that write to disk: a folder of the test's own, and a disk
// that fills up part-way through a write.
#pragma once
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

// A new empty folder in the system's temporary folder, removed with all it
// holds when the object goes, even after a test took its write permission.
struct ScratchDir {
  std::filesystem::path path;

  explicit ScratchDir(const std::string& prefix = "zolt") {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + ".XXXXXX")).string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed: " + std::string(std::strerror(errno)));
    path = tmpl;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
};

// Runs write() while any file written past `bytes` fails with EFBIG ("File
// too large"), as on a full disk, and returns what it returns.
template <class Write>
auto WithDiskFullAfter(rlim_t bytes, Write&& write) {
  struct Limit {
    struct sigaction previous {};
    rlimit saved{};
    explicit Limit(rlim_t bytes) {
      // The signal a process gets for writing past the limit would end it.
      struct sigaction ignore {};
      ignore.sa_handler = SIG_IGN;
      ::sigaction(SIGXFSZ, &ignore, &previous);
      ::getrlimit(RLIMIT_FSIZE, &saved);
      rlimit tight = saved;
      tight.rlim_cur = bytes;
      if (::setrlimit(RLIMIT_FSIZE, &tight) != 0) {
        ::sigaction(SIGXFSZ, &previous, nullptr);
        throw std::runtime_error("setrlimit failed: " + std::string(std::strerror(errno)));
      }
    }
    ~Limit() {
      ::setrlimit(RLIMIT_FSIZE, &saved);
      ::sigaction(SIGXFSZ, &previous, nullptr);
    }
  } limit(bytes);
  return write();
}
