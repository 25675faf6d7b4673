// A package of files as one ZIP archive, written all at once.
//
// Each file is deflated, or stored as it is when deflating would not make it
// smaller (a PNG or JPEG already is compressed). Every entry carries the same
// fixed date (1980-01-01 00:00, the earliest a ZIP can hold) and plain file
// permissions (rw-r--r--), so the same files always make the same bytes: a
// package can be rebuilt and compared, and its checksum means something.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace delivery {

struct ZipEntry {
  std::string name;  // see zipnames.h for what it may be
  std::vector<std::uint8_t> bytes;
};

// A text file's entry (a page, a style sheet): its bytes as they are.
ZipEntry textEntry(std::string name, std::string_view text);

struct ZipEntryReport {
  std::string name;
  std::uint64_t size = 0;        // the file's own bytes
  std::uint64_t storedSize = 0;  // what it takes in the archive, deflated or not
  bool deflated = false;
};

struct ZipReport {
  std::uint64_t size = 0;               // the archive's bytes
  std::vector<ZipEntryReport> entries;  // in the order given
};

struct ZipArchive {
  std::vector<std::uint8_t> bytes;
  ZipReport report;
};

// The archive in memory; refused with the reason when a name is not one a
// package may hold (zipnames.h) or is given twice.
Result<ZipArchive> buildZip(const std::vector<ZipEntry>& entries);

// Builds the archive and replaces path with it all at once. On any failure,
// nothing is left behind (path keeps what it held, no temporary file stays)
// and the error says why.
Result<ZipReport> writeZip(const std::string& path, const std::vector<ZipEntry>& entries);

// One line for the status bar or the command line: the archive's size, then
// each file's own size and, where it differs, what it takes in the archive.
// "banner.zip: 11.2 KB (index.html 30.4 KB, 10.1 KB packed; backup.png 1.2 KB)"
std::string describeZip(const std::string& fileName, const ZipReport& report);

}  // namespace delivery
