#include "base/atomicfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <utility>
#include <vector>

namespace {

Status failure(const std::string& path, int err) {
  return Status::fail("cannot save '" + path + "': " + std::strerror(err));
}

// The process umask without changing it (umask() is set-and-get, and racy).
mode_t currentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) return mode_t(std::strtoul(line.c_str() + 6, nullptr, 8));
  }
  return 022;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// The file a chain of symbolic links ends at (which may not exist yet).
std::string followLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::vector<char> target(std::size_t(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size() - 1);
    if (n < 0) return path;
    const std::string to(target.data(), std::size_t(n));
    path = to.front() == '/' ? to : folderOf(path) + "/" + to;
  }
  return path;
}

// ".banner.fat.Ab3xYz": a temporary file of this writer's naming (mkstemp
// fills in the last six characters) for a file of a kind the program
// writes, so that no other program's file is taken for one.
bool isTemporaryName(const std::string& name) {
  const std::size_t n = name.size();
  if (n < 9 || name[0] != '.' || name[n - 7] != '.') return false;
  for (std::size_t i = n - 6; i < n; ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  const std::string target = name.substr(1, n - 8);
  for (const char* ext : {".fat", ".swf", ".html", ".htm", ".zip", ".png", ".jpg", ".jpeg"}) {
    const std::size_t e = std::strlen(ext);
    if (target.size() > e && target.compare(target.size() - e, e, ext) == 0) return true;
  }
  return false;
}

// Temporaries left in dir by writes that were killed: of this writer's
// naming, the user's, and held by no running write (each holds its lock),
// nor just made by one about to take it.
void removeStaleTemporaries(const std::string& dir) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* e = ::readdir(d)) {
    if (!isTemporaryName(e->d_name)) continue;
    const std::string path = (dir == "/" ? "" : dir) + "/" + e->d_name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && now - st.st_mtime >= 2 &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(path.c_str());
    ::close(fd);
  }
  ::closedir(d);
}

// Whether the permission bits that apply to this user deny writing.
bool deniesWriting(const struct stat& st) {
  if (st.st_uid == ::geteuid()) return !(st.st_mode & S_IWUSR);
  if (st.st_gid == ::getegid()) return !(st.st_mode & S_IWGRP);
  return !(st.st_mode & S_IWOTH);
}

}  // namespace

WriteTarget DescribeWriteTarget(const std::string& path) {
  WriteTarget t;
  t.path = followLinks(path);
  struct stat st;
  if (::stat(t.path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    t.exists = true;
    t.readOnly = deniesWriting(st);
    t.links = unsigned(st.st_nlink);
  }
  return t;
}

PendingFile::PendingFile(PendingFile&& o) noexcept
    : m_fd(std::exchange(o.m_fd, -1)),
      m_path(std::move(o.m_path)),
      m_target(std::move(o.m_target)),
      m_temporary(std::move(o.m_temporary)) {}

PendingFile::~PendingFile() {
  if (m_fd < 0) return;
  ::close(m_fd);
  ::unlink(m_temporary.c_str());
}

Result<PendingFile> PendingFile::Write(const std::string& path, const std::uint8_t* data, std::size_t size) {
  if (path.empty()) return Status::fail("cannot save: no file name");
  PendingFile f;
  f.m_path = path;
  f.m_target = followLinks(path);
  const std::string dir = folderOf(f.m_target);
  const std::size_t slash = f.m_target.rfind('/');
  const std::string base = slash == std::string::npos ? f.m_target : f.m_target.substr(slash + 1);
  if (base.empty()) return failure(path, EISDIR);

  // A replaced file keeps its permissions, owner and group; a new one gets
  // the usual ones.
  struct stat st;
  const bool replacing = ::stat(f.m_target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  const mode_t mode = replacing ? st.st_mode & 07777 : 0666 & ~currentUmask();

  removeStaleTemporaries(dir);
  std::string tmp = (dir == "/" ? "" : dir) + "/." + base + ".XXXXXX";
  std::vector<char> name(tmp.begin(), tmp.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return failure(path, errno);
  f.m_fd = fd;
  f.m_temporary = name.data();
  // Held until the file is renamed or removed: no other write takes it for
  // one left behind.
  ::flock(fd, LOCK_EX);

  // On any failure f goes, and with it the temporary file.
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failure(path, errno);
    }
    done += std::size_t(n);
  }
  // The owner can be kept only by a user who may give files away; the group
  // by one who belongs to it. Neither is a reason to fail.
  if (replacing && ::fchown(fd, st.st_uid, st.st_gid) != 0) (void)!::fchown(fd, uid_t(-1), st.st_gid);
  if (::fchmod(fd, mode) != 0) return failure(path, errno);
  if (::fsync(fd) != 0) return failure(path, errno);
  return f;
}

Status PendingFile::Commit() {
  if (m_fd < 0) return Status::fail("cannot save '" + m_path + "': it was already saved");
  if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
    const int err = errno;
    ::close(std::exchange(m_fd, -1));
    ::unlink(m_temporary.c_str());
    return failure(m_path, err);
  }
  if (::close(std::exchange(m_fd, -1)) != 0) return failure(m_path, errno);
  // Best effort: make the rename itself last through a crash.
  int dfd = ::open(folderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return {};
}

Status WriteFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size) {
  auto pending = PendingFile::Write(path, data, size);
  if (!pending) return pending.status();
  return pending->Commit();
}

Status WriteFilesAtomically(const std::vector<FileBytes>& files) {
  std::vector<PendingFile> written;
  written.reserve(files.size());
  for (const FileBytes& f : files) {
    auto pending = PendingFile::Write(f.path, f.bytes.data(), f.bytes.size());
    if (!pending) return pending.status();  // the ones written so far go
    written.push_back(std::move(*pending));
  }
  for (PendingFile& f : written)
    if (Status s = f.Commit(); !s) return s;
  return {};
}
