// Recovery copies: written while there are unsaved changes, at most once a
// minute, removed when the changes are saved or thrown away, and offered at
// the next start when the editor did not close.
#include <QDir>
#include <QFile>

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
  int CopiedRate() {
    auto copy = LoadFatFile(frame().Recovery().CopyPath().toStdString());
    EXPECT_TRUE(copy.ok()) << copy.error();
    return copy.ok() ? copy->drawing.settings->rate : -1;
  }

  std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
};

TEST_F(Recovery, the_first_change_is_copied_at_once_and_later_ones_at_most_once_a_minute) {
  EXPECT_TRUE(Copies().isEmpty());
  Change();
  ASSERT_EQ(Copies().size(), 1);
  EXPECT_EQ(CopiedRate(), 13);
  now += std::chrono::seconds(10);
  Change();
  EXPECT_EQ(CopiedRate(), 13);
  EXPECT_TRUE(frame().Recovery().IsPending());
  now += std::chrono::seconds(49);
  frame().Recovery().Poll();
  EXPECT_EQ(CopiedRate(), 13);
  now += std::chrono::seconds(1);
  frame().Recovery().Poll();  // what the timer does once the minute is up
  EXPECT_EQ(CopiedRate(), 14);
  EXPECT_FALSE(frame().Recovery().IsPending());
  now += std::chrono::minutes(5);
  frame().Recovery().Poll();  // nothing new: nothing written
  Run(ID_FRAME_COPY);
  EXPECT_FALSE(frame().Recovery().IsPending());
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
  const DocumentSnapshot unsaved = TakeSnapshot(view());
  f.reset();  // gone without closing: the copy stays, its lock is free
  ASSERT_EQ(Copies().size(), 1);

  f = MakeFrame();
  dialogs().yesNo.push_back(IDYES);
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

TEST_F(Recovery, a_copy_declined_is_deleted_and_one_of_a_running_editor_is_not_offered) {
  Change();
  auto running = MakeFrame();  // this frame's copy is held by the first one
  EXPECT_FALSE(running->frame.OfferRecovery());
  EXPECT_TRUE(running->dialogs.questions.empty());
  running.reset();
  f.reset();
  f = MakeFrame();
  EXPECT_FALSE(frame().OfferRecovery());  // answered No
  EXPECT_EQ(dialogs().questions.size(), 1u);
  EXPECT_TRUE(Copies().isEmpty());
  EXPECT_FALSE(frame().isWindowModified());
  EXPECT_TRUE(view().m_frameLists[1].empty());
}

}  // namespace
