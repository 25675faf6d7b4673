// What a save or an export replaces, in the main window with a real folder:
// never the open drawing by an export, another drawing only when the user
// agrees, a file through its link, a read-only file or one with other names
// only once the user knows, and no temporary file left by a killed save.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "document/fatfile.h"
#include "tests/app/frame_fixture.h"
#include "tests/app/real_dialogs.h"
#include "tests/support/scratch_files.h"

namespace {

namespace fs = std::filesystem;

class FileSafety : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    frame().show();
    Draw(view());
    frame().DocumentMayHaveChanged();
  }
  // The drawing saved as name with Ctrl+S.
  std::string SaveAs(const QString& name) {
    dialogs().files.push_back(InDir(name).toStdString());
    Press(frame(), Qt::Key_S);
    return InDir(name).toStdString();
  }
  bool OpensAsDrawing(const std::string& path) { return LoadFatFile(path).ok(); }
};

TEST_F(FileSafety, an_export_never_replaces_the_open_drawing_and_asks_before_replacing_another) {
  const std::string drawing = SaveAs("banner.fat");
  ASSERT_FALSE(frame().isWindowModified());
  fs::create_symlink(drawing, InDir("link.fat").toStdString());
  Draw(view());  // a change, then the other drawing
  frame().DocumentMayHaveChanged();
  ASSERT_TRUE(SaveFatFile(view(), InDir("other.fat").toStdString()).ok());
  const std::string saved = ReadFile(drawing);

  struct Case {
    const char* name;
    int command;
    std::string target;
  } cases[] = {
      {"the movie over the drawing", ID_FILE_EXPORT, drawing},
      {"the page over the drawing", ID_FILE_EXPORT_HTML, drawing},
      {"the movie through a link", ID_FILE_EXPORT, InDir("link.fat").toStdString()},
      {"a backup image over the drawing", ID_FILE_EXPORT_BACKUP, drawing},
      {"a package over the drawing", ID_FILE_EXPORT_PACKAGE, InDir("link.fat").toStdString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs().warnings.clear();
    dialogs().files.push_back(c.target);
    if (c.command == ID_FILE_EXPORT_BACKUP) dialogs().numbers.push_back(1);    // the frame
    if (c.command == ID_FILE_EXPORT_PACKAGE) dialogs().choices.push_back(1);  // the network
    Run(c.command);
    ASSERT_EQ(dialogs().warnings.size(), 1u);
    EXPECT_NE(dialogs().warnings[0].find("is the open drawing"), std::string::npos) << dialogs().warnings[0];
    EXPECT_EQ(ReadFile(drawing), saved);
    EXPECT_TRUE(fs::is_symlink(InDir("link.fat").toStdString()));
  }
  EXPECT_TRUE(frame().isWindowModified()) << "the changes are still to save";

  // Another drawing: asked, and kept on No; replaced on Yes.
  const std::string other = InDir("other.fat").toStdString();
  dialogs().files.push_back(other);
  dialogs().yesNo.push_back(IDNO);
  Press(frame(), Qt::Key_P);
  ASSERT_EQ(dialogs().questions.size(), 1u);
  EXPECT_NE(dialogs().questions[0].find("other.fat is a Zolt drawing"), std::string::npos);
  EXPECT_TRUE(OpensAsDrawing(other));
  dialogs().files.push_back(other);
  dialogs().yesNo.push_back(IDYES);
  Press(frame(), Qt::Key_P);
  EXPECT_EQ(ReadFile(other).substr(0, 3), "CWS");
  // A file that is no drawing is replaced as the file dialog agreed.
  std::ofstream(InDir("old.swf").toStdString()) << "an old movie";
  dialogs().files.push_back(InDir("old.swf").toStdString());
  Press(frame(), Qt::Key_P);
  EXPECT_EQ(dialogs().questions.size(), 2u);
  EXPECT_EQ(ReadFile(InDir("old.swf").toStdString()).substr(0, 3), "CWS");
}

TEST_F(FileSafety, the_exports_offer_the_name_of_the_drawings_file_once_it_has_one) {
  auto offered = [&](int command) {
    dialogs().numbers.push_back(1);   // a backup's frame
    dialogs().choices.push_back(0);   // a package's network
    Run(command);  // then the file dialog, cancelled
    return dialogs().fileRequests.back().initialName;
  };
  EXPECT_EQ(offered(ID_FILE_EXPORT_HTML), "1.html");
  SaveAs("banner.fat");
  EXPECT_EQ(offered(ID_FILE_EXPORT_HTML), "banner.html");
  EXPECT_EQ(offered(ID_FILE_EXPORT_PACKAGE), "banner.zip");
  EXPECT_EQ(offered(ID_FILE_EXPORT_BACKUP), "banner-backup.png");
  dialogs().numbers.clear(), dialogs().choices.clear();
}

TEST_F(FileSafety, saving_through_a_link_writes_the_file_it_names_and_keeps_its_mode) {
  QDir(dir.path()).mkdir("real");
  const std::string real = InDir("real/banner.fat").toStdString();
  std::ofstream(real) << "";
  ::chmod(real.c_str(), 0640);
  fs::create_symlink("real/banner.fat", InDir("banner.fat").toStdString());
  dialogs().files.push_back(InDir("banner.fat").toStdString());
  dialogs().saveChanges.push_back(IDNO);
  Run(ID_FILE_OPEN);
  ASSERT_EQ(frame().windowTitle(), "banner.fat[*] - zolt");
  view().m_nRate = 31;
  frame().DocumentMayHaveChanged();
  Press(frame(), Qt::Key_S);
  EXPECT_TRUE(fs::is_symlink(InDir("banner.fat").toStdString()));
  auto saved = LoadFatFile(real);
  ASSERT_TRUE(saved.ok() && saved->drawing.settings) << saved.error();
  EXPECT_EQ(saved->drawing.settings->rate, 31);
  struct stat st;
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_FALSE(frame().isWindowModified());
}

TEST_F(FileSafety, a_read_only_drawing_or_one_with_other_names_is_replaced_only_once_the_user_agrees) {
  const std::string drawing = SaveAs("banner.fat");
  ::chmod(drawing.c_str(), 0444);  // as the user makes it read-only: root too is asked
  const std::string before = ReadFile(drawing);
  view().m_nRate = 40;
  frame().DocumentMayHaveChanged();
  // No: the drawing goes under another name instead.
  dialogs().yesNo.push_back(IDNO);
  dialogs().files.push_back(InDir("copy.fat").toStdString());
  Press(frame(), Qt::Key_S);
  ASSERT_EQ(dialogs().questions.size(), 1u);
  EXPECT_NE(dialogs().questions[0].find("banner.fat is read-only"), std::string::npos);
  EXPECT_EQ(ReadFile(drawing), before);
  EXPECT_EQ(LoadFatFile(InDir("copy.fat").toStdString())->drawing.settings->rate, 40);
  EXPECT_EQ(frame().windowTitle(), "copy.fat[*] - zolt");

  // Yes replaces it, and it stays read-only.
  view().m_nRate = 41;
  frame().DocumentMayHaveChanged();
  dialogs().yesNo.push_back(IDYES);
  dialogs().files.push_back(drawing);
  Run(ID_FILE_SAVE_AS);
  EXPECT_EQ(LoadFatFile(drawing)->drawing.settings->rate, 41);
  EXPECT_EQ(fs::status(drawing).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::group_read |
                                                                     fs::perms::others_read);

  // A second name: asked, and No keeps both names on the old drawing.
  ::chmod(drawing.c_str(), 0644);
  fs::create_hard_link(drawing, InDir("also.fat").toStdString());
  view().m_nRate = 42;
  frame().DocumentMayHaveChanged();
  dialogs().yesNo.push_back(IDNO);
  Press(frame(), Qt::Key_S);
  ASSERT_EQ(dialogs().questions.size(), 3u);
  EXPECT_NE(dialogs().questions[2].find("has 1 other names (hard links)"), std::string::npos);
  EXPECT_EQ(LoadFatFile(drawing)->drawing.settings->rate, 41);
  EXPECT_TRUE(frame().isWindowModified());
  dialogs().yesNo.push_back(IDYES);
  Press(frame(), Qt::Key_S);
  EXPECT_EQ(LoadFatFile(drawing)->drawing.settings->rate, 42);
  EXPECT_EQ(LoadFatFile(InDir("also.fat").toStdString())->drawing.settings->rate, 41);
  EXPECT_FALSE(frame().isWindowModified());
}

TEST_F(FileSafety, a_save_removes_the_temporary_file_a_killed_save_left_beside_the_drawing) {
  const std::string drawing = SaveAs("banner.fat");
  // What a save killed while writing leaves: its temporary file, unlocked.
  const std::string left = InDir(".banner.fat.k1LLed").toStdString();
  std::ofstream(left) << std::string(1 << 20, 'x');
  const std::time_t then = std::time(nullptr) - 60;
  const ::timespec times[2] = {{then, 0}, {then, 0}};
  ::utimensat(AT_FDCWD, left.c_str(), times, 0);
  view().m_nRate = 50;
  frame().DocumentMayHaveChanged();
  Press(frame(), Qt::Key_S);
  EXPECT_FALSE(fs::exists(left));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"banner.fat"});
}

}  // namespace
