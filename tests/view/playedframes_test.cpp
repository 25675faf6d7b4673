// The store of played frames' pictures: what it keeps within its budget.
#include <gtest/gtest.h>

#include "view/playedframes.h"

namespace {

class Sized : public CPictureChanges {
 public:
  explicit Sized(std::size_t bytes) : m_bytes(bytes) {}
  std::size_t Bytes() const override { return m_bytes; }

 private:
  std::size_t m_bytes;
};

CPlayedFrames::Frame FrameOf(std::size_t bytes) { return CPlayedFrames::Frame{std::make_unique<Sized>(bytes), {}, {}}; }

TEST(PlayedFrames, keeps_frames_in_order_until_the_budget_is_spent_and_then_keeps_no_more) {
  CPlayedFrames frames(1000);
  EXPECT_TRUE(frames.Keep("frame 1", FrameOf(400)));
  EXPECT_TRUE(frames.Keep("frame 2", FrameOf(400)));
  EXPECT_TRUE(frames.HasRoom());
  // The key's bytes count too: 400 + 7 more would pass 1000.
  EXPECT_FALSE(frames.Keep("frame 3", FrameOf(400)));
  EXPECT_TRUE(frames.Keep("frame 4", FrameOf(100)));
  EXPECT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames.Bytes(), 921u);
  // The first ones stay: in a loop, each comes round before any later one.
  EXPECT_NE(frames.Find("frame 1"), nullptr);
  EXPECT_EQ(frames.Find("frame 3"), nullptr);
  EXPECT_EQ(frames.Hits(), 1u);
}

TEST(PlayedFrames, a_key_is_kept_once_and_a_frame_without_changes_not_at_all) {
  CPlayedFrames frames(1000);
  EXPECT_TRUE(frames.Keep("same", FrameOf(10)));
  EXPECT_FALSE(frames.Keep("same", FrameOf(20)));
  EXPECT_FALSE(frames.Keep("none", CPlayedFrames::Frame{}));
  EXPECT_EQ(frames.Bytes(), 14u);
  EXPECT_EQ(frames.Find("non"), nullptr) << "a key is found only whole";
  frames.Clear();
  EXPECT_EQ(frames.size(), 0u);
  EXPECT_EQ(frames.Bytes(), 0u);
  EXPECT_EQ(frames.Find("same"), nullptr);
}

}  // namespace
