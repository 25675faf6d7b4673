// The gesture walk, checking after each step that the editor state holds
// together. ZOLT_GESTURE_STEPS sets the number of steps (default a thousand,
// cheap enough for the sanitizer build); ZOLT_GESTURE_SEED picks another walk.
#include "tests/view/gesture_walk.h"

namespace {

TEST_F(GestureWalk, random_gestures_and_commands_keep_the_editor_state_whole) {
  const int steps = EnvInt("ZOLT_GESTURE_STEPS", 1000);
  const int seed = EnvInt("ZOLT_GESTURE_SEED", 9);
  rng.seed(std::uint32_t(seed));
  // Some layers with spans and keyframes to work in.
  SetSpan(view, 0, 12, {1, 5});
  SetSpan(view, 1, 6, {1, 3});
  for (int i = 0; i < steps; ++i) {
    Step();
    const std::string broken = Broken();
    ASSERT_TRUE(broken.empty()) << "seed " << seed << ", step " << i << ": " << broken;
  }
}

}  // namespace
