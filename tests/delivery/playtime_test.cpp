#include <gtest/gtest.h>

#include "delivery/playtime.h"

namespace {

const std::string kNetworks = "Google Ads and Display & Video 360 want the animation to stop within 30 s";
const std::string kLean = "IAB's LEAN guidance wants the animation to stop within 15 s";

TEST(PlayTime, is_frames_times_plays_over_the_rate_and_a_rate_of_zero_plays_at_twelve) {
  struct Case {
    int frames, plays, rate;
    double seconds;
  };
  const Case cases[] = {{120, 1, 12, 10}, {120, 3, 24, 15}, {24, 2, 0, 4}, {499, 99, 1, 49401}, {1, 1, 120, 1 / 120.0}};
  for (const Case& c : cases) {
    const delivery::PlayTime t = delivery::totalPlayTime(c.frames, c.plays, c.rate);
    EXPECT_FALSE(t.endless);
    EXPECT_DOUBLE_EQ(t.seconds, c.seconds) << c.frames << " frames, " << c.plays << " plays at " << c.rate;
  }
  EXPECT_TRUE(delivery::totalPlayTime(120, 0, 12).endless);
}

TEST(PlayTime, reads_in_tenths_rounded_up_or_as_forever) {
  EXPECT_EQ(delivery::playTimeText(delivery::totalPlayTime(24, 1, 12)), "for 2 s");
  EXPECT_EQ(delivery::playTimeText(delivery::totalPlayTime(361, 1, 12)), "for 30.1 s");
  EXPECT_EQ(delivery::playTimeText(delivery::totalPlayTime(24, 0, 12)), "forever");
}

TEST(PlayTime, the_last_pass_ends_with_its_end_frame) {
  EXPECT_DOUBLE_EQ(delivery::totalPlayTime(120, 3, 12, 60).seconds, 25);
  EXPECT_DOUBLE_EQ(delivery::totalPlayTime(120, 1, 12, 1).seconds, 1 / 12.0);
  EXPECT_DOUBLE_EQ(delivery::totalPlayTime(120, 2, 12, 120).seconds, 20);
  EXPECT_DOUBLE_EQ(delivery::totalPlayTime(120, 2, 12, 0).seconds, 20) << "0: the last frame";
  EXPECT_DOUBLE_EQ(delivery::totalPlayTime(120, 2, 12, 300).seconds, 20) << "past the last: the last";
  EXPECT_EQ(delivery::playTimeWarnings(181, 1, 12, 180), std::vector<std::string>{}) << "15 s exactly";
}

TEST(PlayTime, warns_over_thirty_seconds_and_separately_over_fifteen) {
  struct Case {
    int frames, plays, rate;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {180, 1, 12, {}},  // 15 s exactly
      {181, 1, 12, {"the banner plays for 15.1 s; " + kLean}},
      {120, 3, 12, {"the banner plays for 30 s; " + kLean}},
      {100, 1, 3, {"the banner plays for 33.4 s; " + kNetworks, "the banner plays for 33.4 s; " + kLean}},
      {361, 1, 0, {"the banner plays for 30.1 s; " + kNetworks, "the banner plays for 30.1 s; " + kLean}},
      {12, 0, 12, {"the banner plays forever; " + kNetworks, "the banner plays forever; " + kLean}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frames) + " frames, " + std::to_string(c.plays) + " plays at " +
                 std::to_string(c.rate));
    EXPECT_EQ(delivery::playTimeWarnings(c.frames, c.plays, c.rate), c.warnings);
  }
}

}  // namespace
