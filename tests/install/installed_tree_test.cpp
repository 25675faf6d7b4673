// Zolt installed into a scratch prefix by its install rules, as
// `./build.sh install` does (the setup test stages it): every file in place,
// the desktop entry valid, the drawing's file type and its editor known to
// a file manager, the program running from there and the manual page in
// step with its --help.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <chrono>
#include <map>
#include <thread>

#include "tests/install/command.h"
#include "tests/install/expected_tree.h"
#include "tests/support/scratch_files.h"

namespace fs = std::filesystem;

namespace {

const std::string kPrefix = ZOLT_TEST_PREFIX;
const std::string kZolt = kPrefix + "/bin/zolt";
const std::string kType = "application/x-zolt-drawing";

// The caches the install step refreshes for the desktop, beside the files.
bool IsDesktopCache(const std::string& relative) {
  return (relative.starts_with("share/mime/") && !relative.starts_with("share/mime/packages/")) ||
         relative == "share/applications/mimeinfo.cache" || relative == "share/icons/hicolor/icon-theme.cache";
}

TEST(InstalledTree, holds_the_program_its_desktop_files_icons_manual_and_documents) {
  std::set<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(kPrefix)) {
    const std::string relative = fs::relative(entry.path(), kPrefix).string();
    if (!entry.is_directory() && !IsDesktopCache(relative)) found.insert(relative);
  }
  EXPECT_EQ(found, ExpectedInstalledFiles());
  EXPECT_NE(fs::status(kZolt).permissions() & fs::perms::others_exec, fs::perms::none);
  EXPECT_TRUE(fs::exists(kPrefix + "/share/mime/mime.cache")) << "the file type database was not refreshed";
}

TEST(InstalledTree, every_png_icon_is_a_picture_of_its_folders_size_on_a_see_through_ground) {
  for (int size : kIconSizes) {
    for (const char* icon : {"apps/zolt", "mimetypes/application-x-zolt-drawing"}) {
      const std::string name = std::to_string(size) + "x" + std::to_string(size) + "/" + icon + ".png";
      SCOPED_TRACE(name);
      const QImage image(QString::fromStdString(kPrefix + "/share/icons/hicolor/" + name));
      ASSERT_FALSE(image.isNull());
      EXPECT_EQ(image.size(), QSize(size, size));
      EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
      EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);
    }
  }
}

std::map<std::string, std::string> DesktopEntryKeys(const std::string& path) {
  std::map<std::string, std::string> keys;
  for (const std::string& line : Lines(ReadFile(path)))
    if (const auto eq = line.find('='); eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
  return keys;
}

TEST(InstalledTree, desktop_entry_is_valid_and_starts_the_installed_program_on_the_drawing_opened) {
  const std::string entry = kPrefix + "/share/applications/zolt.desktop";
  const Ran validated = Shell("desktop-file-validate " + Quoted(entry));
  EXPECT_EQ(validated.status, 0);
  EXPECT_EQ(validated.out, "");  // not even a hint

  auto keys = DesktopEntryKeys(entry);
  EXPECT_EQ(keys["Exec"], "zolt %f");  // one local file: a drawing double-clicked
  EXPECT_TRUE(fs::exists(kPrefix + "/bin/" + keys["TryExec"]));
  EXPECT_EQ(keys["MimeType"], kType + ";");
  EXPECT_TRUE(fs::exists(kPrefix + "/share/icons/hicolor/scalable/apps/" + keys["Icon"] + ".svg"));
}

// What a file manager built on GIO sees: the scratch prefix's data before the
// system's, its programs first on the path, and a home of the test's own,
// with no user's choices in it.
class FileManager : public ::testing::Test {
 protected:
  ScratchDir home{"zolt-home"};
  std::string path = kPrefix + "/bin:/usr/bin:/bin";

  Ran Gio(const std::string& args) {
    const std::string h = home.path.string();
    return Shell("env PATH=" + Quoted(path) + " XDG_DATA_HOME=" + Quoted(h + "/data") +
                 " XDG_CONFIG_HOME=" + Quoted(h + "/config") + " XDG_CONFIG_DIRS=" + Quoted(h + "/etc") +
                 " XDG_DATA_DIRS=" + Quoted(kPrefix + "/share:/usr/share") + " gio " + args);
  }
  std::string ContentType(const std::string& file) {
    const Ran r = Gio("info -a standard::content-type " + Quoted(file));
    const std::string key = "standard::content-type: ";
    const auto at = r.out.find(key);
    return at == std::string::npos ? r.out : Lines(r.out.substr(at + key.size())).front();
  }
};

TEST_F(FileManager, knows_a_drawing_by_its_extension_and_an_uncompressed_one_by_its_head_line) {
  const std::string head = "{\"format\":\"zolt-drawing\",\"layers\":[]}";
  struct Case {
    const char* name;
    bool gzipped;
    std::string type;
  } cases[] = {
      {"banner.fat", true, kType},
      {"banner.FAT", true, kType},
      {"handmade", false, kType},
      // The header the writer's gzip shares with any stream without a name
      // and a time claims nothing.
      {"archive", true, "application/gzip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (home.path / c.name).string();
    ASSERT_EQ(Shell("printf '%s\\n' " + Quoted(head) + (c.gzipped ? " | gzip -n" : "") + " >" + Quoted(path)).status, 0);
    EXPECT_EQ(ContentType(path), c.type);
  }
}

TEST_F(FileManager, starts_the_editor_on_a_drawing_double_clicked) {
  const Ran mime = Gio("mime " + kType);
  EXPECT_NE(mime.out.find(": zolt.desktop\n"), std::string::npos) << mime.out;  // the default application

  // The editor as launched is a stand-in that notes its arguments, first on
  // the path, so that the launch can be seen without a display.
  const fs::path bin = home.path / "bin", noted = home.path / "arguments";
  fs::create_directories(bin);
  std::ofstream(bin / "zolt") << "#!/bin/sh\nprintf '%s\\n' \"$@\" >" << Quoted(noted.string() + ".part") << " && mv "
                              << Quoted(noted.string() + ".part") << " " << Quoted(noted.string()) << "\n";
  fs::permissions(bin / "zolt", fs::perms::owner_all);
  path = bin.string() + ":" + path;
  const fs::path drawing = home.path / "my banners" / "spring sale.fat";
  fs::create_directories(drawing.parent_path());
  std::ofstream(drawing) << "{}";

  const Ran opened = Gio("open " + Quoted(drawing.string()));
  ASSERT_EQ(opened.status, 0) << opened.out;
  for (int i = 0; i < 100 && !fs::exists(noted); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(ReadFile(noted.string()), drawing.string() + "\n");  // %f: the one file, as one argument
}

TEST(InstalledTree, zolt_runs_from_the_installed_path_without_a_display) {
  const Ran r = Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + Quoted(kZolt) + " --version");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "zolt " ZOLT_VERSION "\n");
}

// The first column of a section of the help: "--export <file>" as
// "--export file", "-h, --help".
std::set<std::string> HelpEntries(const std::string& help, const std::string& heading) {
  std::set<std::string> entries;
  bool in = false;
  for (std::string line : Lines(help)) {
    if (!line.empty() && line[0] != ' ') in = line == heading;
    if (!in || line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ') continue;
    line = line.substr(2, line.find("  ", 2) - 2);
    for (char c : {'<', '>'}) std::erase(line, c);
    entries.insert(line);
  }
  return entries;
}

// The tags of a section of the manual page as rendered (indented by seven
// columns; the text after them by more).
std::set<std::string> ManualTags(const std::string& page, const std::string& heading) {
  std::set<std::string> tags;
  bool in = false;
  for (const std::string& line : Lines(page)) {
    if (!line.empty() && line[0] != ' ') in = line == heading;
    if (in && line.size() > 7 && line.compare(0, 7, "       ") == 0 && line[7] != ' ')
      tags.insert(line.substr(7, line.find("  ", 7) - 7));
  }
  return tags;
}

TEST(InstalledTree, manual_page_renders_cleanly_and_documents_what_help_lists) {
  const std::string manual = Quoted(kPrefix + "/share/man/man1/zolt.1.gz");
  const Ran warnings = Shell("gzip -dc " + manual + " | groff -man -ww -z");
  EXPECT_EQ(warnings.status, 0);
  EXPECT_EQ(warnings.out, "");
  const std::string page = Shell("gzip -dc " + manual + " | groff -man -Tascii -P-cbou -rLL=200n").out;
  const std::string help = Shell("env -u DISPLAY " + Quoted(kZolt) + " --help").out;

  ASSERT_FALSE(HelpEntries(help, "Options:").empty()) << help;
  EXPECT_EQ(ManualTags(page, "OPTIONS"), HelpEntries(help, "Options:"));
  EXPECT_EQ(ManualTags(page, "ARGUMENTS"), HelpEntries(help, "Arguments:"));
  // The format document it points to is where this installation put it.
  const std::string format = kPrefix + "/share/doc/zolt/docs/fat-format.md";
  EXPECT_NE(page.find(format), std::string::npos) << page;
  EXPECT_NE(page.find("Zolt " ZOLT_VERSION), std::string::npos);
}

}  // namespace
