// A freshly started editor, rendered off screen and checked at the pixels
// that show its layout: canvas, palette, swatches, timeline and links.
#include <gtest/gtest.h>

#include <functional>

#include "scene/pathobject.h"
#include "tests/view/render_fixture.h"

namespace {

constexpr QRgb kGrey = Rgb(125, 125, 125);
constexpr QRgb kPanel = Rgb(192, 192, 192);
constexpr QRgb kWhite = Rgb(255, 255, 255);
constexpr QRgb kBlack = Rgb(0, 0, 0);
constexpr QRgb kRed = Rgb(255, 0, 0);
constexpr QRgb kGreen = Rgb(0, 255, 0);
constexpr QRgb kBlue = Rgb(0, 0, 255);
constexpr QRgb kYellow = Rgb(255, 255, 0);
constexpr QRgb kCyan = Rgb(0, 255, 255);
constexpr QRgb kPink = Rgb(255, 153, 153);

int R(QRgb c) { return qRed(c); }
int G(QRgb c) { return qGreen(c); }
int B(QRgb c) { return qBlue(c); }
bool Reddish(QRgb c) { return R(c) > 180 && G(c) < 110 && B(c) < 110; }
bool Bluish(QRgb c) { return B(c) > 180 && R(c) < 90 && G(c) < 90; }

class FreshEditor : public RenderedView {
 protected:
  void SetUp() override { view.Redraw(); }
};

TEST_F(FreshEditor, shows_a_white_framed_canvas_on_grey) {
  for (auto [x, y] : {std::pair{150, 150}, {1100, 650}, {700, 400}, {199, 350}, {600, 350}, {400, 199}, {400, 500}})
    EXPECT_EQ(At(x, y), kGrey) << x << "," << y;
  for (auto [x, y] : {std::pair{200, 200}, {599, 200}, {200, 499}, {599, 499}, {400, 200}, {400, 499}, {200, 350}})
    EXPECT_EQ(At(x, y), kBlack) << x << "," << y;
  for (auto [x, y] : {std::pair{201, 201}, {400, 350}, {598, 498}}) EXPECT_EQ(At(x, y), kWhite) << x << "," << y;
}

TEST_F(FreshEditor, palette_shows_its_background_red_edge_and_depth_box_picture) {
  EXPECT_EQ(At(10, 690), kPanel);
  EXPECT_EQ(At(47, 400), kPanel);
  EXPECT_EQ(At(22, 223), kPanel);  // between the swatches
  EXPECT_EQ(At(46, 120), kRed);
  EXPECT_EQ(At(46, 699), kRed);
  EXPECT_EQ(At(10, 290), kWhite);  // the edit box drawing
}

TEST_F(FreshEditor, marks_the_select_tool_in_red_and_no_other) {
  for (auto [x, y] : {std::pair{1, 127}, {11, 127}, {21, 127}, {1, 135}, {21, 135}, {11, 144}, {21, 144}})
    EXPECT_EQ(At(x, y), kRed) << x << "," << y;
  EXPECT_EQ(At(30, 127), kPanel);  // the right cell's frame is not drawn
  EXPECT_EQ(At(11, 145), kPanel);  // nor the next row's
}

TEST_F(FreshEditor, swatches_show_blue_line_and_yellow_fill_colour_in_red_frames) {
  EXPECT_EQ(At(10, 223), kBlue);
  EXPECT_EQ(At(34, 223), kYellow);
  for (auto [x, y] : {std::pair{2, 217}, {19, 229}, {25, 217}, {42, 229}}) EXPECT_EQ(At(x, y), kRed) << x << "," << y;
  EXPECT_EQ(At(20, 223), kPanel);
  EXPECT_EQ(At(10, 230), kPanel);
}

struct CellPicture {
  int tool;
  const char* shows;
  std::function<bool(QRgb)> ink;
  int atLeast;
};

TEST_F(FreshEditor, every_tool_cell_shows_its_picture) {
  auto is = [](QRgb want) { return [want](QRgb c) { return c == want; }; };
  const CellPicture cells[] = {
      {TOOL_SELECT, "white arrow", is(kWhite), 20},
      {TOOL_SUBSELECT, "black arrow", is(kBlack), 40},
      {TOOL_PEN, "red pencil", is(kRed), 15},
      {TOOL_PENCIL, "yellow pencil", is(kYellow), 15},
      {TOOL_ELLIPSE, "cyan disc", is(kCyan), 100},
      {TOOL_ELLIPSE, "red dots on its rim", is(kRed), 10},
      {TOOL_RECT, "yellow square", is(kYellow), 60},
      {TOOL_RECT, "green rim", is(kGreen), 40},
      {TOOL_OVAL, "green disc", is(kGreen), 60},
      {TOOL_OVAL, "blue rim", is(kBlue), 30},
      {TOOL_ERASER, "pink rubber", is(Rgb(250, 150, 170)), 15},
      {TOOL_BUCKET, "grey bucket", is(Rgb(150, 150, 150)), 30},
      {TOOL_BUCKET, "blue paint", is(kBlue), 15},
      {TOOL_INK, "bottle of ink", is(Rgb(0, 0, 140)), 20},
      {TOOL_IMAGE, "red letters", Reddish, 10},
      {TOOL_TEXT, "blue letters", Bluish, 10},
      {TOOL_RADIAL, "red ring", is(kRed), 20},
      {TOOL_RADIAL, "green ring", is(kGreen), 15},
      {TOOL_RADIAL, "blue centre", is(kBlue), 5},
      {TOOL_LINEAR, "red stripe", is(kRed), 30},
      {TOOL_LINEAR, "green stripe", is(kGreen), 30},
      {TOOL_LINEAR, "blue stripe", is(kBlue), 30},
      {TOOL_LINEAR, "magenta stripe", is(Rgb(255, 0, 255)), 20},
  };
  // Each cell's picture lies inside its 20 x 17 mark: x from 1 (left) or 20
  // (right), y from the row's mark y below the palette top.
  auto cellBox = [](int tool) {
    static const int markY[] = {7, 7, 25, 25, 42, 42, 58, 58, 76, 76, 112, 112, 130, 130};
    const bool right = tool == TOOL_SUBSELECT || tool == TOOL_PEN || tool == TOOL_RECT || tool == TOOL_ERASER ||
                       tool == TOOL_INK || tool == TOOL_TEXT || tool == TOOL_LINEAR;
    const int x = right ? 20 : 1, y = 120 + markY[tool];
    return QRect(x + 1, y + 1, 19, 16);
  };
  for (const auto& c : cells) {
    QRect box = cellBox(c.tool);
    int n = CountIn(box.left(), box.top(), box.right() + 1, box.bottom() + 1, c.ink);
    EXPECT_GE(n, c.atLeast) << "tool " << c.tool << " should show a " << c.shows;
  }
}

TEST_F(FreshEditor, timeline_background_has_its_header_grid_and_red_rule) {
  EXPECT_EQ(At(502, 15), kCyan);
  EXPECT_EQ(At(1199, 15), kCyan);
  EXPECT_EQ(At(50, 10), kPanel);  // the corner left of the header
  EXPECT_EQ(At(50, 60), kPanel);  // layer-name column
  for (int y : {40, 60, 80, 100}) EXPECT_EQ(At(500, y), kYellow) << y;
  EXPECT_EQ(At(100, 100), kYellow);
  EXPECT_EQ(At(100, 110), kPanel);
  EXPECT_EQ(At(500, 119), kRed);
  EXPECT_EQ(At(40, 119), kPanel);
}

TEST_F(FreshEditor, header_has_ticks_at_every_frame_and_blocks_and_numbers_at_every_fifth) {
  // Frame 3's column starts at x 116.
  EXPECT_EQ(At(116, 0), kRed);
  EXPECT_EQ(At(116, 1), kRed);
  EXPECT_EQ(At(116, 2), kCyan);
  EXPECT_EQ(At(116, 19), kRed);
  EXPECT_EQ(At(116, 18), kCyan);
  EXPECT_EQ(At(117, 0), kCyan);
  // Frame 5 (x 132) and 10 (x 172) have their 2-pixel block; frame 4 (x 124) has none.
  EXPECT_EQ(At(135, 18), kRed);
  EXPECT_EQ(At(135, 19), kRed);
  EXPECT_EQ(At(175, 19), kRed);
  EXPECT_EQ(At(127, 19), kCyan);
  EXPECT_GE(CountIn(132, 3, 142, 17, Reddish), 4) << "the number 5";
  EXPECT_GE(CountIn(172, 3, 188, 17, Reddish), 8) << "the number 10";
  EXPECT_EQ(CountIn(118, 3, 131, 17, [](QRgb c) { return c != kCyan; }), 0) << "no number at frames 3 and 4";
}

TEST_F(FreshEditor, current_frame_is_marked_in_the_header_and_by_a_red_line) {
  EXPECT_EQ(At(104, 10), kPink);
  EXPECT_EQ(At(100, 10), kRed);
  EXPECT_EQ(At(107, 10), kRed);
  EXPECT_EQ(At(103, 50), kRed);
  EXPECT_EQ(At(103, 99), kRed);
  EXPECT_EQ(At(103, 100), kYellow);  // the line stops short of y 100
}

TEST_F(FreshEditor, layer_zero_cell_of_frame_one_is_framed_in_green) {
  for (auto [x, y] : {std::pair{100, 24}, {101, 24}, {106, 24}, {107, 24}, {104, 21}, {104, 22}, {104, 38}})
    EXPECT_EQ(At(x, y), kGreen) << x << "," << y;
  for (int L = 1; L < 4; ++L) EXPECT_EQ(At(100, 24 + 20 * L), kRed) << L;
}

TEST_F(FreshEditor, every_layer_row_shows_a_one_frame_span_bar_with_a_hollow_keyframe_dot) {
  for (int L = 0; L < 4; ++L) {
    const int y = 20 * L;
    if (L > 0) {
      EXPECT_EQ(At(100, 24 + y), kRed) << L;
      EXPECT_EQ(At(107, 24 + y), kRed) << L;
      EXPECT_EQ(At(104, 21 + y), kRed) << L;
      EXPECT_EQ(At(104, 38 + y), kRed) << L;
    }
    EXPECT_EQ(At(104, 24 + y), kWhite) << L;
    EXPECT_EQ(At(108, 24 + y), kPanel) << L << ": the bar ends after frame 1";
    // The dot: red rim, white inside.
    EXPECT_EQ(At(101, 30 + y), kRed) << L;
    EXPECT_EQ(At(106, 30 + y), kRed) << L;
    EXPECT_EQ(At(104, 27 + y), kRed) << L;
    EXPECT_EQ(At(104, 30 + y), kWhite) << L;
  }
}

TEST_F(FreshEditor, sponsor_links_are_blue_on_white_boxes_at_x_620) {
  for (int y : {120, 160, 200, 240, 280}) {
    EXPECT_GE(CountIn(620, y, 830, y + 16, Bluish), 40) << y;
    EXPECT_GE(CountIn(620, y, 830, y + 16, [](QRgb c) { return c == kWhite; }), 100) << y;
    EXPECT_EQ(At(619, y + 6), kGrey) << y;
  }
}

TEST_F(FreshEditor, depth_number_shows_only_while_something_is_selected) {
  auto dark = [](QRgb c) { return R(c) < 100 && G(c) < 100 && B(c) < 100; };
  EXPECT_EQ(CountIn(3, 281, 30, 299, dark), 0);
  auto p = std::make_unique<CPathObject>();
  p->m_nDepth = 2;
  view.m_pSelected = InsertByDepth(*view.m_pFrameList, std::move(p));
  view.Redraw();
  EXPECT_GT(CountIn(3, 281, 30, 299, dark), 3);
}

TEST_F(FreshEditor, depth_box_is_made_once_at_the_first_drawing) {
  ASSERT_NE(window.DepthBox(), nullptr);
  EXPECT_EQ(view.m_spinDepth, window.DepthBox());
  EXPECT_EQ(view.m_bCreateControls, 0);
  ISpinEdit* first = window.DepthBox();
  view.Redraw();
  EXPECT_EQ(window.DepthBox(), first);
}

}  // namespace
