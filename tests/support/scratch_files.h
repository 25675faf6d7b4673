// Files for tests that write to disk: a folder of the test's own, reading
// and writing whole files, a disk that fills up part-way through a write, and
// permissions that bind root too.
#pragma once
#include <linux/capability.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// The whole of a file; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Makes or replaces a file holding bytes.
inline void WriteFile(const std::filesystem::path& p, std::string_view bytes) {
  std::ofstream(p, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}
inline void WriteFile(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
  WriteFile(p, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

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

// Runs fn() bound by permission bits as any user is: root's power to pass
// them by (reading, writing and searching any file, acting as any file's
// owner) is set aside on this thread meanwhile, so a folder that may not be
// written refuses root too. The tests run as root in CI. For other users
// nothing changes.
template <class Fn>
auto WithoutPermissionOverride(Fn&& fn) {
  struct Lowered {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2]{};
    Lowered() {
      if (::syscall(SYS_capget, &header, saved) != 0)
        throw std::runtime_error("capget failed: " + std::string(std::strerror(errno)));
      __user_cap_data_struct lowered[2] = {saved[0], saved[1]};
      for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) lowered[0].effective &= ~(1u << cap);
      if (::syscall(SYS_capset, &header, lowered) != 0)
        throw std::runtime_error("capset failed: " + std::string(std::strerror(errno)));
    }
    ~Lowered() { ::syscall(SYS_capset, &header, saved); }
  } lowered;
  return fn();
}
