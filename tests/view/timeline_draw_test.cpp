// The timeline strip, call by call: header ticks and numbers, the
// current-frame marker, span bars, tweened and current cells, keyframe dots.
#include <gtest/gtest.h>

#include "tests/view/drawing_fixture.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kPink = 0x009999FF;
constexpr COLORREF kLilac = 0x00FFC8FF;
const CPen kRedPen = CPen::Solid(1, kRed);
const CPen kGreenPen = CPen::Solid(2, RGB(0, 255, 0));

using TimelineDrawing = DrawingView;

// Calls that draw into the rows of layer L (y 21 + 20L to 39 + 20L).
std::vector<DrawCall> InRow(const std::vector<DrawCall>& calls, int L) {
  std::vector<DrawCall> out;
  for (const auto& c : calls)
    if ((c.op == "Rectangle" || c.op == "Ellipse") && c.args[1] >= 21 + 20 * L && c.args[3] <= 40 + 20 * L)
      out.push_back(c);
  return out;
}

TEST_F(TimelineDrawing, is_composed_on_its_own_strip_and_copied_whole_at_the_origin) {
  RecordingDC target;
  view.DrawTimeline(&target);
  ASSERT_EQ(target.calls.size(), 1u);
  EXPECT_EQ(target.calls[0].op, "BitBlt");
  EXPECT_EQ(target.calls[0].args, (std::vector<int>{0, 0, 1201, 120, 0, 0}));
  auto strip = window.LastReleased(1201, 120);
  ASSERT_FALSE(strip.empty());
  EXPECT_EQ(strip[0].op, "BitBlt") << "starts from the timeline picture";
}

TEST_F(TimelineDrawing, span_bar_runs_from_the_left_edge_to_the_end_of_the_span) {
  SetSpan(1, 5, {1});
  auto bars = WithArgs(Timeline(), "Rectangle", {100, 41, 140, 59});
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].brush, CBrush::Solid(kWhite));
  EXPECT_EQ(bars[0].pen, kRedPen);
}

TEST_F(TimelineDrawing, tweened_cells_are_lilac_and_one_column_wider) {
  SetSpan(2, 6, {1, 6});
  for (int g = 1; g <= 5; ++g) view.GetCell(2, g).m_bTween = 1;
  auto calls = Timeline();
  for (int g = 1; g <= 6; ++g) {
    const int x = 100 + 8 * (g - 1);
    auto cells = WithArgs(calls, "Rectangle", {x, 61, x + 9, 79});
    if (g <= 5) {
      ASSERT_EQ(cells.size(), 1u) << g;
      EXPECT_EQ(cells[0].brush, CBrush::Solid(kLilac));
      EXPECT_EQ(cells[0].pen, kRedPen);
    } else {
      EXPECT_TRUE(cells.empty()) << "frame 6 is not tweened";
    }
  }
}

TEST_F(TimelineDrawing, current_cell_is_framed_in_green_only_inside_its_span) {
  SetSpan(1, 5, {1});
  view.m_nLayer = 1;
  view.m_nFrame = 3;
  auto green = WithArgs(Timeline(), "Rectangle", {116, 41, 124, 59});
  ASSERT_EQ(green.size(), 1u);
  EXPECT_EQ(green[0].pen, kGreenPen);
  EXPECT_EQ(green[0].brush, CBrush::Solid(kWhite));

  view.m_nFrame = 8;  // beyond the span: only the marker and the line
  auto calls = Timeline();
  for (const auto& c : calls) EXPECT_FALSE(c.pen == kGreenPen && c.op == "Rectangle");
  auto marker = WithArgs(calls, "Rectangle", {156, 0, 164, 20});
  ASSERT_EQ(marker.size(), 1u);
  EXPECT_EQ(marker[0].brush, CBrush::Solid(kPink));
  EXPECT_EQ(marker[0].pen, kRedPen);
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2].op, "MoveTo");
  EXPECT_EQ(calls[calls.size() - 2].args, (std::vector<int>{159, 20}));
  EXPECT_EQ(calls.back().op, "LineTo");
  EXPECT_EQ(calls.back().args, (std::vector<int>{159, 100}));
  EXPECT_EQ(calls.back().pen, kRedPen);
}

TEST_F(TimelineDrawing, a_span_scrolled_off_the_left_edge_shows_no_bar_and_no_cells) {
  SetSpan(0, 3, {1});
  view.m_nFirstFrame = 10;
  auto calls = Timeline();
  EXPECT_TRUE(InRow(calls, 0).empty());
  // The header starts at frame 11: frame 15 is the first numbered column.
  auto numbers = Only(calls, "TextOut");
  ASSERT_FALSE(numbers.empty());
  EXPECT_EQ(numbers[0].text, "15");
  EXPECT_EQ(numbers[0].args, (std::vector<int>{132, 2}));
}

TEST_F(TimelineDrawing, a_scrolled_span_that_reaches_into_view_is_cut_at_the_left_edge) {
  SetSpan(0, 14, {1, 12});
  view.m_nFirstFrame = 10;
  auto calls = Timeline();
  EXPECT_EQ(WithArgs(calls, "Rectangle", {100, 21, 132, 39}).size(), 1u);
  EXPECT_EQ(WithArgs(calls, "Ellipse", {109, 27, 115, 33}).size(), 1u) << "keyframe 12 in the second column";
}

struct HeaderCase {
  int width, ticks, lastX;
};

TEST_F(TimelineDrawing, header_ticks_stop_twenty_pixels_short_of_the_window_edge) {
  for (HeaderCase c : {HeaderCase{300, 23, 276}, {1200, 135, 1172}, {121, 1, 100}, {120, 0, 0}, {2000, 235, 1972}}) {
    window.clientWidth = c.width;
    auto calls = Timeline();
    std::vector<int> tops;
    for (size_t i = 0; i + 1 < calls.size(); ++i)
      if (calls[i].op == "MoveTo" && calls[i].args[1] == 0 && calls[i + 1].op == "LineTo" &&
          calls[i + 1].args == std::vector<int>{calls[i].args[0], 2})
        tops.push_back(calls[i].args[0]);
    ASSERT_EQ(int(tops.size()), c.ticks) << "width " << c.width;
    if (c.ticks) {
      EXPECT_EQ(tops.back(), c.lastX) << "width " << c.width;
      EXPECT_LT(tops.back(), c.width - 20);
    }
  }
}

TEST_F(TimelineDrawing, every_fifth_frame_gets_a_pink_block_and_its_number_in_red) {
  auto calls = Timeline();
  auto numbers = Only(calls, "TextOut");
  ASSERT_GE(numbers.size(), 2u);
  EXPECT_EQ(numbers[0].text, "5");
  EXPECT_EQ(numbers[0].args, (std::vector<int>{132, 2}));
  EXPECT_EQ(numbers[1].text, "10");
  EXPECT_EQ(numbers[1].args, (std::vector<int>{172, 2}));
  EXPECT_EQ(numbers[0].textColor, kRed);
  EXPECT_EQ(numbers[0].bkMode, TRANSPARENT);
  EXPECT_EQ(numbers[0].font, (CFont{-12, 400, false, "Arial"}));
  auto block = WithArgs(calls, "Rectangle", {132, 18, 140, 20});
  ASSERT_EQ(block.size(), 1u);
  EXPECT_EQ(block[0].brush, CBrush::Solid(kPink));
  EXPECT_TRUE(WithArgs(calls, "Rectangle", {124, 18, 132, 20}).empty());
}

TEST_F(TimelineDrawing, the_header_scrolled_to_its_end_numbers_no_frame_beyond_499) {
  window.clientWidth = 1200;
  view.m_nFirstFrame = 380;
  auto numbers = Only(Timeline(), "TextOut");
  ASSERT_FALSE(numbers.empty());
  EXPECT_EQ(numbers.back().text, "495");
  int ticks = 0;
  for (const auto& c : Timeline())
    if (c.op == "LineTo" && c.args.at(1) == 2) ++ticks;
  EXPECT_EQ(ticks, 119) << "frames 381 to 499";
}

TEST_F(TimelineDrawing, keyframe_dot_is_blue_when_its_layer_has_objects_and_white_when_empty) {
  view.GetCell(3, 1).m_bEmpty = 0;
  auto calls = Timeline();
  auto full = WithArgs(calls, "Ellipse", {101, 87, 107, 93});
  auto empty = WithArgs(calls, "Ellipse", {101, 67, 107, 73});
  ASSERT_EQ(full.size(), 1u);
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(full[0].brush, CBrush::Solid(kBlue));
  EXPECT_EQ(empty[0].brush, CBrush::Solid(kWhite));
  EXPECT_EQ(full[0].pen, kRedPen);
  EXPECT_EQ(empty[0].pen, kRedPen);
}

TEST_F(TimelineDrawing, fresh_editor_shows_a_one_frame_bar_and_a_hollow_dot_in_every_row) {
  auto calls = Timeline();
  for (int L = 0; L < 4; ++L) {
    const int y0 = 21 + 20 * L, y1 = 39 + 20 * L;
    EXPECT_EQ(WithArgs(calls, "Rectangle", {100, y0, 108, y1}).size(), L == 0 ? 2u : 1u) << L;
    auto dot = WithArgs(calls, "Ellipse", {101, 27 + 20 * L, 107, 33 + 20 * L});
    ASSERT_EQ(dot.size(), 1u) << L;
    EXPECT_EQ(dot[0].brush, CBrush::Solid(kWhite));
  }
}

}  // namespace
