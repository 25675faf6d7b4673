// The movie options command: what it hands the dialog and what it takes back.
#include "tests/view/drawing_fixture.h"

namespace {

using OptionsCommand = DrawingView;

TEST_F(OptionsCommand, ok_takes_the_settings_back_and_shows_the_canvas_at_its_new_size_and_colour) {
  view.m_strURL = "https://example.com/";
  OptionsData seen;
  dialogs.options.push_back([&seen](OptionsData& d) {
    seen = d;
    d = {500, 150, 30, 3, RGB(200, 10, 20), "http://example.org/landing", 3, 20};
    return IDOK;
  });
  view.m_nPlays = 2;
  view.OnCommand(ID_SWF_OPTIONS);
  EXPECT_EQ(seen.plays, 2);
  EXPECT_EQ(seen.endFrame, 0) << "the last frame in use";
  EXPECT_EQ(seen.width, 400);
  EXPECT_EQ(seen.height, 300);
  EXPECT_EQ(seen.rate, 12);
  EXPECT_EQ(seen.compression, 9);
  EXPECT_EQ(seen.background, RGB(255, 255, 255));
  EXPECT_EQ(seen.url, "https://example.com/");
  EXPECT_EQ(view.m_nMovieWidth, 500);
  EXPECT_EQ(view.m_nMovieHeight, 150);
  EXPECT_EQ(view.m_nRate, 30);
  EXPECT_EQ(view.m_nCompression, 3);
  EXPECT_EQ(view.m_crBackground, RGB(200, 10, 20));
  EXPECT_EQ(view.m_strURL, "http://example.org/landing");
  EXPECT_EQ(view.m_nPlays, 3);
  EXPECT_EQ(view.m_nEndFrame, 20);
  auto canvas = WithArgs(window.LastReleased(1200, 700), "Rectangle", {200, 200, 700, 350});
  ASSERT_EQ(canvas.size(), 1u);
  EXPECT_EQ(canvas[0].brush, CBrush::Solid(RGB(200, 10, 20)));
}

TEST_F(OptionsCommand, no_compression_comes_back_as_minus_one_whichever_way_the_dialog_reports_it) {
  for (int reported : {-1, 65535}) {
    dialogs.options.push_back([reported](OptionsData& d) {
      d.compression = reported;
      return IDOK;
    });
    view.OnCommand(ID_SWF_OPTIONS);
    EXPECT_EQ(view.m_nCompression, -1) << reported;
  }
}

TEST_F(OptionsCommand, cancel_changes_nothing_and_draws_nothing) {
  dialogs.options.push_back([](OptionsData& d) {
    d = {1, 2, 3, 4, RGB(1, 2, 3), "http://changed.example/"};
    return IDCANCEL;
  });
  const std::size_t drawn = window.released.size();
  view.OnCommand(ID_SWF_OPTIONS);
  EXPECT_EQ(view.m_nMovieWidth, 400);
  EXPECT_EQ(view.m_nMovieHeight, 300);
  EXPECT_EQ(view.m_nRate, 12);
  EXPECT_EQ(view.m_nCompression, 9);
  EXPECT_EQ(view.m_crBackground, RGB(255, 255, 255));
  EXPECT_EQ(view.m_strURL, view.Settings().clickThroughUrl);
  EXPECT_EQ(window.released.size(), drawn);
}

}  // namespace
