#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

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

}  // namespace
