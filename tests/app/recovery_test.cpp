// Recovery copies: written while there are unsaved changes, a moment after
// they pause and every few seconds while they go on, on a thread of their
// own; removed when the changes are saved or thrown away, and offered at the
// next start when the editor did not close.
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <thread>

#include "app/zoltapp.h"
#include "tests/app/real_dialogs.h"

#include "document/fatfile.h"
#include "document/snapshot.h"
#include "tests/app/frame_fixture.h"

namespace {

class Recovery : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    frame().Recovery().SetClock([this] { return now; });
  }
  void Change() {
    view().m_nRate += 1;
    frame().ViewWindow().onInputHandled();
  }
  QStringList Copies() const { return QDir(recovery.path()).entryList({"*.fat"}, QDir::Files); }
  // Time passes until the copy is due, and it is written.
  void Copied() {
    now += CRecovery::kMaxDelay;
    frame().Recovery().Poll();
    frame().Recovery().Finish();
  }
  int CopiedRate() {
    auto copy = LoadFatFile(frame().Recovery().CopyPath().toStdString());
    EXPECT_TRUE(copy.ok()) << copy.error();
    return copy.ok() ? copy->drawing.settings->rate : -1;
  }

  std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
};

TEST_F(Recovery, a_change_is_copied_once_changes_pause_and_every_few_seconds_while_they_go_on) {
  using std::chrono::milliseconds;
  CRecovery& r = frame().Recovery();
  Change();
  EXPECT_TRUE(r.IsPending());
  now += CRecovery::kQuiet - milliseconds(100);
  r.Poll();
  r.Finish();
  EXPECT_TRUE(Copies().isEmpty()) << "not while changes may follow";
  now += milliseconds(100);
  r.Poll();  // what the timer does once the changes paused
  r.Finish();
  ASSERT_EQ(Copies().size(), 1);
  EXPECT_EQ(CopiedRate(), 13);
  EXPECT_FALSE(r.IsPending());
  // Changes that never pause long are copied within kMaxDelay of the first.
  const auto first = now;
  while (CopiedRate() == 13 && now - first < CRecovery::kMaxDelay * 2) {
    Change();
    now += CRecovery::kQuiet / 2;
    r.Poll();
    r.Finish();
  }
  EXPECT_GT(CopiedRate(), 13);
  EXPECT_LE(now - first, CRecovery::kMaxDelay + CRecovery::kQuiet / 2);
  now += std::chrono::minutes(5);
  Copied();
  Run(ID_FRAME_COPY);  // nothing new: nothing to write
  EXPECT_FALSE(r.IsPending());
}

TEST_F(Recovery, the_copy_is_written_on_its_own_thread_from_a_snapshot_while_the_window_goes_on) {
  CRecovery& r = frame().Recovery();
  auto take = r.takeCopy;
  std::promise<void> go;
  std::shared_future<void> released = go.get_future().share();
  std::thread::id writer;
  r.takeCopy = [&]() -> CRecovery::Writer {
    CRecovery::Writer write = take();
    return [&, write, released](const QString& path) {
      writer = std::this_thread::get_id();
      released.wait();
      return write(path);
    };
  };
  Change();  // rate 13
  now += CRecovery::kMaxDelay;
  r.Poll();  // the copy starts, and waits
  Change();  // rate 14, made while it is written
  EXPECT_EQ(view().m_nRate, 14);
  go.set_value();
  r.Finish();
  EXPECT_NE(writer, std::this_thread::get_id());
  EXPECT_EQ(CopiedRate(), 13) << "the snapshot of when the copy started";
  EXPECT_TRUE(r.IsPending());
  Copied();
  EXPECT_EQ(CopiedRate(), 14);
}

TEST_F(Recovery, saving_discarding_or_undoing_the_changes_removes_the_copy) {
  struct Case {
    const char* name;
    std::function<void()> act;
  } cases[] = {
      {"saved", [&] { dialogs().files.push_back(InDir("a.fat").toStdString()); Run(57604); }},
      {"discarded", [&] { dialogs().saveChanges.push_back(IDNO); Run(57600); }},
      {"undone", [&] { view().m_nRate -= 1; frame().DocumentMayHaveChanged(); }},
      {"closed after discarding", [&] { dialogs().saveChanges.push_back(IDNO); frame().close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    now += std::chrono::minutes(2);
    Change();
    Copied();
    ASSERT_EQ(Copies().size(), 1);
    c.act();
    EXPECT_TRUE(Copies().isEmpty());
  }
}

TEST_F(Recovery, a_copy_left_by_a_crash_is_offered_at_the_next_start_and_restored_unsaved) {
  Draw(view());
  dialogs().files.push_back(InDir("banner.fat").toStdString());
  Run(57604);
  Change();
  Copied();
  const DocumentSnapshot unsaved = TakeSnapshot(view());
  f.reset();  // gone without closing: the copy stays, its lock is free
  ASSERT_EQ(Copies().size(), 1);

  f = MakeFrame();
  dialogs().restore.push_back(IDYES);
  EXPECT_TRUE(frame().OfferRecovery());
  ASSERT_EQ(dialogs().questions.size(), 1u);
  EXPECT_NE(dialogs().questions[0].find("A recovery copy of banner.fat"), std::string::npos);
  EXPECT_TRUE(TakeSnapshot(view()) == unsaved);
  EXPECT_EQ(frame().windowTitle(), "banner.fat[*] - zolt");
  EXPECT_TRUE(frame().isWindowModified());
  // Saving goes to the drawing's own file.
  Run(57603);
  EXPECT_TRUE(dialogs().fileRequests.empty());
  EXPECT_EQ(LoadFatFile(InDir("banner.fat").toStdString())->drawing.settings->rate, 13);
  EXPECT_TRUE(Copies().isEmpty());
}

TEST_F(Recovery, only_delete_throws_a_copy_away_and_one_of_a_running_editor_is_not_offered) {
  Change();
  Copied();
  auto running = MakeFrame();  // this frame's copy is held by the first one
  EXPECT_FALSE(running->frame.OfferRecovery());
  EXPECT_TRUE(running->dialogs.questions.empty());
  running.reset();
  f.reset();
  // Later, and the question dismissed (Escape, its window closed), keep it.
  for (int answer : {IDCANCEL, -1}) {
    f = MakeFrame();
    if (answer != -1) dialogs().restore.push_back(answer);
    EXPECT_FALSE(frame().OfferRecovery());
    EXPECT_EQ(dialogs().questions.size(), 1u);
    EXPECT_NE(dialogs().questions[0].find("Later keeps the copy"), std::string::npos);
    EXPECT_EQ(Copies().size(), 1);
    EXPECT_FALSE(frame().isWindowModified());
    f.reset();
  }
  f = MakeFrame();
  dialogs().restore.push_back(IDNO);
  EXPECT_FALSE(frame().OfferRecovery());
  EXPECT_TRUE(Copies().isEmpty());
  EXPECT_TRUE(view().m_frameLists[1].empty());
}

// The editor started as the user starts it, on the real dialogs.
class StartWithFile : public Recovery {
 protected:
  void TearDown() override {
    app.reset();
    Recovery::TearDown();
  }
  CMainFrame& Start(const QStringList& arguments) {
    app = std::make_unique<CZoltApp>();
    EXPECT_TRUE(app->InitInstance(arguments, recovery.path()));
    return *app->Frame();
  }
  std::unique_ptr<CZoltApp> app;
};

TEST_F(StartWithFile, a_drawing_that_cannot_be_opened_is_reported_and_the_editor_stays) {
  QString told;
  WhenShown<QMessageBox>([&told](QMessageBox* box) {
    told = box->text();
    box->accept();
  });
  CMainFrame& started = Start({"zolt", InDir("missing.fat")});
  EXPECT_NE(told.indexOf("missing.fat"), -1) << told.toStdString();
  EXPECT_TRUE(started.isVisible());
  EXPECT_EQ(started.windowTitle(), "Untitled[*] - zolt");
}

TEST_F(StartWithFile, restoring_a_copy_keeps_the_drawing_named_to_open_in_sight) {
  dialogs().files.push_back(InDir("first.fat").toStdString());
  Run(57604);
  Change();
  Copied();
  ASSERT_TRUE(SaveFatFile(view(), InDir("named.fat").toStdString()).ok());  // to name on the command line
  f.reset();  // the editor ended without closing
  for (const QString& button : {QStringLiteral("&Later"), QStringLiteral("&Restore")}) {
    SCOPED_TRACE(button.toStdString());
    ClearRecentFiles();
    QString asked;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
      asked = box->text();
      for (QAbstractButton* b : box->buttons())
        if (b->text() == button) b->click();
    });
    CMainFrame& started = Start({"zolt", InDir("named.fat")});
    EXPECT_NE(asked.indexOf("named.fat was named to open"), -1) << asked.toStdString();
    if (button == "&Later") {
      EXPECT_EQ(started.windowTitle(), "named.fat[*] - zolt");
      EXPECT_EQ(Copies().size(), 1) << "kept for the next start";
    } else {
      EXPECT_EQ(started.windowTitle(), "first.fat[*] - zolt");
      EXPECT_TRUE(started.isWindowModified());
      EXPECT_EQ(started.RecentFiles().Entries().value(0), InDir("named.fat"));
      EXPECT_NE(started.statusBar()->currentMessage().indexOf("named.fat was not opened"), -1);
    }
    app.reset();
  }
}

// The named drawing is read while the window is built; a question about a
// recovery copy may wait long, so the file is read again once it is answered.
TEST_F(StartWithFile, a_drawing_named_to_open_is_read_as_it_is_once_the_recovery_question_is_answered) {
  dialogs().files.push_back(InDir("first.fat").toStdString());
  Run(57604);
  Change();
  Copied();
  view().m_nRate = 7;
  ASSERT_TRUE(SaveFatFile(view(), InDir("named.fat").toStdString()).ok());
  view().m_nRate = 9;
  ASSERT_TRUE(SaveFatFile(view(), InDir("changed.fat").toStdString()).ok());
  f.reset();  // the editor ended without closing
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    // The named file changes while the question waits.
    QFile::remove(InDir("named.fat"));
    QFile::copy(InDir("changed.fat"), InDir("named.fat"));
    for (QAbstractButton* b : box->buttons())
      if (b->text() == QStringLiteral("&Later")) b->click();
  });
  Start({"zolt", InDir("named.fat")});
  EXPECT_EQ(app->View()->m_nRate, 9);
}

}  // namespace
