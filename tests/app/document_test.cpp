// New, Open, Save As, the recent-file list and the unsaved-changes mark and
// prompt: drawings are kept, never thrown away without a word.
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "app/recentfiles.h"
#include "document/fatfile.h"
#include "document/objectcodec.h"
#include "document/snapshot.h"
#include "platform/nullhost.h"
#include "scene/imageobject.h"
#include "scene/pathobject.h"
#include "tests/app/frame_fixture.h"

namespace {

class Document : public FrameTest {
 protected:
  QString MakeFile(const QString& name, const QByteArray& content = "") {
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
  // A change the way the editor makes one: the model changes, then the
  // window reports the input handled.
  void Change() {
    view().m_nRate += 1;
    frame().ViewWindow().onInputHandled();
  }
  QStringList Recent() { return frame().RecentFiles().Entries(); }
  QString Saved(const char* name) { return Saved(view(), name); }
  QString Saved(const CZoltView& from, const char* name) {
    const QString path = InDir(name);
    EXPECT_TRUE(SaveFatFile(from, path.toStdString()).ok());
    return path;
  }
  // A view of its own, on platforms that show nothing.
  struct TestHostViews {
    ScriptedDialogs dialogs;
    ScriptedShell shell;
    NullWindow window;
    CZoltView view{ViewServices{window, dialogs, shell}};
  };
  DocumentSnapshot State() { return TakeSnapshot(view()); }
};

TEST_F(Document, title_names_the_document_and_marks_unsaved_changes_until_they_are_saved_or_undone) {
  EXPECT_EQ(frame().windowTitle(), "Untitled[*] - zolt");
  EXPECT_FALSE(frame().isWindowModified());
  Change();
  EXPECT_TRUE(frame().isWindowModified());
  view().m_nRate -= 1;  // back as it was: nothing left to save
  Run(ID_FRAME_COPY);   // any command, and every command, looks again
  EXPECT_FALSE(frame().isWindowModified());
  Change();
  SaveAs(InDir("banner.fat"));
  EXPECT_EQ(frame().windowTitle(), "banner.fat[*] - zolt");
  EXPECT_FALSE(frame().isWindowModified());
  Run(ID_INSERT_KEYFRAME);  // frame 1 is already a keyframe: nothing changes
  EXPECT_FALSE(frame().isWindowModified());
  view().SelectCell(2, 4);
  Run(ID_INSERT_KEYFRAME);
  EXPECT_TRUE(frame().isWindowModified());
  EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(Document, save_as_writes_the_drawing_and_open_brings_it_back) {
  Draw(view());
  view().m_nMovieWidth = 468;
  const DocumentSnapshot drawn = State();
  SaveAs(InDir("banner"));  // the dialog appends the extension
  ASSERT_EQ(dialogs().fileRequests.size(), 1u);
  EXPECT_EQ(dialogs().fileRequests[0].defaultExt, "fat");
  EXPECT_TRUE(dialogs().fileRequests[0].overwritePrompt);
  EXPECT_EQ(dialogs().fileRequests[0].initialName, "Untitled");
  Run(57600);
  EXPECT_TRUE(view().m_frameLists[1].empty());
  Open(InDir("banner"));
  EXPECT_TRUE(State() == drawn);
  EXPECT_EQ(view().m_frameLists[2].size(), 1u);  // the generated frames are back too
  EXPECT_EQ(frame().windowTitle(), "banner[*] - zolt");
  EXPECT_FALSE(frame().isWindowModified());
  EXPECT_TRUE(dialogs().questions.empty());  // nothing was ever unsaved
  EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(Document, a_large_drawing_opens_at_its_first_frame_and_has_every_frame_once_the_window_has_painted_it) {
  // Keyframes 1 and 200 of 120 paths, tweened: some 36,000 objects to make.
  TestHostViews made;
  CZoltView& v = made.view;
  for (int f = 1; f <= 300; ++f) {
    FrameCell& c = v.GetCell(0, f);
    c.m_bInSpan = 1, c.m_bSpanEnd = f == 300, c.m_bTween = f < 200, c.m_bEmpty = 0;
  }
  for (int k : {1, 200}) {
    v.GetCell(0, k).m_bKeyframe = 1;
    for (int i = 0; i < 120; ++i) {
      auto p = std::make_unique<CPathObject>();
      p->m_nDepth = 2 + i % 90, p->m_x = float(200 + i + k / 4), p->m_y = float(250 + i);
      p->SetControlPoints(ToolOutline(TOOL_RECT, 8, 6));
      InsertByDepth(v.m_frameLists[std::size_t(k)], std::move(p));
    }
    v.UpdateEmptyFlag(0, k);
  }
  for (int k : {1, 200}) v.UpdateFrames(0, k);
  auto bytesOf = [](const CZoltView& from, int f) {
    std::string bytes;
    for (const auto& o : from.FrameList(f)) AppendObject(bytes, *o);
    return bytes;
  };
  const QString path = Saved(v, "large.fat");

  frame().show();
  Open(path);
  EXPECT_TRUE(view().FramesPending());
  EXPECT_EQ(bytesOf(view(), 1), bytesOf(v, 1));
  for (int i = 0; i < 500 && view().FramesPending(); ++i) QTest::qWait(10);
  EXPECT_FALSE(view().FramesPending()) << "no input came, and the frames are in";
  for (int f = 1; f <= 300; ++f) ASSERT_EQ(bytesOf(view(), f), bytesOf(v, f)) << f;
  EXPECT_FALSE(frame().isWindowModified());
}

TEST_F(Document, new_clears_the_drawing_the_timeline_the_selection_and_the_movie_settings) {
  Draw(view());
  CZoltView& v = view();
  v.m_pSelected = v.m_frameLists[1][0].get();
  v.SelectCell(2, 7);
  v.m_nMovieWidth = 468, v.m_nRate = 24, v.m_nCompression = -1, v.m_crBackground = 0;
  v.m_strURL = "https://example.org/";
  dialogs().saveChanges.push_back(IDNO);
  Run(57600);
  for (const auto& list : v.m_frameLists) EXPECT_TRUE(list.empty());
  EXPECT_EQ(v.m_pSelected, nullptr);
  EXPECT_EQ(v.m_nLayer, 0);
  EXPECT_EQ(v.m_nFrame, 1);
  EXPECT_EQ(v.LastUsedFrame(), 1);
  EXPECT_EQ(v.m_nMovieWidth, 400);
  EXPECT_EQ(v.m_nRate, 12);
  EXPECT_EQ(v.m_nCompression, 9);
  EXPECT_EQ(v.m_crBackground, RGB(255, 255, 255));
  EXPECT_EQ(v.m_strURL, v.Settings().clickThroughUrl);
  EXPECT_FALSE(frame().isWindowModified());
}

TEST_F(Document, new_open_recent_exit_and_close_ask_and_cancel_keeps_everything) {
  const QString other = Saved("other.fat");  // an empty drawing
  frame().RecentFiles().Add(other);
  frame().show();
  struct Way {
    const char* name;
    std::function<void()> act;
  } ways[] = {
      {"New", [&] { Run(57600); }},
      {"Open", [&] { Open(other); }},
      {"recent file", [&] { Run(57616); }},
      {"Exit", [&] { Run(57665); }},
      {"closing the window", [&] { frame().close(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Draw(view());
    frame().DocumentMayHaveChanged();
    const DocumentSnapshot drawn = State();
    dialogs().saveChanges.push_back(IDCANCEL);
    dialogs().questions.clear();
    way.act();
    ASSERT_EQ(dialogs().questions.size(), 1u);
    EXPECT_EQ(dialogs().questions[0], "Save changes to Untitled?");
    EXPECT_TRUE(State() == drawn);
    EXPECT_TRUE(frame().isWindowModified());
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(frame().windowTitle(), "Untitled[*] - zolt");
    dialogs().fileRequests.clear();
    view().NewDrawing();  // the next way starts afresh
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"other.fat"});
}

TEST_F(Document, discard_goes_on_without_saving_and_save_writes_first) {
  const QString other = Saved("other.fat");
  struct Case {
    const char* way;
    int answer;
  } cases[] = {{"New", IDNO}, {"Open", IDNO}, {"New", IDYES}, {"Open", IDYES}, {"Exit", IDYES}};
  int saves = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.way) + (c.answer == IDYES ? ", save" : ", discard"));
    f.reset();
    f = MakeFrame();
    frame().show();
    Draw(view());
    frame().DocumentMayHaveChanged();
    const DocumentSnapshot drawn = State();
    dialogs().saveChanges.push_back(c.answer);
    // Untitled: saving asks for a name as Save As does.
    const QString target = InDir(QString("saved%1.fat").arg(saves));
    if (c.answer == IDYES) dialogs().files.push_back(target.toStdString());
    if (std::string(c.way) == "New") Run(57600);
    if (std::string(c.way) == "Open") {
      dialogs().files.push_front(other.toStdString());  // the Open dialog comes first
      Run(57601);
    }
    if (std::string(c.way) == "Exit") Run(57665);
    if (c.answer == IDYES) {
      ++saves;
      auto saved = LoadFatFile(target.toStdString());
      ASSERT_TRUE(saved.ok()) << saved.error();
      TestHost host;
      CZoltView check{ViewServices{host.window, host.dialogs, host.shell}};
      ShowDrawing(check, std::move(saved->drawing));
      EXPECT_TRUE(TakeSnapshot(check) == drawn);
    }
    if (std::string(c.way) == "Exit") {
      EXPECT_FALSE(frame().isVisible());
      continue;
    }
    EXPECT_TRUE(view().m_frameLists[1].empty());
    EXPECT_FALSE(frame().isWindowModified());
  }
}

TEST_F(Document, save_answered_for_a_titled_drawing_writes_its_file_without_asking_a_name) {
  Draw(view());
  SaveAs(InDir("banner.fat"));
  Change();
  dialogs().saveChanges.push_back(IDYES);
  dialogs().fileRequests.clear();
  Run(57600);
  EXPECT_TRUE(dialogs().fileRequests.empty());
  auto saved = LoadFatFile(InDir("banner.fat").toStdString());
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved->drawing.settings->rate, 13);
}

TEST_F(Document, a_failed_save_at_the_prompt_keeps_the_drawing_and_asks_nothing_more) {
  Draw(view());
  frame().DocumentMayHaveChanged();
  const DocumentSnapshot drawn = State();
  dialogs().saveChanges.push_back(IDYES);
  dialogs().files.push_back(InDir("no/such/folder/x.fat").toStdString());
  Run(57600);
  ASSERT_EQ(dialogs().messages.size(), 1u);
  EXPECT_NE(dialogs().messages[0].first.find("Failed to save document."), std::string::npos);
  EXPECT_NE(dialogs().messages[0].first.find("No such file or directory"), std::string::npos);
  EXPECT_EQ(dialogs().warnings.size(), 1u) << "with the warning icon";
  EXPECT_TRUE(State() == drawn);
  EXPECT_TRUE(frame().isWindowModified());
}

TEST_F(Document, a_file_that_cannot_be_opened_is_reported_and_the_drawing_stays_without_a_question) {
  Draw(view());
  frame().DocumentMayHaveChanged();
  const DocumentSnapshot drawn = State();
  const QString bad = MakeFile("bad.fat", "{\"format\": \"zolt-drawing\", \"version\": [7, 0]}");
  for (QString path : {InDir("missing.fat"), dir.path(), bad}) {
    SCOPED_TRACE(path.toStdString());
    dialogs().messages.clear();
    dialogs().warnings.clear();
    Open(path);
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().warnings.size(), 1u) << "with the warning icon";
    const std::string& text = dialogs().messages[0].first;
    EXPECT_NE(text.find("Failed to open document."), std::string::npos);
    EXPECT_NE(text.find(path.toStdString()), std::string::npos) << text;
    EXPECT_TRUE(State() == drawn);
    EXPECT_EQ(frame().windowTitle(), "Untitled[*] - zolt");
    EXPECT_TRUE(Recent().isEmpty());
  }
  EXPECT_NE(dialogs().messages[0].first.find("newer Zolt (format 7.0)"), std::string::npos);
  EXPECT_TRUE(dialogs().questions.empty());
}

TEST_F(Document, opening_a_drawing_whose_pictures_are_missing_names_them_in_one_message) {
  auto im = std::make_unique<CImageObject>(InDir("pics/logo.jpg").toStdString());
  im->m_nDepth = 2;
  InsertByDepth(view().m_frameLists[1], std::move(im));
  const QString path = Saved("banner.fat");
  view().NewDrawing();
  Open(path);
  ASSERT_EQ(dialogs().messages.size(), 1u);
  EXPECT_NE(dialogs().messages[0].first.find(InDir("pics/logo.jpg").toStdString()), std::string::npos);
  EXPECT_EQ(view().m_frameLists[1].size(), 1u);
  EXPECT_EQ(frame().windowTitle(), "banner.fat[*] - zolt");
}

TEST_F(Document, save_as_over_an_existing_file_replaces_it_and_leaves_no_temporary) {
  QString path = MakeFile("old.fat", "old content");
  Draw(view());
  SaveAs(path);
  EXPECT_TRUE(LoadFatFile(path.toStdString()).ok());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.fat"});
}

TEST_F(Document, save_as_that_cannot_write_reports_and_leaves_no_file) {
  QString path = InDir("no/such/folder/copy.fat");
  Change();
  SaveAs(path);
  ASSERT_EQ(dialogs().messages.size(), 1u);
  EXPECT_NE(dialogs().messages[0].first.find("Failed to save document."), std::string::npos);
  EXPECT_EQ(dialogs().messages[0].second, "zolt");
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_EQ(frame().windowTitle(), "Untitled[*] - zolt");
  EXPECT_TRUE(frame().isWindowModified());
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
  EXPECT_EQ(frame().windowTitle(), "a.fat[*] - zolt");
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
  EXPECT_EQ(frame().windowTitle(), "b.fat[*] - zolt");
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
