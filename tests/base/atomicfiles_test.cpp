// Files that belong together are replaced together: each is written in full
// before any takes its place, so a write that fails part-way leaves every
// one as it was, with no temporary file behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/atomicfile.h"
#include "tests/support/scratch_files.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(std::size_t n, char c) { return std::vector<std::uint8_t>(n, std::uint8_t(c)); }

class AtomicFiles : public ::testing::Test {
 protected:
  std::vector<std::string> Folder() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(scratch.path)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string In(const char* name) const { return (scratch.path / name).string(); }
  ScratchDir scratch{"atomicfiles"};
};

TEST_F(AtomicFiles, replace_all_their_targets_once_every_one_is_written) {
  WriteFile(In("banner.zip"), "old package");
  ASSERT_TRUE(WriteFilesAtomically({{In("banner.zip"), Bytes(300, 'z')}, {In("banner-backup.png"), Bytes(20, 'p')}}).ok());
  EXPECT_EQ(ReadFile(In("banner.zip")), std::string(300, 'z'));
  EXPECT_EQ(ReadFile(In("banner-backup.png")), std::string(20, 'p'));
  EXPECT_EQ(Folder(), (std::vector<std::string>{"banner-backup.png", "banner.zip"}));
}

TEST_F(AtomicFiles, a_write_that_fails_on_the_second_file_leaves_the_first_as_it_was_too) {
  WriteFile(In("banner.zip"), "old package");
  WriteFile(In("banner-backup.png"), "old picture");
  // The package fits under the limit; the picture does not.
  const Status s = WithDiskFullAfter(4096, [&] {
    return WriteFilesAtomically({{In("banner.zip"), Bytes(300, 'z')}, {In("banner-backup.png"), Bytes(9000, 'p')}});
  });
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.error().find("banner-backup.png': File too large"), std::string::npos) << s.error();
  EXPECT_EQ(ReadFile(In("banner.zip")), "old package");
  EXPECT_EQ(ReadFile(In("banner-backup.png")), "old picture");
  EXPECT_EQ(Folder(), (std::vector<std::string>{"banner-backup.png", "banner.zip"}));
}

TEST_F(AtomicFiles, a_pending_file_let_go_uncommitted_leaves_the_target_alone) {
  WriteFile(In("page.html"), "old page");
  {
    auto pending = PendingFile::Write(In("page.html"), Bytes(10, 'n').data(), 10);
    ASSERT_TRUE(pending.ok()) << pending.error();
    EXPECT_EQ(Folder().size(), 2u) << "its temporary waits beside the target";
  }
  EXPECT_EQ(ReadFile(In("page.html")), "old page");
  EXPECT_EQ(Folder(), std::vector<std::string>{"page.html"});
}

}  // namespace
