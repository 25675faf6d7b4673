// Playback on a clock the test moves: which frame shows when, what each
// played frame draws, and how commands and presses meet a playing movie.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/fake_timer.h"
#include "tests/support/view_fixture.h"
#include "tests/view/drawing_fixture.h"
#include "view/playback.h"

namespace {

// --- the timing core ----------------------------------------------------------

struct Shown {
  std::int64_t at;
  int frame;
  friend bool operator==(const Shown&, const Shown&) = default;
};

class PlaybackClock : public ::testing::Test {
 protected:
  FakeTimer timer;
  std::vector<Shown> shown;
  std::int64_t showCostMs = 0;  // how long showing a frame takes
  CPlayback playback{&timer, [this](int frame) {
                       shown.push_back({timer.now - start, frame});
                       timer.now += showCostMs;
                     }};
  std::int64_t start = timer.now;
};

TEST_F(PlaybackClock, shows_the_frames_in_order_at_the_rate_and_loops) {
  ASSERT_TRUE(playback.Start(4, 10));
  timer.Advance(650);
  const std::vector<Shown> want{{0, 1}, {100, 2}, {200, 3}, {300, 4}, {400, 1}, {500, 2}, {600, 3}};
  EXPECT_EQ(shown, want);
  EXPECT_EQ(playback.Frame(), 3);
  EXPECT_EQ(playback.Skipped(), 0);
}

TEST_F(PlaybackClock, a_frame_that_takes_too_long_skips_the_frames_whose_time_passed) {
  ASSERT_TRUE(playback.Start(20, 10));
  timer.Advance(150);  // frames 1 and 2 shown in time
  showCostMs = 330;    // frame 3 takes past the times of 4, 5 and 6
  timer.Advance(60);
  showCostMs = 0;
  timer.Advance(420);
  const std::vector<Shown> want{{0, 1}, {100, 2}, {200, 3}, {530, 6}, {600, 7}, {700, 8}, {800, 9}, {900, 10}};
  EXPECT_EQ(shown, want) << "the movie keeps its rate: frame 10 is still shown at 900 ms";
  EXPECT_EQ(playback.Skipped(), 2);
}

TEST_F(PlaybackClock, every_step_falls_due_on_the_first_millisecond_of_its_time) {
  for (int rate : {1, 7, 12, 24, 25, 30, 60, 200, 999, 1000}) {
    SCOPED_TRACE(rate);
    for (std::int64_t n = 1; n < 400; ++n) {
      const std::int64_t t = CPlayback::StepStart(n, rate);
      ASSERT_EQ(CPlayback::StepAt(t, rate), n);
      ASSERT_LT(CPlayback::StepAt(t - 1, rate), n);
    }
  }
}

TEST_F(PlaybackClock, a_rate_or_length_of_zero_plays_one_frame_a_second_of_one_frame) {
  ASSERT_TRUE(playback.Start(0, 0));
  timer.Advance(2500);
  EXPECT_EQ(shown, (std::vector<Shown>{{0, 1}})) << "the only frame stays";
  EXPECT_EQ(playback.Rate(), 1);
  EXPECT_EQ(playback.LastFrame(), 1);
  EXPECT_TRUE(timer.Pending()) << "still playing, waiting a second at a time";
  EXPECT_EQ(timer.DueAt() - timer.now, 500);
}

TEST_F(PlaybackClock, stopping_forgets_the_pending_frame_and_a_new_start_begins_at_frame_one) {
  ASSERT_TRUE(playback.Start(5, 10));
  timer.Advance(250);
  playback.Stop();
  EXPECT_FALSE(playback.Playing());
  EXPECT_FALSE(timer.Pending());
  EXPECT_EQ(playback.Frame(), 0);
  EXPECT_EQ(playback.LastShown(), 3);
  timer.Advance(1000);
  EXPECT_EQ(shown.size(), 3u);
  start = timer.now;
  shown.clear();
  ASSERT_TRUE(playback.Start(5, 10));
  timer.Advance(100);
  EXPECT_EQ(shown, (std::vector<Shown>{{0, 1}, {100, 2}}));
}

TEST_F(PlaybackClock, a_counted_playback_ends_on_its_end_frame_and_asks_the_timer_for_nothing_more) {
  // Three plays of 4 frames at 10 a second, the last one up to frame 2.
  ASSERT_TRUE(playback.Start(4, 10, 3, 2));
  timer.Advance(5000);
  const std::vector<Shown> want{{0, 1},   {100, 2}, {200, 3}, {300, 4}, {400, 1},
                                {500, 2}, {600, 3}, {700, 4}, {800, 1}, {900, 2}};
  EXPECT_EQ(shown, want);
  EXPECT_TRUE(playback.Playing()) << "until stopped, the end frame stays";
  EXPECT_TRUE(playback.Ended());
  EXPECT_EQ(playback.Frame(), 2);
  EXPECT_EQ(playback.Pass(), 3);
  EXPECT_FALSE(timer.Pending());
}

TEST_F(PlaybackClock, a_late_step_past_the_end_lands_on_the_end_frame_and_no_further) {
  // Two plays of 4 frames at 10 a second; the frame shown at lateAt takes
  // cost ms, past the end frame's time.
  for (auto [end, lateAt, cost] : {std::tuple{4, 400, 1650}, {3, 500, 500}, {1, 300, 1700}}) {
    SCOPED_TRACE(end);
    shown.clear();
    start = timer.now;
    ASSERT_TRUE(playback.Start(4, 10, 2, end));
    timer.Advance(lateAt - 50);
    showCostMs = cost;
    timer.Advance(50);
    showCostMs = 0;
    timer.Advance(3000);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2].at, lateAt);
    EXPECT_EQ(shown.back(), (Shown{lateAt + cost, end})) << "the next frame is the end, at once";
    EXPECT_TRUE(playback.Ended());
    EXPECT_FALSE(timer.Pending());
  }
}

TEST_F(PlaybackClock, the_final_step_counts_whole_passes_then_the_last_one_up_to_the_end_frame) {
  EXPECT_EQ(CPlayback::FinalStep(40, 0, 40), -1) << "for ever";
  EXPECT_EQ(CPlayback::FinalStep(40, 1, 40), 39);
  EXPECT_EQ(CPlayback::FinalStep(40, 3, 20), 99);
  EXPECT_EQ(CPlayback::FinalStep(40, 3, 0), 119) << "0 is the last frame";
  EXPECT_EQ(CPlayback::FinalStep(40, 2, 60), 79) << "one past the last counts as the last";
  // One frame played once ends at once.
  ASSERT_TRUE(playback.Start(1, 12, 1, 1));
  EXPECT_TRUE(playback.Ended());
  EXPECT_FALSE(timer.Pending());
  EXPECT_EQ(shown, (std::vector<Shown>{{0, 1}}));
}

TEST(PlaybackWithoutTimer, does_not_start) {
  int shows = 0;
  CPlayback playback(nullptr, [&](int) { ++shows; });
  EXPECT_FALSE(playback.Start(10, 12));
  EXPECT_FALSE(playback.Playing());
  EXPECT_EQ(shows, 0);
}

// --- playing in the editor ------------------------------------------------------

std::size_t Only(const CObjectList& list, int type) {
  return std::size_t(std::count_if(list.begin(), list.end(), [&](const auto& o) { return o->m_type == type; }));
}

constexpr COLORREF kA = RGB(1, 0, 0), kB = RGB(2, 0, 0), kC = RGB(3, 0, 0);

class Playing : public ::testing::Test {
 protected:
  RecordingWindow window;
  ScriptedDialogs dialogs;
  ScriptedShell shell;
  FakeTimer timer;
  CZoltView view{ViewServices{window, dialogs, shell, nullptr, &timer}};

  // Layer 0: A in frames 1 to 3. Layer 1: B in frames 1 to 3, C from the
  // keyframe at 4 to the end of the movie at 6.
  void SetUp() override {
    SetSpan(view, 0, 3, {1});
    SetSpan(view, 1, 6, {1, 4});
    Add(1, 0, kA, 250);
    Add(1, 1, kB, 300);
    Add(4, 1, kC, 350);
    view.UpdateFrames(0, 1);
    view.UpdateFrames(1, 1);
    view.UpdateFrames(1, 4);
    view.Redraw();
  }
  CPathObject* Add(int frame, int layer, COLORREF fill, float x) {
    CObjectList& list = view.m_frameLists[std::size_t(frame)];
    auto p = std::make_unique<CPathObject>();
    p->m_nDepth = NextDepth(list, layer);
    p->m_x = x, p->m_y = 300, p->m_crFill = fill;
    p->SetControlPoints(ToolOutline(TOOL_RECT, 10, 10));
    return InsertByDepth(list, std::move(p));
  }
  // The fill colours of the shapes the last picture drew, bottom first.
  std::vector<COLORREF> Fills() {
    std::vector<COLORREF> out;
    for (const DrawCall& c : Only(window.LastReleased(1200, 700), "Polygon")) out.push_back(c.brush.color);
    return out;
  }
  // The current-frame marker's left edge on the last timeline drawn.
  int MarkerX() {
    for (const DrawCall& c : Only(window.LastReleased(1201, 120), "Rectangle"))
      if (c.args[1] == 0 && c.args[3] == 20 && c.brush.color == 0x009999FF && c.args[2] - c.args[0] == 8)
        return c.args[0];
    return -1;
  }
  void Press(int x, int y) {
    view.OnLButtonDown(x, y);
    view.OnLButtonUp(x, y);
  }
};

TEST_F(Playing, each_frame_shows_what_the_movie_plays_there_and_the_loop_starts_again) {
  view.SelectCell(1, 4);
  EXPECT_EQ(Fills(), (std::vector<COLORREF>{kC})) << "the editor shows nothing of layer 0 after its span";
  view.OnCommand(ID_VIEW_PLAY);
  ASSERT_TRUE(view.IsPlaying());
  // 12 frames a second: frame n is due at ceil((n - 1) * 1000 / 12) ms.
  const std::vector<std::vector<COLORREF>> want{{kA, kB}, {kA, kB}, {kA, kB}, {kA, kC}, {kA, kC}, {kA, kC}, {kA, kB}};
  const std::int64_t start = timer.now;
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i + 1);
    timer.Advance(CPlayback::StepStart(std::int64_t(i), 12) - (timer.now - start));
    EXPECT_EQ(view.ShownFrame(), int(i % 6) + 1);
    EXPECT_EQ(Fills(), want[i]) << "layer 0 keeps its last frame on stage, as in the movie";
    EXPECT_EQ(MarkerX(), 100 + 8 * int(i % 6)) << "the timeline's marker follows";
  }
  EXPECT_EQ(dialogs.statuses.back(), "Playing frame 1 of 6 at 12 frames a second. Enter or Escape stops.");
}

TEST_F(Playing, stopping_leaves_the_frame_selection_and_handles_as_they_were) {
  view.SelectCell(1, 4);
  CSceneObject* c = view.m_frameLists[4].front().get();
  view.m_pSelected = c;
  view.RebuildHandles();
  const std::size_t withHandles = view.m_frameLists[4].size();
  view.m_nFirstFrame = 2;
  for (int stop : {ID_VIEW_PLAY, ID_VIEW_STOP}) {
    SCOPED_TRACE(stop);
    view.OnCommand(ID_VIEW_PLAY);
    timer.Advance(260);
    EXPECT_EQ(view.ShownFrame(), 4);
    EXPECT_EQ(Fills(), (std::vector<COLORREF>{kA, kC}));
    EXPECT_TRUE(Only(window.LastReleased(1200, 700), "Ellipse").empty()) << "no handle is played";
    view.OnCommand(stop);
    EXPECT_FALSE(view.IsPlaying());
    EXPECT_FALSE(timer.Pending());
    EXPECT_EQ(view.m_nFrame, 4);
    EXPECT_EQ(view.m_nLayer, 1);
    EXPECT_EQ(view.m_pFrameList, &view.m_frameLists[4]);
    EXPECT_EQ(view.m_pSelected, c);
    EXPECT_EQ(view.m_frameLists[4].size(), withHandles);
    EXPECT_EQ(view.m_nFirstFrame, 2);
    EXPECT_EQ(Fills(), (std::vector<COLORREF>{kC})) << "the current frame shows again";
    EXPECT_FALSE(Only(window.LastReleased(1200, 700), "Ellipse").empty()) << "with its handles";
    EXPECT_EQ(dialogs.statuses.back(), "Playback stopped at frame 4.");
  }
}

TEST_F(Playing, a_rate_of_zero_plays_twelve_frames_a_second_as_the_html5_page_does) {
  view.m_nRate = 0;
  view.OnCommand(ID_VIEW_PLAY);
  timer.Advance(83);
  EXPECT_EQ(view.ShownFrame(), 1);
  timer.Advance(1);
  EXPECT_EQ(view.ShownFrame(), 2);
  EXPECT_EQ(dialogs.statuses.back(),
            "Playing frame 2 of 6 at 12 frames a second (the movie's rate is 0). Enter or Escape stops.");
}

TEST_F(Playing, plays_as_often_as_the_movie_says_then_stays_on_its_end_frame_and_says_so) {
  view.SelectCell(0, 2);
  view.m_nPlays = 2;
  view.m_nEndFrame = 4;
  view.OnCommand(ID_VIEW_PLAY);
  timer.Advance(CPlayback::StepStart(2, 12));
  EXPECT_EQ(dialogs.statuses.back(), "Playing frame 3 of 6, play 1 of 2, at 12 frames a second. Enter or Escape stops.");
  timer.Advance(CPlayback::StepStart(6, 12) - CPlayback::StepStart(2, 12));
  EXPECT_EQ(dialogs.statuses.back(), "Playing frame 1 of 6, play 2 of 2, at 12 frames a second. Enter or Escape stops.");
  timer.Advance(60000);
  EXPECT_TRUE(view.IsPlaying()) << "the end frame shows until the user goes back";
  EXPECT_EQ(view.ShownFrame(), 4);
  EXPECT_EQ(Fills(), (std::vector<COLORREF>{kA, kC}));
  EXPECT_FALSE(timer.Pending()) << "nothing more is drawn while it rests";
  EXPECT_EQ(dialogs.statuses.back(),
            "Played 2 times in 0.9 s: the movie stays on its end frame, 4. Enter or Escape goes back to frame 2.");
  view.OnCommand(ID_VIEW_STOP);
  EXPECT_FALSE(view.IsPlaying());
  EXPECT_EQ(view.m_nFrame, 2);
  // An end frame past the last frame in use is the last; once plays once.
  view.m_nPlays = 1;
  view.m_nEndFrame = 90;
  EXPECT_EQ(view.EndFrame(), 6);
  view.OnCommand(ID_VIEW_PLAY);
  timer.Advance(1000);
  EXPECT_EQ(view.ShownFrame(), 6);
  EXPECT_EQ(dialogs.statuses.back(),
            "Played once in 0.5 s: the movie stays on its end frame, 6. Enter or Escape goes back to frame 2.");
}

TEST_F(Playing, a_press_in_the_work_area_only_stops_and_a_press_on_a_cell_makes_that_cell_current) {
  view.m_nTool = TOOL_RECT;
  auto shapes = [&] { return Only(view.m_frameLists[1], OT_PATH); };
  const std::size_t objects = shapes();
  view.OnCommand(ID_VIEW_PLAY);
  timer.Advance(100);
  Press(400, 300);
  EXPECT_FALSE(view.IsPlaying());
  EXPECT_EQ(shapes(), objects) << "no rectangle is drawn by the press that stopped playback";
  EXPECT_FALSE(window.captured);
  view.OnLButtonDblClk(400, 300);  // the second press of a double-click
  EXPECT_EQ(shapes(), objects);
  Press(400, 300);
  EXPECT_EQ(shapes(), objects + 1) << "once stopped, a press draws again";

  view.OnCommand(ID_VIEW_PLAY);
  timer.Advance(100);
  view.OnRButtonUp(400, 300);
  EXPECT_FALSE(view.IsPlaying()) << "the right button stops it too";

  view.OnCommand(ID_VIEW_PLAY);
  timer.Advance(300);
  Press(100 + 8 * 4 + 3, 45);  // layer 1, frame 5
  EXPECT_FALSE(view.IsPlaying());
  EXPECT_EQ(view.m_nFrame, 5);
  EXPECT_EQ(view.m_nLayer, 1);
}

TEST_F(Playing, a_command_that_edits_stops_playback_first_and_acts_on_the_current_frame) {
  view.SelectCell(1, 2);
  view.OnCommand(ID_VIEW_PLAY);
  timer.Advance(400);
  ASSERT_EQ(view.ShownFrame(), 5);
  view.OnCommand(ID_INSERT_KEYFRAME);
  EXPECT_FALSE(view.IsPlaying());
  EXPECT_TRUE(view.GetCell(1, 2).m_bKeyframe) << "at the frame current before playback";
  EXPECT_FALSE(view.GetCell(1, 5).m_bKeyframe);
}

TEST_F(Playing, changing_the_depth_box_stops_playback_before_the_depth_changes) {
  CSceneObject* a = view.m_frameLists[1].front().get();
  view.m_pSelected = a;
  view.OnCommand(ID_VIEW_PLAY);
  timer.Advance(100);
  window.depthBox->SetPos(5);
  EXPECT_FALSE(view.IsPlaying());
  EXPECT_EQ(a->m_nDepth, 5);
}

TEST_F(Playing, the_onion_skin_switch_and_the_window_redrawing_keep_it_playing) {
  view.OnCommand(ID_VIEW_PLAY);
  timer.Advance(100);
  view.OnCommand(ID_VIEW_ONION_SKIN);
  view.Redraw();
  EXPECT_TRUE(view.IsPlaying());
  EXPECT_EQ(window.layerDCs, 0) << "a played frame shows no onion skin";
  EXPECT_EQ(Fills(), (std::vector<COLORREF>{kA, kB}));
}

TEST_F(Playing, does_not_start_while_a_gesture_is_under_way) {
  view.OnLButtonDown(400, 300);
  ASSERT_TRUE(window.captured);
  view.OnCommand(ID_VIEW_PLAY);
  EXPECT_FALSE(view.IsPlaying());
  EXPECT_EQ(dialogs.statuses.back(),
            "Release the mouse button first: playback starts when no drawing is under way.");
}

TEST_F(Playing, a_new_drawing_ends_playback) {
  view.OnCommand(ID_VIEW_PLAY);
  view.NewDrawing();
  EXPECT_FALSE(view.IsPlaying());
  EXPECT_FALSE(timer.Pending());
}

TEST_F(Playing, the_timeline_scrolls_by_a_strip_to_keep_a_far_frame_in_sight_and_back_on_stop) {
  SetSpan(view, 2, 300, {1});
  window.clientWidth = 900;  // 100 frames in sight
  view.OnCommand(ID_VIEW_PLAY);
  timer.Advance(CPlayback::StepStart(149, 12));  // frame 150
  ASSERT_EQ(view.ShownFrame(), 150);
  EXPECT_EQ(MarkerX(), 100 + 8 * 49);
  view.OnCommand(ID_VIEW_STOP);
  EXPECT_EQ(MarkerX(), 100) << "frame 1, with the user's own scroll";
}

}  // namespace
