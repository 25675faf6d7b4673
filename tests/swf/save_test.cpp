#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "swf/movie.h"
#include "tests/support/scratch_files.h"
#include "tests/swf/test_support.h"

namespace {

namespace fs = std::filesystem;

class Save : public ::testing::Test {
 protected:
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void write(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }
  // Everything in the folder but the named files: temporary files left behind.
  std::vector<std::string> strays(std::initializer_list<std::string> expected) const {
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir)) {
      std::string name = e.path().filename().string();
      if (std::find(expected.begin(), expected.end(), name) == expected.end()) left.push_back(name);
    }
    return left;
  }

  swf::SWFMovie movie;
  ScratchDir scratch{"swfsave"};
  const fs::path dir = scratch.path;
};

TEST_F(Save, replaces_an_existing_file_and_reports_its_size) {
  fs::path target = dir / "out.swf";
  write(target, "old contents");
  ::chmod(target.c_str(), 0640);
  for (int level : {-1, 9}) {
    auto n = movie.save(target.string(), level);
    ASSERT_TRUE(n.ok()) << n.error();
    auto expected = movie.saveToMemory(level);
    std::string got = read(target);
    EXPECT_EQ(*n, got.size());
    EXPECT_EQ(got, std::string(expected->begin(), expected->end()));
  }
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(strays({"out.swf"}).empty());
}

TEST_F(Save, new_file_gets_the_usual_permissions) {
  mode_t old = ::umask(022);
  auto n = movie.save((dir / "new.swf").string(), -1);
  ::umask(old);
  ASSERT_TRUE(n.ok()) << n.error();
  EXPECT_EQ(fs::status(dir / "new.swf").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(Save, failures_name_the_file_and_the_reason_and_leave_no_trace) {
  struct Row {
    const char* name;
    fs::path target;
    const char* reason;
  };
  fs::create_directory(dir / "sub");
  write(dir / "plain", "x");
  const Row rows[] = {
      {"missing folder", dir / "nowhere" / "out.swf", "No such file or directory"},
      {"folder is a file", dir / "plain" / "out.swf", "Not a directory"},
      {"target is a folder", dir / "sub", "Is a directory"},
  };
  for (const auto& row : rows) {
    auto n = movie.save(row.target.string(), -1);
    ASSERT_FALSE(n.ok()) << row.name;
    EXPECT_NE(n.error().find(row.target.string()), std::string::npos) << row.name << ": " << n.error();
    EXPECT_NE(n.error().find(row.reason), std::string::npos) << row.name << ": " << n.error();
  }
  EXPECT_TRUE(fs::is_directory(dir / "sub"));
  EXPECT_TRUE(fs::is_empty(dir / "sub"));
  EXPECT_EQ(read(dir / "plain"), "x");
  EXPECT_TRUE(strays({"sub", "plain"}).empty());
}

TEST_F(Save, a_write_that_fails_midway_keeps_the_old_file) {
  fs::path target = dir / "out.swf";
  write(target, "old contents");
  // Anything past 16 bytes fails with EFBIG, as a full disk would fail.
  auto clip = swf::SWFMovieClip::create();
  clip->nextFrame();
  movie.add(std::move(clip));
  auto n = WithDiskFullAfter(16, [&] { return movie.save(target.string(), -1); });
  ASSERT_FALSE(n.ok());
  EXPECT_NE(n.error().find("File too large"), std::string::npos) << n.error();
  EXPECT_EQ(read(target), "old contents");
  EXPECT_TRUE(strays({"out.swf"}).empty());
}

TEST_F(Save, read_only_folder_is_refused) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  fs::path target = dir / "out.swf";
  write(target, "old contents");
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  auto n = movie.save(target.string(), 9);
  fs::permissions(dir, fs::perms::owner_all);
  ASSERT_FALSE(n.ok());
  EXPECT_NE(n.error().find("Permission denied"), std::string::npos) << n.error();
  EXPECT_EQ(read(target), "old contents");
}

TEST_F(Save, a_movie_that_cannot_be_written_leaves_the_file_alone) {
  fs::path target = dir / "out.swf";
  write(target, "old contents");
  auto clip = swf::SWFMovieClip::create();
  clip->add(swf::SWFShape::create()).moveTo(1e12, 0);
  clip->nextFrame();
  movie.add(std::move(clip));
  auto n = movie.save(target.string(), 9);
  ASSERT_FALSE(n.ok());
  EXPECT_NE(n.error().find(target.string()), std::string::npos) << n.error();
  EXPECT_NE(n.error().find("depth 1"), std::string::npos) << n.error();
  EXPECT_FALSE(movie.save(target.string(), 11).ok());
  EXPECT_EQ(read(target), "old contents");
  EXPECT_TRUE(strays({"out.swf"}).empty());
}

}  // namespace
