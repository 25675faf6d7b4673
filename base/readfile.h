// Reading a whole file the program was pointed at (a drawing, a picture):
// opened without blocking, so that a pipe with no writer cannot hold the
// caller; only a regular file is read, never a device, a pipe or a folder;
// and no more than a limit, however large the file says it is or grows
// while it is read. Every file the editor and its exports read comes
// through here.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/result.h"

// The file's bytes; otherwise the reason, for the caller to name the file
// with: the system's ("No such file or directory"), "it is not a regular
// file" or "it is larger than 64 MiB".
Result<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path, std::size_t maxBytes);

// "it is larger than 64 MiB": the reason a file over maxBytes is refused.
std::string TooLargeReason(std::size_t maxBytes);
