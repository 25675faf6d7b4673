// Replacing a file all at once: the bytes go to a temporary file in the
// target's folder, which is then renamed over the target. A failure at any
// step removes the temporary file and leaves the target as it was.
//
// A symbolic link is followed: the file it names is replaced, the link
// stays. A replaced file keeps its permissions and, where the user may set
// them, its owner and group. A file with several names (hard links) gets a
// name of its own: the others keep the old content.
//
// Temporary files are named ".NAME.XXXXXX" and locked while being written.
// One left by a writer that was killed is removed at the next write into its
// folder; one that a running write holds is left alone.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/result.h"

// The error names the file and the system's reason.
Status WriteFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size);

// A file written in full to its temporary beside the target, not yet in its
// place: Commit renames it over the target. One destroyed uncommitted is
// removed, so a failure after it was written leaves the target as it was.
class PendingFile {
 public:
  static Result<PendingFile> Write(const std::string& path, const std::uint8_t* data, std::size_t size);
  PendingFile(PendingFile&& other) noexcept;
  PendingFile& operator=(PendingFile&&) = delete;
  ~PendingFile();
  Status Commit();

 private:
  PendingFile() = default;
  int m_fd = -1;          // the temporary's, locked; -1 once committed
  std::string m_path;     // as given, for the error texts
  std::string m_target;   // the file replaced, links followed
  std::string m_temporary;
};

// Several files that belong together (a package and the picture uploaded
// beside it): every one is written in full before any replaces its target,
// so a failure while writing (a full disk, a folder that cannot be written)
// leaves all of them as they were. Only a rename could still fail after the
// first one, which within a folder the user may write practically never does.
struct FileBytes {
  std::string path;
  std::vector<std::uint8_t> bytes;
};
Status WriteFilesAtomically(const std::vector<FileBytes>& files);

// What a write to path would replace, as the writer sees it (links followed).
struct WriteTarget {
  std::string path;    // the file written, once symbolic links are followed
  bool exists = false;  // a regular file is there
  bool readOnly = false;  // its permissions deny the user writing, whoever may override them
  unsigned links = 0;     // its names (hard links)
};
WriteTarget DescribeWriteTarget(const std::string& path);
