// File Save writes the drawing to the document's file; an untitled drawing
// first asks for a .fat name.
#include <QDir>

#include "document/fatfile.h"
#include "document/snapshot.h"
#include "tests/app/frame_fixture.h"

namespace {

using FileSave = FrameTest;

// Runs File Save (57603) against scripted file dialogs and then reads the written file back, so
// the checks cover the disk as well as the title and the unsaved mark. An untitled drawing goes
// through a name request first; once a save succeeds, the name sticks and later saves go straight
// to that file. A cancelled or failed save must leave the drawing untitled and modified.
TEST_F(FileSave, untitled_asks_for_a_fat_name_then_writes_the_drawing_there) {
  Draw(view());
  frame().DocumentMayHaveChanged();
  ASSERT_TRUE(frame().isWindowModified());
  dialogs().files.push_back(InDir("banner").toStdString());
  Run(57603);
  ASSERT_EQ(dialogs().fileRequests.size(), 1u);
  const FileDialogRequest& r = dialogs().fileRequests[0];
  EXPECT_TRUE(r.save);
  EXPECT_EQ(r.defaultExt, "fat");
  EXPECT_EQ(r.filterLabel, "*.fat");
  EXPECT_EQ(r.filterPattern, "*.fat");
  EXPECT_TRUE(r.overwritePrompt);
  // A name typed without an extension gets the drawing's.
  auto saved = LoadFatFile(InDir("banner.fat").toStdString());
  ASSERT_TRUE(saved.ok()) << saved.error();
  // CellKey holds the layer and then the frame: the single path that Draw put on layer 0, frame 1.
  EXPECT_EQ(saved->drawing.keyframes.at(CellKey{0, 1}).size(), 1u);
  EXPECT_EQ(view().m_strFileName, "banner.fat");
  EXPECT_EQ(frame().windowTitle(), "banner.fat[*] - zolt");
  EXPECT_FALSE(frame().isWindowModified());
  EXPECT_EQ(frame().RecentFiles().Entries(), QStringList{InDir("banner.fat")});
}

TEST_F(FileSave, a_titled_drawing_is_saved_to_its_file_without_a_question) {
  // This first save gives the drawing its name; the second one below is the one under test.
  dialogs().files.push_back(InDir("movie.v2").toStdString());
  Run(57603);
  view().m_nRate = 30;
  frame().DocumentMayHaveChanged();
  // Drops the request of the first save, so an empty list means the second asked nothing.
  dialogs().fileRequests.clear();
  Run(57603);
  EXPECT_TRUE(dialogs().fileRequests.empty());
  auto saved = LoadFatFile(InDir("movie.v2").toStdString());  // a name with a dot keeps it
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved->drawing.settings->rate, 30);
  EXPECT_FALSE(frame().isWindowModified());
}

TEST_F(FileSave, cancelling_or_naming_only_a_folder_writes_nothing_and_keeps_the_changes) {
  Draw(view());
  Run(57603);  // the scripted dialog answers Cancel
  // A path ending in a slash has a folder but no file name, so there is nothing to save to.
  dialogs().files.push_back((dir.path() + "/").toStdString());
  Run(57603);
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
  // Draw was not reported to the frame here; running the command is enough to bring the mark up to
  // date.
  EXPECT_TRUE(frame().isWindowModified());
  EXPECT_EQ(frame().windowTitle(), "Untitled[*] - zolt");
}

TEST_F(FileSave, a_save_that_fails_is_reported_and_the_changes_stay_unsaved) {
  Draw(view());
  // The folder "gone" is never created, so the file cannot be written.
  dialogs().files.push_back(InDir("gone/banner.fat").toStdString());
  Run(57603);
  ASSERT_EQ(dialogs().messages.size(), 1u);
  EXPECT_NE(dialogs().messages[0].first.find("Failed to save document."), std::string::npos);
  EXPECT_NE(dialogs().messages[0].first.find(InDir("gone/banner.fat").toStdString()), std::string::npos);
  EXPECT_TRUE(frame().isWindowModified());
  EXPECT_EQ(frame().windowTitle(), "Untitled[*] - zolt");
}

}  // namespace
