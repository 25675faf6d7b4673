// The Debian package that `./build.sh package` makes (the setup test makes
// it in a folder of its own): its control data, with the dependencies
// dpkg-shlibdeps found, and its files, read with dpkg-deb.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/install/command.h"
#include "tests/install/expected_tree.h"
#include "tests/support/scratch_files.h"

namespace fs = std::filesystem;

namespace {

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// The one package the setup test made.
std::string Deb() {
  std::vector<std::string> debs;
  for (const auto& entry : fs::directory_iterator(ZOLT_TEST_PACKAGES))
    if (entry.path().extension() == ".deb") debs.push_back(entry.path().string());
  return debs.size() == 1 ? debs.front() : "no single package in " ZOLT_TEST_PACKAGES;
}

std::string Field(const std::string& name) { return Trimmed(Shell("dpkg-deb -f " + Quoted(Deb()) + " " + name).out); }

TEST(Package, control_names_zolt_its_version_this_machines_architecture_and_what_it_links) {
  const std::string arch = Trimmed(Shell("dpkg --print-architecture").out);
  EXPECT_EQ(fs::path(Deb()).filename(), "zolt_" ZOLT_VERSION "-1_" + arch + ".deb");
  EXPECT_EQ(Field("Package"), "zolt");
  EXPECT_EQ(Field("Version"), ZOLT_VERSION "-1");
  EXPECT_EQ(Field("Architecture"), arch);
  EXPECT_EQ(Field("Section"), "graphics");
  EXPECT_NE(Field("Maintainer"), "");
  EXPECT_EQ(Lines(Field("Description")).front(), "editor of small animated vector movies for web banners");

  // Each library with the least version its symbols need, as only
  // dpkg-shlibdeps reading the program knows; and the faces it draws in.
  const std::string depends = Field("Depends");
  for (const char* library : {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "zlib1g"})
    EXPECT_NE(depends.find(std::string(library) + " (>= "), std::string::npos) << library << " in " << depends;
  for (const char* fonts : {"fonts-liberation", "fonts-dejavu-core"})
    EXPECT_NE(depends.find(fonts), std::string::npos) << fonts << " in " << depends;
}

TEST(Package, holds_the_installed_tree_under_usr_owned_by_root_with_no_desktop_cache) {
  const Ran listing = Shell("dpkg-deb -c " + Quoted(Deb()));
  ASSERT_EQ(listing.status, 0) << listing.out;
  std::set<std::string> files;
  for (const std::string& line : Lines(listing.out)) {
    // drwxr-xr-x root/root 0 2025-01-01 00:00 ./usr/share/
    std::istringstream in(line);
    std::string mode, owner, size, date, time, path;
    in >> mode >> owner >> size >> date >> time >> path;
    SCOPED_TRACE(line);
    EXPECT_EQ(owner, "root/root");
    EXPECT_TRUE(path == "./" || path.starts_with("./usr/"));
    if (mode[0] == 'd') continue;
    const std::string relative = path.substr(6);
    EXPECT_EQ(mode, relative == "bin/zolt" ? "-rwxr-xr-x" : "-rw-r--r--");
    files.insert(relative);
  }
  // The caches belong to the machine: its triggers make them on install.
  EXPECT_EQ(files, ExpectedInstalledFiles());
}

TEST(Package, unpacked_program_runs_and_its_manual_names_the_documents_under_usr) {
  ScratchDir root("zolt-deb");
  const std::string dir = root.path.string();
  ASSERT_EQ(Shell("dpkg-deb -x " + Quoted(Deb()) + " " + Quoted(dir)).status, 0);
  const Ran version = Shell("env -u DISPLAY " + Quoted(dir + "/usr/bin/zolt") + " --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "zolt " ZOLT_VERSION "\n");
  const std::string manual = Shell("gzip -dc " + Quoted(dir + "/usr/share/man/man1/zolt.1.gz")).out;
  EXPECT_NE(manual.find("/usr/share/doc/zolt/docs/fat\\-format.md"), std::string::npos) << manual;
}

}  // namespace
