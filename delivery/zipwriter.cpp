#include "delivery/zipwriter.h"

#include <zip.h>

#include <memory>

#include "base/atomicfile.h"
#include "delivery/sizetext.h"
#include "delivery/zipnames.h"

namespace delivery {

namespace {

// 1980-01-01 as a DOS date ((year - 1980) << 9 | month << 5 | day), at
// 00:00:00. Set as DOS fields, not as a time_t, which libzip would turn into
// local time: the bytes would then depend on the time zone.
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;
constexpr zip_uint32_t kUnixFileMode = 0100644;  // a regular file, rw-r--r--
constexpr zip_uint32_t kDeflateLevel = 9;

Status failure(const std::string& why) { return Status::fail("cannot make the package: " + why); }

// The failure libzip described in err, which is let go.
Status failure(zip_error_t& err) {
  const std::string why = zip_error_strerror(&err);
  zip_error_fini(&err);
  return failure(why);
}

// The failure of the archive za, which is discarded.
Status failure(zip_t* za) {
  const std::string why = zip_strerror(za);
  zip_discard(za);
  return failure(why);
}

struct SourceFree {
  void operator()(zip_source_t* s) const { zip_source_free(s); }
};
using Source = std::unique_ptr<zip_source_t, SourceFree>;

// Everything an in-memory source holds once its archive is closed.
Result<std::vector<std::uint8_t>> drain(zip_source_t* src) {
  if (zip_source_open(src) < 0) return failure(zip_error_strerror(zip_source_error(src)));
  zip_stat_t st;
  zip_stat_init(&st);
  std::vector<std::uint8_t> bytes;
  if (zip_source_stat(src, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
    bytes.resize(st.size);
    std::size_t done = 0;
    while (done < bytes.size()) {
      const zip_int64_t n = zip_source_read(src, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += std::size_t(n);
    }
    bytes.resize(done);
  }
  const bool complete = (st.valid & ZIP_STAT_SIZE) && bytes.size() == st.size;
  std::string why = complete ? "" : zip_error_strerror(zip_source_error(src));
  zip_source_close(src);
  if (!complete) return failure(why.empty() ? "the archive could not be read back" : why);
  return bytes;
}

// Adds one file to an open archive: deflated unless `store`, with the fixed
// date and mode.
bool addEntry(zip_t* za, const ZipEntry& e, bool store) {
  zip_source_t* s = zip_source_buffer(za, e.bytes.data(), e.bytes.size(), 0);
  if (!s) return false;
  const zip_int64_t i = zip_file_add(za, e.name.c_str(), s, ZIP_FL_ENC_GUESS);
  if (i < 0) {
    zip_source_free(s);
    return false;
  }
  const auto index = zip_uint64_t(i);
  return zip_set_file_compression(za, index, store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, store ? 0 : kDeflateLevel) == 0 &&
         zip_file_set_dostime(za, index, kDosTime, kDosDate, 0) == 0 &&
         zip_file_set_external_attributes(za, index, 0, ZIP_OPSYS_UNIX, kUnixFileMode << 16) == 0;
}

// The archive of entries, in their order; entry i is stored as it is where
// store[i], deflated otherwise.
Result<std::vector<std::uint8_t>> assemble(const std::vector<ZipEntry>& entries, const std::vector<bool>& store) {
  zip_error_t err;
  zip_error_init(&err);
  Source src(zip_source_buffer_create(nullptr, 0, 0, &err));
  if (!src) return failure(err);
  zip_t* za = zip_open_from_source(src.get(), ZIP_TRUNCATE, &err);
  if (!za) return failure(err);
  zip_source_keep(src.get());  // the archive's reference goes with it; this one is ours
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!addEntry(za, entries[i], store[i])) return failure(za);
  }
  if (zip_close(za) != 0) return failure(za);
  return drain(src.get());
}

// Each entry as the archive itself records it, read back from its bytes.
Result<std::vector<ZipEntryReport>> entriesOf(const std::vector<std::uint8_t>& bytes) {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
  zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err) : nullptr;
  if (!za) {
    if (src) zip_source_free(src);
    return failure(err);
  }
  std::vector<ZipEntryReport> out;
  const zip_int64_t n = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0) return failure(za);
    out.push_back({st.name, st.size, st.comp_size, st.comp_method == ZIP_CM_DEFLATE});
  }
  zip_discard(za);  // frees the source too
  return out;
}

}  // namespace

ZipEntry textEntry(std::string name, std::string_view text) {
  return {std::move(name), std::vector<std::uint8_t>(text.begin(), text.end())};
}

Result<ZipArchive> buildZip(const std::vector<ZipEntry>& entries) {
  std::vector<std::string> names;
  for (const ZipEntry& e : entries) names.push_back(e.name);
  if (Status s = checkEntryNames(names); !s) return failure(s.error());

  // Deflate everything, then store as they are the files that did not
  // shrink: libzip decides that by itself only for files of a few kilobytes.
  std::vector<bool> store(entries.size(), false);
  auto bytes = assemble(entries, store);
  if (!bytes) return bytes.status();
  auto recorded = entriesOf(*bytes);
  if (!recorded) return recorded.status();
  bool again = false;
  for (std::size_t i = 0; i < recorded->size(); ++i) {
    const ZipEntryReport& r = (*recorded)[i];
    if (r.deflated && r.storedSize >= r.size) store[i] = again = true;
  }
  if (again) {
    bytes = assemble(entries, store);
    if (!bytes) return bytes.status();
    recorded = entriesOf(*bytes);
    if (!recorded) return recorded.status();
  }
  ZipArchive archive;
  archive.report.size = bytes->size();
  archive.report.entries = std::move(*recorded);
  archive.bytes = std::move(*bytes);
  return archive;
}

Result<ZipReport> writeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
  auto archive = buildZip(entries);
  if (!archive) return archive.status();
  if (Status s = WriteFileAtomically(path, archive->bytes.data(), archive->bytes.size()); !s) return s;
  return std::move(archive->report);
}

std::string describeZip(const std::string& fileName, const ZipReport& report) {
  std::string s = fileName + ": " + formatSize(report.size) + " (";
  for (std::size_t i = 0; i < report.entries.size(); ++i) {
    const ZipEntryReport& e = report.entries[i];
    if (i) s += "; ";
    s += e.name + " " + formatSize(e.size);
    if (e.storedSize != e.size) s += ", " + formatSize(e.storedSize) + " packed";
  }
  return s + ")";
}

}  // namespace delivery
