// Playback and the onion skin in the main frame: the drawing, the unsaved
// changes mark and the selection are as they were after playing; the onion
// skin reaches neither the exports nor printing; and in the real window the
// keys start and stop playback.
#include <QKeyEvent>
#include <QMenuBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>

#include "app/printing.h"
#include "app/zoltapp.h"
#include "document/snapshot.h"
#include "tests/app/frame_fixture.h"
#include "tests/support/fake_timer.h"
#include "tests/support/random_edits.h"
#include "tests/support/view_fixture.h"
#include "view/playback.h"

namespace {

class Playback : public FrameTest {
 protected:
  // The main frame with a view that plays on a clock the test moves.
  struct Player {
    explicit Player(const QString& recoveryFolder) : frame(dialogs, nullptr, recoveryFolder) {
      frame.AttachView(&view);
    }
    ~Player() { frame.AttachView(nullptr); }
    ScriptedDialogs dialogs;
    ScriptedShell shell;
    FakeTimer timer;
    CMainFrame frame;
    CZoltView view{ViewServices{frame.ViewWindow(), dialogs, shell, &frame, &timer}};
  };
  Player p{recovery.path()};

  // Plays the whole movie twice over, then stops with Escape's command.
  void PlayThrough() {
    p.frame.OnCommand(ID_VIEW_PLAY);
    ASSERT_TRUE(p.view.IsPlaying());
    p.timer.Advance(CPlayback::StepStart(2 * p.view.LastUsedFrame() + 1, 12));
    p.frame.OnCommand(ID_VIEW_STOP);
    ASSERT_FALSE(p.view.IsPlaying());
  }
  // Three frames of a square on layer 0 tweened from x 250 to x 450, frame 2
  // current.
  void Tween() {
    SetSpan(p.view, 0, 3, {1, 3});
    for (auto [frame, x] : {std::pair{1, 250.0f}, {3, 450.0f}}) {
      CObjectList& list = p.view.m_frameLists[std::size_t(frame)];
      auto path = std::make_unique<CPathObject>();
      path->m_nDepth = NextDepth(list, 0), path->m_x = x, path->m_y = 300;
      path->m_crLine = RGB(0, 0, 255), path->m_crFill = RGB(0, 0, 255);
      path->SetControlPoints(ToolOutline(TOOL_RECT, 30, 30));
      InsertByDepth(list, std::move(path));
      p.view.UpdateEmptyFlag(0, frame);
    }
    p.view.GetCell(0, 1).m_bTween = p.view.GetCell(0, 2).m_bTween = 1;
    p.view.UpdateFrames(0, 1);
    p.view.SelectCell(0, 2);
  }
  QByteArray Exported(int command, const QString& name) {
    p.dialogs.files.push_back(InDir(name).toStdString());
    p.frame.OnCommand(command);
    QFile file(InDir(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
  }
};

TEST_F(Playback, playing_random_drawings_leaves_drawing_selection_and_saved_state_exactly_as_they_were) {
  for (std::uint64_t seed : {3ull, 1977ull, 65537ull}) {
    SCOPED_TRACE(seed);
    p.view.NewDrawing();
    RandomEdits edits(p.view, seed);
    for (int i = 0; i < 120; ++i) edits.Step();
    p.view.Redraw();
    p.frame.DocumentMayHaveChanged();
    const bool modified = p.frame.isWindowModified();
    const std::uint64_t changes = p.frame.Document().ChangeCount();
    const DocumentSnapshot before = TakeSnapshot(p.view);
    const int frame = p.view.m_nFrame, layer = p.view.m_nLayer, first = p.view.m_nFirstFrame;
    CSceneObject* const selected = p.view.m_pSelected;
    const CObjectRefs multi = *p.view.m_pMultiSel;
    std::vector<const CSceneObject*> shown;
    for (const auto& o : *p.view.m_pFrameList) shown.push_back(o.get());

    PlayThrough();

    EXPECT_TRUE(TakeSnapshot(p.view) == before);
    EXPECT_EQ(p.frame.isWindowModified(), modified);
    EXPECT_EQ(p.frame.Document().ChangeCount(), changes);
    EXPECT_EQ(p.view.m_nFrame, frame);
    EXPECT_EQ(p.view.m_nLayer, layer);
    EXPECT_EQ(p.view.m_nFirstFrame, first);
    EXPECT_EQ(p.view.m_pFrameList, &p.view.m_frameLists[std::size_t(frame)]);
    EXPECT_EQ(p.view.m_pSelected, selected);
    EXPECT_EQ(*p.view.m_pMultiSel, multi);
    std::vector<const CSceneObject*> after;
    for (const auto& o : *p.view.m_pFrameList) after.push_back(o.get());
    EXPECT_EQ(after, shown) << "the current frame keeps its objects and handles";
  }
}

TEST_F(Playback, undo_while_playing_stops_playback_and_takes_back_the_last_step_in_the_edited_frame) {
  Tween();
  p.frame.DocumentMayHaveChanged();  // the tween is a step
  const DocumentSnapshot tweened = TakeSnapshot(p.view);
  p.view.SelectCell(0, 3);
  p.frame.OnCommand(ID_CLEAR_KEYFRAME);
  ASSERT_FALSE(TakeSnapshot(p.view) == tweened);
  p.frame.OnCommand(ID_VIEW_PLAY);
  p.timer.Advance(CPlayback::StepStart(2, 12));
  ASSERT_TRUE(p.view.IsPlaying());
  p.frame.OnCommand(ID_EDIT_UNDO);
  EXPECT_FALSE(p.view.IsPlaying());
  EXPECT_FALSE(p.frame.Action(ID_VIEW_PLAY)->isChecked());
  EXPECT_TRUE(TakeSnapshot(p.view) == tweened);
  EXPECT_EQ(p.view.ShownFrame(), p.view.m_nFrame) << "the step's frame shows, not a played one";
}

TEST_F(Playback, playing_a_keyframe_the_editor_never_drew_changes_none_of_its_objects) {
  // A gradient whose end colours drawing would settle, in a keyframe that
  // was never shown.
  SetSpan(p.view, 0, 6, {1, 5});
  auto path = std::make_unique<CPathObject>();
  path->m_nDepth = 2, path->m_x = 300, path->m_y = 300;
  path->SetControlPoints(ToolOutline(TOOL_RECT, 30, 30));
  path->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(300, 300));
  path->m_colors[9] = 0xFF123456;
  InsertByDepth(p.view.m_frameLists[5], std::move(path));
  p.view.UpdateFrames(0, 5);
  p.view.Redraw();
  const DocumentSnapshot before = TakeSnapshot(p.view);
  p.frame.OnCommand(ID_VIEW_ONION_SKIN);
  p.view.SelectCell(0, 4);  // frame 5 is its onion skin's frame after
  PlayThrough();
  EXPECT_TRUE(TakeSnapshot(p.view) == before);
}

TEST_F(Playback, the_view_menu_marks_play_while_playing_and_the_onion_skin_while_shown) {
  QAction* play = p.frame.Action(ID_VIEW_PLAY);
  QAction* onion = p.frame.Action(ID_VIEW_ONION_SKIN);
  ASSERT_TRUE(play && onion);
  EXPECT_TRUE(play->isCheckable() && onion->isCheckable());
  EXPECT_FALSE(play->isChecked());
  EXPECT_FALSE(onion->isChecked()) << "the onion skin is off at first";
  play->trigger();
  EXPECT_TRUE(p.view.IsPlaying());
  EXPECT_TRUE(play->isChecked());
  onion->trigger();
  EXPECT_TRUE(onion->isChecked());
  EXPECT_TRUE(p.view.IsPlaying()) << "the onion skin switch does not stop playback";
  // A press in the work area stops it without a command: the mark follows
  // when the menu opens.
  p.view.OnLButtonDown(400, 300);
  p.view.OnLButtonUp(400, 300);
  QMenu* menu = nullptr;
  for (QAction* a : p.frame.menuBar()->actions())
    if (a->text() == "&View") menu = a->menu();
  ASSERT_NE(menu, nullptr);
  emit menu->aboutToShow();
  EXPECT_FALSE(play->isChecked());
  EXPECT_TRUE(onion->isChecked());
}

TEST_F(Playback, the_onion_skin_never_reaches_the_movie_the_banner_page_or_the_printed_canvas) {
  Tween();
  p.view.Redraw();
  const QImage plain = CanvasPicture(p.view, p.frame.ViewWindow());
  const QByteArray movie = Exported(ID_FILE_EXPORT, "banner.swf");
  const QByteArray page = Exported(ID_FILE_EXPORT_HTML, "banner.html");
  ASSERT_FALSE(movie.isEmpty());
  ASSERT_FALSE(page.isEmpty());

  p.frame.OnCommand(ID_VIEW_ONION_SKIN);
  ASSERT_TRUE(p.view.OnionSkin());
  const QImage& surface = p.frame.ViewWindow().Surface();
  ASSERT_NE(surface.pixel(250, 300), plain.pixel(50, 100)) << "the window shows the frame before";
  EXPECT_EQ(CanvasPicture(p.view, p.frame.ViewWindow()), plain);
  EXPECT_NE(surface.pixel(250, 300), plain.pixel(50, 100)) << "and shows it again once printed";
  EXPECT_EQ(Exported(ID_FILE_EXPORT, "banner.swf"), movie);
  EXPECT_EQ(Exported(ID_FILE_EXPORT_HTML, "banner.html"), page);
  EXPECT_TRUE(p.view.OnionSkin());
}

// --- the real window, keys and all -------------------------------------------------

using PlaybackKeys = FrameTest;

// A key pressed in the editor's window, made active first.
void Key(CMainFrame& frame, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  QTest::keyClick(&frame, key, modifiers);
}

// The frames shown while the event loop runs for ms.
std::vector<int> FramesShownFor(CZoltView& view, int ms) {
  std::vector<int> frames;
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (frames.empty() || frames.back() != view.ShownFrame()) frames.push_back(view.ShownFrame());
  }
  return frames;
}

TEST_F(PlaybackKeys, at_start_up_the_keyboard_is_on_the_canvas_where_enter_plays) {
  CZoltApp app;
  ASSERT_TRUE(app.InitInstance({"zolt"}, recovery.path()));
  CMainFrame& frame = *app.Frame();
  frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  EXPECT_EQ(QApplication::focusWidget(), &frame.ViewWindow());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(app.View()->IsPlaying());
}

TEST_F(PlaybackKeys, enter_starts_and_stops_playback_and_escape_stops_it) {
  CZoltApp app;
  ASSERT_TRUE(app.InitInstance({"zolt"}, recovery.path()));
  CMainFrame& frame = *app.Frame();
  CZoltView& view = *app.View();
  Draw(view);  // frames 1 to 3
  view.m_nRate = 24;
  view.SelectCell(0, 2);

  Key(frame, Qt::Key_Return);
  ASSERT_TRUE(view.IsPlaying());
  const std::vector<int> frames = FramesShownFor(view, 400);
  // About ten frames in 400 ms at 24 a second, in order, looping over three.
  // Playback follows the clock, so on a busy machine a late frame is skipped:
  // a step moves on by one frame, or by two past a skipped one, and mostly by one.
  EXPECT_GE(frames.size(), 6u);
  std::size_t byOne = 0;
  for (std::size_t i = 1; i < frames.size(); ++i) {
    const int forward = (frames[i] - frames[i - 1] + 3) % 3;
    EXPECT_TRUE(forward == 1 || forward == 2) << i;
    byOne += forward == 1;
  }
  EXPECT_GE(2 * byOne, frames.size() - 1);
  EXPECT_TRUE(frame.statusBar()->currentMessage().startsWith("Playing frame ")) << frame.statusBar()->currentMessage().toStdString();
  Key(frame, Qt::Key_Return);
  EXPECT_FALSE(view.IsPlaying());
  EXPECT_EQ(view.m_nFrame, 2);
  EXPECT_EQ(frame.statusBar()->currentMessage().left(21), "Playback stopped at f");

  Key(frame, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_TRUE(view.IsPlaying()) << "the keypad's Enter plays too";
  FramesShownFor(view, 100);
  Key(frame, Qt::Key_Escape);
  EXPECT_FALSE(view.IsPlaying());
  EXPECT_EQ(view.m_nFrame, 2);
  EXPECT_EQ(FramesShownFor(view, 150), std::vector<int>{2}) << "nothing plays on";

  // Enter in the depth box confirms the depth there; it does not play.
  auto* depth = frame.ViewWindow().findChild<QSpinBox*>();
  ASSERT_NE(depth, nullptr);
  depth->setFocus();
  QTest::keyClick(depth, Qt::Key_Return);
  EXPECT_FALSE(view.IsPlaying());
}

}  // namespace
