// New, Open, Save As and the recent-file list: they name the window and keep
// the list, write only Save As's empty file, and never touch the editor.
#include <QFile>
#include <QMenu>
#include <QMenuBar>

#include "app/recentfiles.h"
#include "scene/pathobject.h"
#include "tests/app/frame_fixture.h"

namespace {

class Document : public FrameTest {
 protected:
  QString MakeFile(const QString& name, const QByteArray& content = "x") {
    QString path = InDir(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
  }
  void Open(const QString& path) {
    dialogs().files.push_back(path.toStdString());
    Run(57601);
  }
  void SaveAs(const QString& path) {
    dialogs().files.push_back(path.toStdString());
    Run(57604);
  }
  QStringList Recent() { return frame().RecentFiles().Entries(); }
};

TEST_F(Document, window_is_named_after_the_document) {
  EXPECT_EQ(frame().windowTitle(), "Untitled - zolt");
  Open(MakeFile("banner.fat"));
  EXPECT_EQ(frame().windowTitle(), "banner.fat - zolt");
  Run(57600);
  EXPECT_EQ(frame().windowTitle(), "Untitled - zolt");
  EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(Document, new_and_open_leave_the_drawing_timeline_and_settings_unchanged) {
  CZoltView& v = view();
  auto path = std::make_unique<CPathObject>();
  path->SetControlPoints(ToolOutline(TOOL_RECT, 10, 10));
  CSceneObject* drawn = InsertByDepth(v.m_frameLists[1], std::move(path));
  v.m_pSelected = drawn;
  v.GetCell(2, 7).m_bKeyframe = 1;
  v.m_nTool = TOOL_TEXT;
  v.m_crFillColor = RGB(1, 2, 3);
  v.m_nMovieWidth = 468;
  v.m_nRate = 24;
  v.m_strURL = "https://example.org/";
  v.m_strFileName = "kept.fat";

  Run(57600);
  Open(MakeFile("other.fat"));
  Run(57600);

  ASSERT_EQ(v.m_frameLists[1].size(), 1u);
  EXPECT_EQ(v.m_frameLists[1][0].get(), drawn);
  EXPECT_EQ(v.m_pSelected, drawn);
  EXPECT_EQ(v.m_pFrameList, &v.m_frameLists[1]);
  EXPECT_EQ(v.GetCell(2, 7).m_bKeyframe, 1);
  EXPECT_EQ(v.m_nTool, TOOL_TEXT);
  EXPECT_EQ(v.m_crFillColor, RGB(1, 2, 3));
  EXPECT_EQ(v.m_nMovieWidth, 468);
  EXPECT_EQ(v.m_nRate, 24);
  EXPECT_EQ(v.m_strURL, "https://example.org/");
  EXPECT_EQ(v.m_strFileName, "kept.fat");
}

TEST_F(Document, open_reads_nothing_and_writes_nothing) {
  QString path = MakeFile("movie.fat", "content");
  Open(path);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "content");
  ASSERT_EQ(dialogs().fileRequests.size(), 1u);
  EXPECT_FALSE(dialogs().fileRequests[0].save);
}

TEST_F(Document, open_of_a_file_that_cannot_be_read_reports_and_changes_nothing) {
  for (QString bad : {InDir("missing.fat"), dir.path()}) {
    SCOPED_TRACE(bad.toStdString());
    dialogs().messages.clear();
    Open(bad);
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_NE(dialogs().messages[0].first.find("Failed to open document."), std::string::npos);
    EXPECT_EQ(frame().windowTitle(), "Untitled - zolt");
    EXPECT_TRUE(Recent().isEmpty());
  }
}

TEST_F(Document, save_as_writes_an_empty_file_and_names_the_window) {
  QString path = InDir("copy.fat");
  SaveAs(path);
  ASSERT_TRUE(QFileInfo::exists(path));
  EXPECT_EQ(QFileInfo(path).size(), 0);
  EXPECT_EQ(frame().windowTitle(), "copy.fat - zolt");
  EXPECT_EQ(Recent(), QStringList{path});
  ASSERT_EQ(dialogs().fileRequests.size(), 1u);
  EXPECT_TRUE(dialogs().fileRequests[0].save);
  EXPECT_TRUE(dialogs().fileRequests[0].overwritePrompt);
  EXPECT_EQ(dialogs().fileRequests[0].initialName, "Untitled");
  EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(Document, save_as_over_an_existing_file_leaves_it_empty) {
  QString path = MakeFile("old.fat", "old content");
  SaveAs(path);
  EXPECT_EQ(QFileInfo(path).size(), 0);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.fat"});  // no temporary left
}

TEST_F(Document, save_as_that_cannot_write_reports_and_leaves_no_file) {
  QString path = InDir("no/such/folder/copy.fat");
  SaveAs(path);
  ASSERT_EQ(dialogs().messages.size(), 1u);
  EXPECT_NE(dialogs().messages[0].first.find("Failed to save document."), std::string::npos);
  EXPECT_EQ(dialogs().messages[0].second, "zolt");
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_EQ(frame().windowTitle(), "Untitled - zolt");
  EXPECT_TRUE(Recent().isEmpty());
}

TEST_F(Document, recent_files_keep_the_four_latest_most_recent_first) {
  QStringList paths;
  for (int i = 1; i <= 5; ++i) paths << MakeFile(QString("m%1.fat").arg(i));
  for (const QString& p : paths) Open(p);
  EXPECT_EQ(Recent(), (QStringList{paths[4], paths[3], paths[2], paths[1]}));
  Open(paths[2]);  // opened again: moves to the top, no duplicate
  EXPECT_EQ(Recent(), (QStringList{paths[2], paths[4], paths[3], paths[1]}));
}

TEST_F(Document, recent_files_show_in_the_file_menu_and_open_from_there) {
  QString a = MakeFile("a.fat"), b = MakeFile("b.fat");
  Open(a);
  Open(b);
  QAction* first = frame().Action(57616);
  QAction* second = frame().Action(57617);
  EXPECT_EQ(first->text(), "&1 " + b);
  EXPECT_EQ(second->text(), "&2 " + a);
  EXPECT_TRUE(first->isEnabled() && first->isVisible());
  EXPECT_FALSE(frame().Action(57618)->isVisible());
  EXPECT_EQ(first->statusTip(), "Open this document");
  second->trigger();
  EXPECT_EQ(frame().windowTitle(), "a.fat - zolt");
  EXPECT_EQ(Recent(), (QStringList{a, b}));
}

TEST_F(Document, recent_entry_whose_file_is_gone_reports_and_leaves_the_list) {
  QString a = MakeFile("a.fat"), b = MakeFile("b.fat");
  Open(a);
  Open(b);
  ASSERT_TRUE(QFile::remove(a));
  frame().Action(57617)->trigger();
  EXPECT_EQ(dialogs().messages.size(), 1u);
  EXPECT_EQ(Recent(), QStringList{b});
  EXPECT_FALSE(frame().Action(57617)->isVisible());
  EXPECT_EQ(frame().windowTitle(), "b.fat - zolt");
}

TEST_F(Document, recent_files_are_kept_in_the_settings_for_the_next_start) {
  QString a = MakeFile("a.fat"), b = MakeFile("b.fat");
  Open(a);
  Open(b);
  f.reset();
  auto next = MakeFrame();
  EXPECT_EQ(next->frame.RecentFiles().Entries(), (QStringList{b, a}));
  EXPECT_EQ(next->frame.Action(57616)->text(), "&1 " + b);
  QSettings store(kSettingsOrganisation, kSettingsApplication);
  EXPECT_EQ(store.value("Recent File List/File1").toString(), b);
  EXPECT_EQ(store.value("Recent File List/File2").toString(), a);
}

TEST_F(Document, recent_file_placeholder_is_greyed_while_the_list_is_empty) {
  QAction* first = frame().Action(57616);
  EXPECT_EQ(first->text(), "Recent File");
  EXPECT_FALSE(first->isEnabled());
  EXPECT_TRUE(first->isVisible());
  first->trigger();
  EXPECT_TRUE(f->commands.empty());
  EXPECT_TRUE(dialogs().messages.empty());
}

}  // namespace
