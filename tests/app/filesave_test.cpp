// File Save records the chosen name with the extension fat and writes nothing.
#include <QDir>
#include <QStatusBar>

#include "tests/app/frame_fixture.h"

namespace {

using FileSave = FrameTest;

TEST_F(FileSave, asks_for_a_fat_name_starting_from_the_recorded_one) {
  view().m_strFileName = "old.fat";
  Run(57603);
  ASSERT_EQ(dialogs().fileRequests.size(), 1u);
  const FileDialogRequest& r = dialogs().fileRequests[0];
  EXPECT_TRUE(r.save);
  EXPECT_EQ(r.defaultExt, "fat");
  EXPECT_EQ(r.initialName, "old.fat");
  EXPECT_EQ(r.filterLabel, "*.fat");
  EXPECT_EQ(r.filterPattern, "*.fat");
  EXPECT_TRUE(r.overwritePrompt);
}

TEST_F(FileSave, records_the_chosen_name_without_its_folder_and_creates_no_file) {
  struct Case {
    QString answer;
    std::string recorded;
  } cases[] = {
      {"/some/dir/banner", "banner.fat"},
      {InDir("banner"), "banner.fat"},
      {InDir("banner.fat"), "banner.fat"},
      {InDir("movie.v2"), "movie.v2"},
      {"plain", "plain.fat"},
      {dir.path() + "/", ""},  // a folder and no name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.toStdString());
    view().m_strFileName = "before";
    dialogs().files.push_back(c.answer.toStdString());
    Run(57603);
    EXPECT_EQ(view().m_strFileName, c.recorded);
  }
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
  EXPECT_FALSE(QFileInfo::exists("/some/dir/banner.fat"));
  EXPECT_FALSE(QFileInfo::exists("plain.fat"));
}

TEST_F(FileSave, cancelling_keeps_the_recorded_name) {
  view().m_strFileName = "kept.fat";
  Run(57603);  // the scripted dialog answers Cancel
  EXPECT_EQ(view().m_strFileName, "kept.fat");
}

TEST_F(FileSave, the_title_and_recent_files_do_not_follow_file_save) {
  QString title = frame().windowTitle();
  dialogs().files.push_back(InDir("banner").toStdString());
  Run(57603);
  EXPECT_EQ(frame().windowTitle(), title);
  EXPECT_TRUE(frame().RecentFiles().Entries().isEmpty());
}

}  // namespace
