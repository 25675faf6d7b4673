#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "delivery/zipnames.h"
#include "delivery/zipwriter.h"
#include "tests/support/read_zip.h"
#include "tests/support/scratch_files.h"

namespace {

namespace fs = std::filesystem;
using delivery::ZipEntry;

std::vector<std::uint8_t> noise(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> v(n);
  for (auto& b : v) b = std::uint8_t(rng());
  return v;
}

std::string hex(const std::vector<std::uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (std::uint8_t b : bytes) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What Python's zipfile reads in the archive at path.
nlohmann::json readBack(const fs::path& path) { return ReadZipBack(path); }

class Zip : public ::testing::Test {
 protected:
  std::vector<std::string> folder() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // A page that deflates well, a picture that does not (as a PNG's bytes,
  // larger than what libzip checks by itself), and an empty style sheet.
  const std::vector<ZipEntry> banner{
      delivery::textEntry("index.html", std::string(2000, 'x') + "<!DOCTYPE html><p>banner</p>" + std::string(3000, 'y')),
      {"backup.png", noise(64 * 1024, 7)},
      {"style.css", {}},
  };
  ScratchDir scratch{"zipwriter"};
  const fs::path dir = scratch.path;
};

TEST_F(Zip, reads_back_with_its_names_bytes_and_sizes_and_stores_what_does_not_shrink) {
  const fs::path target = dir / "banner.zip";
  auto report = delivery::writeZip(target.string(), banner);
  ASSERT_TRUE(report.ok()) << report.error();
  EXPECT_EQ(folder(), std::vector<std::string>{"banner.zip"});
  EXPECT_EQ(report->size, fs::file_size(target));

  const nlohmann::json got = readBack(target);
  ASSERT_TRUE(got.is_object());
  EXPECT_TRUE(got["bad"].is_null()) << "checksum fails for " << got["bad"];
  ASSERT_EQ(got["entries"].size(), banner.size());
  ASSERT_EQ(report->entries.size(), banner.size());
  for (std::size_t i = 0; i < banner.size(); ++i) {
    const auto& e = got["entries"][i];
    const auto& r = report->entries[i];
    SCOPED_TRACE(banner[i].name);
    EXPECT_EQ(e["name"], banner[i].name);
    EXPECT_EQ(e["hex"], hex(banner[i].bytes));
    EXPECT_EQ(e["size"], banner[i].bytes.size());
    EXPECT_EQ(e["date"], nlohmann::json({1980, 1, 1, 0, 0, 0}));
    EXPECT_EQ(e["mode"], 0100644);
    EXPECT_EQ(e["system"], 3);  // Unix, for the mode to be read
    EXPECT_EQ(r.name, banner[i].name);
    EXPECT_EQ(r.size, e["size"]);
    EXPECT_EQ(r.storedSize, e["stored"]);
    EXPECT_EQ(r.deflated, e["method"] == 8);
  }
  EXPECT_EQ(got["entries"][0]["method"], 8);  // deflated
  EXPECT_LT(report->entries[0].storedSize, report->entries[0].size / 10);
  EXPECT_EQ(got["entries"][1]["method"], 0);  // stored
  EXPECT_EQ(got["entries"][2]["method"], 0);
}

TEST_F(Zip, the_same_files_make_the_same_bytes_in_any_time_zone) {
  const std::string zone = std::getenv("TZ") ? std::getenv("TZ") : "";
  ASSERT_TRUE(delivery::writeZip((dir / "a.zip").string(), banner).ok());
  ::setenv("TZ", "Pacific/Kiritimati", 1);  // UTC+14: another day
  ::tzset();
  auto b = delivery::writeZip((dir / "b.zip").string(), banner);
  if (zone.empty()) ::unsetenv("TZ"); else ::setenv("TZ", zone.c_str(), 1);
  ::tzset();
  ASSERT_TRUE(b.ok()) << b.error();
  const std::string a = slurp(dir / "a.zip");
  EXPECT_EQ(a, slurp(dir / "b.zip"));
  auto inMemory = delivery::buildZip(banner);
  ASSERT_TRUE(inMemory.ok());
  EXPECT_EQ(a, std::string(inMemory->bytes.begin(), inMemory->bytes.end()));
}

TEST_F(Zip, a_write_that_fails_midway_keeps_the_old_package_and_leaves_no_temporary) {
  const fs::path target = dir / "banner.zip";
  std::ofstream(target, std::ios::binary) << "the package before";
  auto report = WithDiskFullAfter(4096, [&] { return delivery::writeZip(target.string(), banner); });
  ASSERT_FALSE(report.ok());
  EXPECT_NE(report.error().find("banner.zip"), std::string::npos) << report.error();
  EXPECT_NE(report.error().find("File too large"), std::string::npos) << report.error();
  EXPECT_EQ(slurp(target), "the package before");
  EXPECT_EQ(folder(), std::vector<std::string>{"banner.zip"});
}

TEST_F(Zip, a_target_in_a_folder_that_is_a_file_is_refused_and_leaves_nothing) {
  // Root may write anywhere, but not into a regular file.
  std::ofstream(dir / "notes.txt") << "not a folder";
  auto report = delivery::writeZip((dir / "notes.txt" / "banner.zip").string(), banner);
  ASSERT_FALSE(report.ok());
  EXPECT_NE(report.error().find("Not a directory"), std::string::npos) << report.error();
  EXPECT_EQ(folder(), std::vector<std::string>{"notes.txt"});
  EXPECT_EQ(slurp(dir / "notes.txt"), "not a folder");
}

TEST_F(Zip, names_no_package_may_hold_are_refused_before_anything_is_written) {
  struct Case {
    std::vector<std::string> names;
    const char* why;  // in the message
  };
  const Case cases[] = {
      {{"index.html", ""}, "no name"},
      {{"img/logo.png"}, "folder"},
      {{"img\\logo.png"}, "folder"},
      {{"my banner.html"}, "only ASCII letters"},
      {{"bänner.html"}, "'b\\xc3\\xa4nner.html'"},
      {{".."}, "only ASCII letters"},
      {{std::string(256, 'a')}, "longer than 255"},
      {{"index.html", "backup.png", "index.html"}, "'index.html' twice"},
      {{"Backup.PNG", "backup.png"}, "both 'Backup.PNG' and 'backup.png'"},
      {{}, "at least one file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<ZipEntry> entries;
    for (const std::string& n : c.names) entries.push_back(delivery::textEntry(n, "x"));
    auto report = delivery::writeZip((dir / "banner.zip").string(), entries);
    ASSERT_FALSE(report.ok());
    EXPECT_NE(report.error().find(c.why), std::string::npos) << report.error();
    EXPECT_TRUE(folder().empty());
  }
  const std::vector<std::string> good{"index.html", "backup.png", "a-b_c.9.JS", "README", std::string(255, 'a')};
  for (const std::string& name : good) EXPECT_TRUE(delivery::checkEntryName(name).ok()) << name;
}

TEST(ZipDescription, gives_the_archive_and_each_file_with_what_it_takes_packed) {
  delivery::ZipReport r{11500, {{"index.html", 31100, 10342, true}, {"backup.png", 1200, 1200, false}}};
  EXPECT_EQ(delivery::describeZip("banner.zip", r),
            "banner.zip: 11.3 KB (index.html 30.4 KB, 10.1 KB packed; backup.png 1.2 KB)");
}

}  // namespace
