#include <gtest/gtest.h>

#include <filesystem>

#include "scene/imageobject.h"
#include "scene/textobject.h"
#include "tests/support/recording_dc.h"

namespace {

std::vector<std::pair<CPoint, std::string>> Lines(const RecordingDC& dc) {
  std::vector<std::pair<CPoint, std::string>> out;
  for (const auto& c : dc.Calls("TextOut")) out.push_back({CPoint{c.args[0], c.args[1]}, c.text});
  return out;
}

TEST(TextObject, one_line_is_drawn_two_pixels_right_in_transparent_mode) {
  CTextObject t("Hello");
  t.m_x = 100, t.m_y = 50, t.m_crLine = RGB(1, 2, 3);
  RecordingDC dc;
  t.Draw(&dc);
  ASSERT_EQ(Lines(dc), (std::vector<std::pair<CPoint, std::string>>{{{102, 50}, "Hello"}}));
  EXPECT_EQ(dc.calls.back().textColor, RGB(1, 2, 3));
  EXPECT_EQ(dc.calls.back().bkMode, TRANSPARENT);
}

TEST(TextObject, lines_are_split_at_every_line_break_and_lose_no_character) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"ab\r\ncd", {"ab", "cd"}},
      {"ab\r\n", {"ab", ""}},
      {"\nx", {"", "x"}},
      {"abc\ndef\ngh", {"abc", "def", "gh"}},  // bare line feeds, as a hand-edited file may have them
      {"a\rb\r", {"a", "b", ""}},               // and bare carriage returns
      {"a\r\n\nb", {"a", "", "b"}},
  };
  for (const auto& c : cases) {
    CTextObject t(c.text);
    t.m_x = 10.7f, t.m_y = 20.5f;
    RecordingDC dc;
    t.Draw(&dc);
    auto got = Lines(dc);
    ASSERT_EQ(got.size(), c.lines.size()) << c.text;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].second, c.lines[i]) << c.text;
      EXPECT_EQ(got[i].first, (CPoint{12, int(20.5 + i * 36.0)})) << c.text;
    }
  }
}

TEST(TextObject, bounds_cover_the_box_from_the_truncated_corner) {
  CTextObject t("x");
  t.m_x = 10.6f, t.m_y = 10.2f, t.m_fWidth = 50, t.m_fHeight = 36;
  EXPECT_EQ(t.GetBounds(), (CRect{10, 10, 60, 46}));
}

class ImageObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("zolt_image_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    path = (dir / "pic.jpg").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
  std::string path;
};

TEST_F(ImageObjectTest, drawing_sets_the_scaled_size_and_places_the_texture) {
  WriteFakePicture(path, 100, 50);
  CImageObject im(path);
  im.m_x = 30, im.m_y = 40, im.m_fScale = 1.5f;
  RecordingDC dc;
  im.Draw(&dc);
  EXPECT_EQ(im.m_nWidth, 150);
  EXPECT_EQ(im.m_nHeight, 75);
  auto fills = dc.Calls("FillTexture");
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].args, (std::vector<int>{0, 0, 1250, 1250, 100, 50}));
  double x, y;
  fills[0].transform.Map(100, 50, x, y);  // the picture's far corner
  EXPECT_NEAR(x, 30 + 150, 1e-9);
  EXPECT_NEAR(y, 40 + 75, 1e-9);
}

TEST_F(ImageObjectTest, missing_picture_draws_nothing_and_has_no_size) {
  CImageObject im((dir / "absent.jpg").string());
  im.m_nWidth = 7, im.m_nHeight = 7;
  RecordingDC dc;
  im.Draw(&dc);
  EXPECT_EQ(im.m_nWidth, 0);
  EXPECT_EQ(im.m_nHeight, 0);
  EXPECT_TRUE(dc.calls.empty());
  EXPECT_FALSE(HitTest(im, 1, 1));
}

TEST_F(ImageObjectTest, rotated_bounds_lie_within_a_pixel_of_the_turned_rectangle) {
  WriteFakePicture(path, 100, 50);
  CImageObject im(path);
  im.m_x = 200, im.m_y = 200, im.m_fAngle = float(3.14159265 / 2);
  RecordingDC dc;
  im.Draw(&dc);
  CRect b = im.GetBounds();
  const CRect want{150, 200, 200, 300};
  EXPECT_NEAR(b.left, want.left, 1);
  EXPECT_NEAR(b.top, want.top, 1);
  EXPECT_NEAR(b.right, want.right, 1);
  EXPECT_NEAR(b.bottom, want.bottom, 1);
}

TEST_F(ImageObjectTest, a_path_with_its_folder_is_found_wherever_the_current_directory_is) {
  WriteFakePicture(path, 8, 4);
  auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  CImageObject im(path);
  RecordingDC dc;
  im.Draw(&dc);
  std::filesystem::current_path(cwd);
  EXPECT_EQ(im.m_nWidth, 8);
}

}  // namespace
