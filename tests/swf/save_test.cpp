#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include <filesystem>

#include "base/atomicfile.h"
#include "swf/movie.h"
#include "tests/support/scratch_files.h"
#include "tests/swf/test_support.h"

namespace {

namespace fs = std::filesystem;

class Save : public ::testing::Test {
 protected:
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
  WriteFile(target, "old contents");
  ::chmod(target.c_str(), 0640);
  for (int level : {-1, 9}) {
    auto n = movie.save(target.string(), level);
    ASSERT_TRUE(n.ok()) << n.error();
    auto expected = movie.saveToMemory(level);
    std::string got = ReadFile(target);
    EXPECT_EQ(*n, got.size());
    EXPECT_EQ(got, std::string(expected->begin(), expected->end()));
  }
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(strays({"out.swf"}).empty());
}

TEST_F(Save, through_a_link_replaces_the_file_it_names_and_keeps_its_mode_and_group) {
  fs::create_directories(dir / "real");
  const fs::path file = dir / "real" / "out.swf", link = dir / "link.swf", chain = dir / "chain.swf";
  WriteFile(file, "old contents");
  ::chmod(file.c_str(), 0604);
  // Another group, where the user may give it (root may; others keep theirs).
  const bool regrouped = ::chown(file.c_str(), uid_t(-1), 4242) == 0;
  fs::create_symlink("real/out.swf", link);
  fs::create_symlink(link, chain);
  for (const fs::path& through : {link, chain}) {
    SCOPED_TRACE(through.string());
    ASSERT_TRUE(movie.save(through.string(), -1).ok());
    EXPECT_TRUE(fs::is_symlink(through));
    EXPECT_TRUE(fs::is_symlink(link));
    auto expected = movie.saveToMemory(-1);
    EXPECT_EQ(ReadFile(file), std::string(expected->begin(), expected->end()));
    struct stat st;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    if (regrouped) { EXPECT_EQ(st.st_gid, 4242u); }
  }
  // A link to a file not there yet makes the file, and the link stays.
  const fs::path dangling = dir / "dangling.swf";
  fs::create_symlink("real/new.swf", dangling);
  ASSERT_TRUE(movie.save(dangling.string(), -1).ok());
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_TRUE(fs::is_regular_file(dir / "real" / "new.swf"));
}

TEST_F(Save, leaves_a_file_with_other_names_to_them_and_says_what_a_write_would_replace) {
  const fs::path file = dir / "a.swf", other = dir / "b.swf";
  WriteFile(file, "old contents");
  fs::create_hard_link(file, other);
  const WriteTarget before = DescribeWriteTarget(file.string());
  EXPECT_TRUE(before.exists);
  EXPECT_EQ(before.links, 2u);
  EXPECT_FALSE(before.readOnly);
  ASSERT_TRUE(movie.save(file.string(), -1).ok());
  EXPECT_EQ(ReadFile(other), "old contents");
  EXPECT_EQ(DescribeWriteTarget(file.string()).links, 1u);
  // Permissions that deny the user writing count, whoever may override them.
  ::chmod(file.c_str(), 0444);
  fs::create_symlink("a.swf", dir / "l.swf");
  const WriteTarget locked = DescribeWriteTarget((dir / "l.swf").string());
  EXPECT_TRUE(locked.readOnly);
  EXPECT_EQ(locked.path, (dir / "a.swf").string());
  EXPECT_FALSE(DescribeWriteTarget((dir / "none.swf").string()).exists);
}

TEST_F(Save, removes_temporaries_that_killed_writes_left_and_no_others) {
  auto make = [&](const std::string& name, int ageSeconds) {
    WriteFile(dir / name, "partial");
    const std::time_t then = std::time(nullptr) - ageSeconds;
    const ::timespec times[2] = {{then, 0}, {then, 0}};
    ::utimensat(AT_FDCWD, (dir / name).c_str(), times, 0);
  };
  make(".out.swf.Ab12Cd", 600);     // left by a killed write
  make(".page.html.x9Y8z7", 600);   // other kinds this program writes
  for (const char* kind : {".banner.zip.P0o9I8", ".backup.png.U7y6T5", ".backup.jpg.R5e4W3", ".b.jpeg.Q2w3E4"})
    make(kind, 600);
  make(".busy.fat.Q1w2E3", 600);    // held by a write still running
  make(".fresh.swf.R4t5Y6", 0);     // just made by a write about to take it
  make(".notes.txt.Ab12Cd", 600);   // another program's
  make(".config.backup", 600);
  make("out.swf.Ab12Cd", 600);
  const int busy = ::open((dir / ".busy.fat.Q1w2E3").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(busy, LOCK_EX), 0);
  ASSERT_TRUE(movie.save((dir / "out.swf").string(), -1).ok());
  ::close(busy);
  std::vector<std::string> left = strays({"out.swf"});
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".busy.fat.Q1w2E3", ".config.backup", ".fresh.swf.R4t5Y6",
                                            ".notes.txt.Ab12Cd", "out.swf.Ab12Cd"}));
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
  WriteFile(dir / "plain", "x");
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
  EXPECT_EQ(ReadFile(dir / "plain"), "x");
  EXPECT_TRUE(strays({"sub", "plain"}).empty());
}

TEST_F(Save, a_write_that_fails_midway_keeps_the_old_file) {
  fs::path target = dir / "out.swf";
  WriteFile(target, "old contents");
  // Anything past 16 bytes fails with EFBIG, as a full disk would fail.
  auto clip = swf::SWFMovieClip::create();
  clip->nextFrame();
  movie.add(std::move(clip));
  auto n = WithDiskFullAfter(16, [&] { return movie.save(target.string(), -1); });
  ASSERT_FALSE(n.ok());
  EXPECT_NE(n.error().find("File too large"), std::string::npos) << n.error();
  EXPECT_EQ(ReadFile(target), "old contents");
  EXPECT_TRUE(strays({"out.swf"}).empty());
}

TEST_F(Save, read_only_folder_is_refused) {
  fs::path target = dir / "out.swf";
  WriteFile(target, "old contents");
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  auto n = WithoutPermissionOverride([&] { return movie.save(target.string(), 9); });
  fs::permissions(dir, fs::perms::owner_all);
  ASSERT_FALSE(n.ok());
  EXPECT_NE(n.error().find("Permission denied"), std::string::npos) << n.error();
  EXPECT_EQ(ReadFile(target), "old contents");
}

TEST_F(Save, a_movie_that_cannot_be_written_leaves_the_file_alone) {
  fs::path target = dir / "out.swf";
  WriteFile(target, "old contents");
  auto clip = swf::SWFMovieClip::create();
  clip->add(swf::SWFShape::create()).moveTo(1e12, 0);
  clip->nextFrame();
  movie.add(std::move(clip));
  auto n = movie.save(target.string(), 9);
  ASSERT_FALSE(n.ok());
  EXPECT_NE(n.error().find(target.string()), std::string::npos) << n.error();
  EXPECT_NE(n.error().find("depth 1"), std::string::npos) << n.error();
  EXPECT_FALSE(movie.save(target.string(), 11).ok());
  EXPECT_EQ(ReadFile(target), "old contents");
  EXPECT_TRUE(strays({"out.swf"}).empty());
}

}  // namespace
