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

#include "base/result.h"

// The error names the file and the system's reason.
Status WriteFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size);

// What a write to path would replace, as the writer sees it (links followed).
struct WriteTarget {
  std::string path;    // the file written, once symbolic links are followed
  bool exists = false;  // a regular file is there
  bool readOnly = false;  // its permissions deny the user writing, whoever may override them
  unsigned links = 0;     // its names (hard links)
};
WriteTarget DescribeWriteTarget(const std::string& path);
