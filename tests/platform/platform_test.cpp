#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/contentcache.h"
#include "platform/drawkey.h"
#include "platform/fontface.h"
#include "platform/host.h"
#include "platform/picture.h"
#include "platform/settings.h"
#include "platform/types.h"
#include "tests/support/recording_dc.h"

namespace {

TEST(MulDiv, rounds_to_the_nearest_integer) {
  EXPECT_EQ(MulDiv(10, 96, 72), 13);   // 13.33
  EXPECT_EQ(MulDiv(9, 96, 72), 12);
  EXPECT_EQ(MulDiv(3, 1, 2), 2);       // 1.5 rounds away from zero
  EXPECT_EQ(MulDiv(-3, 1, 2), -2);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(FaceFamily, is_the_family_a_user_sees_without_the_foundry_a_font_database_adds) {
  const std::pair<const char*, const char*> cases[] = {
      {"Nimbus Sans [URW ]", "Nimbus Sans"}, {"Nimbus Sans Narrow [UKWN]", "Nimbus Sans Narrow"},
      {"DejaVu Sans", "DejaVu Sans"},       {"", ""},
      {"[odd]", "[odd]"},                   {"Name [with] more", "Name [with] more"},
  };
  for (auto [face, family] : cases) EXPECT_EQ(FaceFamily(face), family) << face;
}

TEST(IsWebAddress, hands_on_only_http_and_https_addresses) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"http://example.com/", true},   {"HTTPS://example.com/a?b=c", true}, {"https://", false},
      {"file:///etc/passwd", false},   {"javascript:alert(1)", false},      {"example.com", false},
      {"https:///path", false},        {"https://a b.com", false},          {"mailto:x@example.com", false},
      {"", false},                     {"https://ex.com/\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWebAddress(c.url), c.ok) << c.url;
}

TEST(Settings, sponsor_label_is_the_host_of_the_first_address) {
  EXPECT_EQ(HostOf("https://www.example.com/path"), "www.example.com");
  EXPECT_EQ(HostOf("http://shop.example.com:8080/"), "shop.example.com");
  EXPECT_EQ(HostOf("no-scheme"), "no-scheme");
}

class PictureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("zolt_pics_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    path = (dir / "a.jpg").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  PictureCache cache{[this](const std::string& p) {
    ++decodes;
    return DecodeFakePicture(p);
  }};
  int decodes = 0;
  std::filesystem::path dir;
  std::string path;
};

TEST_F(PictureCacheTest, decodes_a_file_once_while_it_is_unchanged) {
  WriteFakePicture(path, 10, 20);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(cache.Get(path)->Width(), 10);
  EXPECT_EQ(decodes, 1);
}

TEST_F(PictureCacheTest, picks_up_a_changed_file_and_forgets_a_removed_one) {
  EXPECT_EQ(cache.Get(path), nullptr);  // not there yet
  WriteFakePicture(path, 10, 20);
  EXPECT_EQ(cache.Get(path)->Height(), 20);  // appeared
  WriteFakePicture(path, 300, 40);           // changed size on disk
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
  EXPECT_EQ(cache.Get(path)->Width(), 300);
  std::filesystem::remove(path);
  EXPECT_EQ(cache.Get(path), nullptr);
  EXPECT_EQ(cache.size(), 0u);
}

TEST_F(PictureCacheTest, an_unreadable_file_gives_no_picture) {
  std::ofstream(path) << "not a picture";
  EXPECT_EQ(cache.Get(path), nullptr);
}

TEST_F(PictureCacheTest, a_recent_look_stands_until_it_is_older_than_asked_then_the_change_shows) {
  auto now = std::chrono::steady_clock::time_point{};
  cache.SetClock([&] { return now; });
  const auto maxAge = std::chrono::milliseconds(500);
  WriteFakePicture(path, 10, 20);
  EXPECT_EQ(cache.GetRecent(path, maxAge)->Width(), 10);
  WriteFakePicture(path, 30, 20);
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
  now += std::chrono::milliseconds(499);
  EXPECT_EQ(cache.GetRecent(path, maxAge)->Width(), 10) << "looked at too recently to look again";
  now += std::chrono::milliseconds(1);
  EXPECT_EQ(cache.GetRecent(path, maxAge)->Width(), 30);
  std::filesystem::remove(path);
  now += maxAge;
  EXPECT_EQ(cache.GetRecent(path, maxAge), nullptr);
  WriteFakePicture(path, 40, 20);
  EXPECT_EQ(cache.GetRecent(path, maxAge), nullptr) << "a missing file is not looked for at every drawing";
  now += maxAge;
  EXPECT_EQ(cache.GetRecent(path, maxAge)->Width(), 40);
  EXPECT_EQ(decodes, 3);
}

TEST_F(PictureCacheTest, forgets_the_pictures_only_it_holds_and_keeps_those_someone_still_shows) {
  const std::string other = (dir / "b.jpg").string();
  WriteFakePicture(path, 10, 20);
  WriteFakePicture(other, 30, 20);
  const auto maxAge = std::chrono::hours(1);
  std::weak_ptr<const Picture> unheld = cache.GetRecent(path, maxAge);  // in both of its tables
  const std::shared_ptr<const Picture> shown = cache.GetRecent(other, maxAge);
  cache.ForgetUnheld();
  EXPECT_TRUE(unheld.expired()) << "its pixels went";
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.GetRecent(other, maxAge), shown) << "a held picture is not decoded again";
  EXPECT_EQ(cache.GetRecent(path, maxAge)->Width(), 10) << "a forgotten one is, when asked for";
  EXPECT_EQ(decodes, 3);
}

TEST_F(PictureCacheTest, only_regular_files_within_the_size_cap_reach_the_decoder) {
  std::filesystem::create_directories(dir / "folder.jpg");
  const std::string big = (dir / "big.jpg").string();
  std::ofstream(big) << "PIC 1 1\n";
  std::filesystem::resize_file(big, kMaxPictureFileBytes + 1);  // sparse: costs no disk
  for (const std::string& p : {std::string("/dev/zero"), (dir / "folder.jpg").string(), big})
    EXPECT_EQ(cache.Get(p), nullptr) << p;
  EXPECT_EQ(decodes, 0);
}

TEST(ContentCache, keeps_results_by_exact_content_and_drops_the_least_recently_used_beyond_its_budget) {
  ContentCache<int> cache(100);
  auto key = [](double v, int n) { return ContentKey().Add(v).Add(n); };
  cache.Insert(key(1.5, 1), 1, 40);
  cache.Insert(key(1.5, 2), 2, 40);
  EXPECT_EQ(cache.Find(key(-0.0, 1)), nullptr);
  ASSERT_NE(cache.Find(key(1.5, 1)), nullptr);  // now the most recently used
  EXPECT_EQ(cache.Find(key(1.5000000000000002, 1)), nullptr) << "the next double is other content";
  cache.Insert(key(2.5, 3), 3, 40);  // over budget: the entry for 2 goes
  EXPECT_EQ(cache.Find(key(1.5, 2)), nullptr);
  EXPECT_EQ(*cache.Find(key(1.5, 1)), 1);
  EXPECT_EQ(*cache.Find(key(2.5, 3)), 3);
  EXPECT_EQ(cache.Cost(), 80u);
  EXPECT_EQ(cache.Insert(key(9, 9), 9, 101), nullptr) << "dearer than the whole budget";
  EXPECT_EQ(cache.size(), 2u);
  cache.Insert(key(2.5, 3), 4, 10);  // the same key again replaces the entry
  EXPECT_EQ(*cache.Find(key(2.5, 3)), 4);
  EXPECT_EQ(cache.Cost(), 50u);
  const double nan = std::nan("");
  cache.Insert(key(nan, 0), 5, 10);
  EXPECT_NE(cache.Find(key(nan, 0)), nullptr) << "equal bits are equal content, NaN included";
}

TEST(ContentCache, erases_the_entries_kept_since_a_mark_however_recently_used_and_keeps_the_older_ones) {
  ContentCache<int> cache(100);
  auto key = [](int n) { return ContentKey().Add(n); };
  cache.Insert(key(1), 1, 10);
  cache.Insert(key(2), 2, 10);
  const std::uint64_t mark = cache.Mark();
  cache.Insert(key(3), 3, 20);
  cache.Insert(key(4), 4, 30);
  ASSERT_NE(cache.Find(key(1)), nullptr);  // an older entry used since the mark
  ASSERT_NE(cache.Find(key(3)), nullptr);
  cache.EraseSince(mark);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.Cost(), 20u);
  EXPECT_EQ(cache.Find(key(3)), nullptr);
  EXPECT_EQ(cache.Find(key(4)), nullptr);
  // The order of use is still whole: the least recently used goes first.
  cache.Insert(key(5), 5, 90);
  EXPECT_EQ(cache.Find(key(2)), nullptr);
  ASSERT_NE(cache.Find(key(1)), nullptr);
  EXPECT_EQ(*cache.Find(key(1)), 1);
  ASSERT_NE(cache.Find(key(5)), nullptr);
}

// What the drawing key hears: a text, an outline, a gradient fill and a
// picture, each with one input that variant v changes (0 changes nothing).
void DrawForKey(CDC& dc, int v, const std::string& picture) {
  dc.SelectObject(CFont{-13, v == 1 ? 700 : 400, false, "Arial"});
  dc.SetTextColor(v == 2 ? RGB(0, 0, 1) : 0);
  dc.SetBkMode(v == 3 ? OPAQUE : TRANSPARENT);
  dc.TextOut(10, 20, v == 4 ? "Banner!" : "Banner");
  const CPoint points[] = {{0, 0}, {40, 0}, {40, v == 5 ? 31 : 30}, {0, 30}};
  dc.SelectObject(CPen::Solid(v == 6 ? 2 : 1, RGB(9, 9, 9)));
  dc.SelectObject(CBrush::Solid(v == 7 ? RGB(1, 2, 4) : RGB(1, 2, 3)));
  dc.Polygon(points, 4);
  PathGradient g;
  g.count = 2, g.colors[1] = v == 8 ? 0xFF0000FE : 0xFF0000FF, g.width = g.height = 40;
  dc.Graphics().FillPolygon(points, 4, g);
  dc.Graphics().DrawPolygon(points, 4, 0xFF000000, v == 9 ? 1.5f : 1.0f);
  auto pic = dc.Graphics().LoadPicture(picture);
  Affine t;
  t.Translate(v == 10 ? 5.5 : 5, 5);
  if (pic) dc.Graphics().FillRectangleTexture(CRect{0, 0, 1250, 1250}, *pic, t);
}

TEST_F(PictureCacheTest, drawing_key_is_the_same_for_the_same_calls_and_differs_with_any_input) {
  WriteFakePicture(path, 30, 20);
  RecordingDC like;
  CDrawKeyDC base(like), again(like);
  DrawForKey(base, 0, path);
  DrawForKey(again, 0, path);
  EXPECT_TRUE(base.Key() == again.Key());
  ASSERT_EQ(base.Pictures().size(), 1u) << "loaded through the context it draws like";
  EXPECT_EQ(base.Pictures()[0]->Width(), 30);
  for (int v = 1; v <= 10; ++v) {
    CDrawKeyDC other(like);
    DrawForKey(other, v, path);
    EXPECT_FALSE(other.Key() == base.Key()) << "variant " << v;
  }
  // The same picture file read again as another picture is other content.
  RecordingDC elsewhere;
  CDrawKeyDC reread(elsewhere);
  DrawForKey(reread, 0, path);
  EXPECT_FALSE(reread.Key() == base.Key());
}

TEST(DrawKey, a_copy_of_another_context_or_a_picture_it_did_not_load_never_repeats) {
  RecordingDC like, source;
  const FakePicture picture(4, 4);
  auto draw = [&](bool blit) {
    CDrawKeyDC key(like);
    if (blit)
      key.BitBlt(0, 0, 4, 4, source, 0, 0);
    else
      key.Graphics().FillRectangleTexture(CRect{0, 0, 4, 4}, picture, Affine{});
    return key.Key();
  };
  for (bool blit : {true, false}) EXPECT_FALSE(draw(blit) == draw(blit)) << blit;
}

}  // namespace
