#include "swf/displayitem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/swf/test_support.h"

namespace {

using namespace swftest;

// The control tags of the clip, once defined after what it uses.
std::string spriteTags(const swf::SWFMovieClip& clip, std::uint16_t* frames = nullptr) {
  auto tags = defineTags(clip);
  EXPECT_FALSE(tags.empty());
  if (tags.empty()) return {};
  const Tag& sprite = tags.back();
  EXPECT_EQ(sprite.code, swf::kTagDefineSprite);
  if (frames) *frames = std::uint16_t(sprite.body[2] | sprite.body[3] << 8);
  return hex(sprite.body.data() + 4, sprite.body.size() - 4);
}

TEST(DisplayItem, place_move_remove_across_frames) {
  auto clip = swf::SWFMovieClip::create();
  swf::SWFDisplayItem& first = clip->add(dot());  // shape id 1
  first.moveTo(10, 20);
  clip->nextFrame();
  first.rotateTo(90);
  clip->nextFrame();
  swf::SWFDisplayItem& second = clip->add(dot());  // shape id 2, depth 2
  first.remove();
  clip->nextFrame();
  EXPECT_EQ(first.depth(), 1);
  EXPECT_EQ(second.depth(), 2);

  std::uint16_t frames = 0;
  EXPECT_EQ(spriteTags(*clip, &frames),
            // frame 1: depth 1, id 1, translate (200, 400)
            "89 06 06 01 00 01 00 14 64 32 00 40 00 "
            // frame 2: move depth 1, matrix turned a quarter
            "8D 06 05 01 00 83 2C 00 01 00 00 51 90 C8 00 40 00 "
            // frame 3: the removal before the new placement, depth 2, id 2
            "02 07 01 00 86 06 06 02 00 02 00 00 40 00 "
            "00 00");
  EXPECT_EQ(frames, 3);
}

// A replaced character leaves as a removal and the new one is placed at the
// same depth with the item's transform; a morph's ratio does not follow a
// shape into its place.
TEST(DisplayItem, a_replaced_character_is_removed_and_the_new_one_placed_at_its_depth) {
  auto clip = swf::SWFMovieClip::create();
  swf::SWFDisplayItem& moved = clip->add(dot());  // id 1, depth 1
  moved.moveTo(10, 20);
  auto morph = swf::SWFMorph::create();
  morph->getShape1().drawLine(1, 0);
  morph->getShape2().drawLine(2, 0);
  swf::SWFDisplayItem& morphed = clip->add(std::move(morph));  // id 2, depth 2
  morphed.setRatio(0.5);
  clip->nextFrame();
  clip->replace(moved, dot());  // id 3
  clip->replace(morphed, dot());  // id 4
  clip->nextFrame();
  clip->nextFrame();  // nothing changed
  EXPECT_EQ(spriteTags(*clip),
            "89 06 06 01 00 01 00 14 64 32 00 88 06 16 02 00 02 00 00 FF 7F 40 00 "
            // both removals first, then each new character with its place
            "02 07 01 00 02 07 02 00 89 06 06 01 00 03 00 14 64 32 00 86 06 06 02 00 04 00 00 40 00 "
            "40 00 "
            "00 00");
}

TEST(DisplayItem, changes_within_a_frame_become_one_tag_with_only_what_changed) {
  auto clip = swf::SWFMovieClip::create();
  auto morph = swf::SWFMorph::create();
  morph->getShape1().drawLine(1, 0);
  morph->getShape2().drawLine(2, 0);
  swf::SWFDisplayItem& item = clip->add(std::move(morph));
  item.moveTo(1, 1);
  item.moveTo(0, 0);  // back where it started
  item.setRatio(0.25);
  item.setRatio(0.5);
  clip->nextFrame();
  item.moveTo(0, 0);  // no change: no tag
  clip->nextFrame();
  item.setRatio(1);
  clip->nextFrame();
  item.scaleTo(2, 0.5);
  item.setRatio(1);  // same ratio again: only the matrix goes out
  clip->nextFrame();
  EXPECT_EQ(spriteTags(*clip),
            // place with ratio floor(0.5 × 65535) = 32767
            "88 06 16 01 00 01 00 00 FF 7F 40 00 "
            "40 00 "
            // ratio alone
            "85 06 11 01 00 FF FF 40 00 "
            // matrix alone
            "8A 06 05 01 00 CD 00 00 08 00 00 00 40 00 "
            "00 00");
}

TEST(DisplayItem, colour_transform_goes_out_when_it_changes_what_is_shown) {
  auto clip = swf::SWFMovieClip::create();
  swf::SWFDisplayItem& item = clip->add(dot());
  item.setColorMult(1, 1, 1, 0.5);
  clip->nextFrame();
  item.setColorMult(1, 1, 1, 1);  // back to opaque: an empty transform says so
  clip->nextFrame();
  item.setColorMult(1, 1, 1, 1.001);  // rounds to 256/256: no change
  clip->nextFrame();
  item.moveTo(10, 20);
  item.setColorAdd(255, 0, 0, 0);
  clip->nextFrame();
  swf::SWFDisplayItem& plain = clip->add(dot());
  plain.setColorMult(1, 1, 1, 1);  // leaves every colour as it is: no transform
  plain.setColorAdd(0, 0, 0, 0);
  clip->nextFrame();
  EXPECT_EQ(spriteTags(*clip),
            // placed with matrix and transform (HasCharacter, HasMatrix, HasColorTransform)
            "8C 06 0E 01 00 01 00 00 69 00 40 10 02 00 40 00 "
            "84 06 09 01 00 00 40 00 "
            "40 00 "
            // the matrix ahead of the transform
            "8D 06 0D 01 00 14 64 32 00 A5 FE 00 00 00 00 40 00 "
            "86 06 06 02 00 02 00 00 40 00 "
            "00 00");
}

TEST(DisplayItem, colour_terms_beyond_the_record_make_the_clip_fail) {
  struct Row {
    const char* name;
    std::function<void(swf::SWFDisplayItem&)> change;
    bool ok;
  };
  const Row rows[] = {
      {"largest multiply", [](swf::SWFDisplayItem& i) { i.setColorMult(-64, 63.996, 0, 1); }, true},
      {"multiply of 64", [](swf::SWFDisplayItem& i) { i.setColorMult(1, 1, 64, 1); }, false},
      {"multiply not a number", [](swf::SWFDisplayItem& i) { i.setColorMult(1, 1, 1, std::nan("")); }, false},
      {"largest add", [](swf::SWFDisplayItem& i) { i.setColorAdd(-16384, 16383, 0, 0); }, true},
      {"add beyond", [](swf::SWFDisplayItem& i) { i.setColorAdd(0, 0, 0, -16385); }, false},
  };
  for (const auto& row : rows) {
    auto clip = swf::SWFMovieClip::create();
    swf::SWFDisplayItem& item = clip->add(dot());
    item.setLabel("the fade");
    row.change(item);
    clip->nextFrame();
    if (row.ok) {
      EXPECT_EQ(clip->error(), "") << row.name;
    } else {
      EXPECT_EQ(clip->error(), "display item at depth 1 (the fade) in frame 1: colour transform out of range")
          << row.name;
    }
  }
}

TEST(DisplayItem, matrix_combines_rotation_scale_and_position) {
  struct Row {
    const char* name;
    std::function<void(swf::SWFDisplayItem&)> change;
    Matrix m;
  };
  const Row rows[] = {
      // Counter-clockwise on screen: the x axis turns towards -y.
      {"rotate 30", [](swf::SWFDisplayItem& i) { i.rotateTo(30); }, {56755, -32768, 32768, 56755, 0, 0}},
      {"rotate adds up", [](swf::SWFDisplayItem& i) { i.rotate(10), i.rotate(20); }, {56755, -32768, 32768, 56755, 0, 0}},
      {"rotate to replaces", [](swf::SWFDisplayItem& i) { i.rotate(45), i.rotateTo(-90); }, {0, 65536, -65536, 0, 0, 0}},
      {"full turns leave no residue", [](swf::SWFDisplayItem& i) { for (int k = 0; k < 36; ++k) i.rotate(10); },
       {65536, 0, 0, 65536, 0, 0}},
      // Scale along the item's own axes, then turn: a = sx cos, b = -sx sin, c = sy sin, d = sy cos.
      {"scale 2 x 3 turned 90", [](swf::SWFDisplayItem& i) { i.scaleTo(2, 3), i.rotateTo(90); },
       {0, -131072, 196608, 0, 0, 0}},
      {"uniform scale and move", [](swf::SWFDisplayItem& i) { i.scaleTo(0.5), i.moveTo(-1.5, 2.25); },
       {32768, 0, 0, 32768, -30, 45}},
      {"scale rounds down", [](swf::SWFDisplayItem& i) { i.scaleTo(-1.0 / 3, 1.0 / 3); },
       {-21846, 0, 0, 21845, 0, 0}},
  };
  for (const auto& row : rows) {
    auto clip = swf::SWFMovieClip::create();
    swf::SWFDisplayItem& item = clip->add(dot());
    row.change(item);
    clip->nextFrame();
    auto tags = defineTags(*clip);
    auto inner = readTags(tags.back().body.data() + 4, tags.back().body.size() - 4);
    ASSERT_EQ(inner[0].code, swf::kTagPlaceObject2) << row.name;
    BitReader r(inner[0].body);
    r.u8(), r.u16(), r.u16();
    EXPECT_EQ(readMatrix(r), row.m) << row.name;
  }
}

TEST(DisplayItem, items_gone_before_their_frame_leave_no_trace) {
  auto clip = swf::SWFMovieClip::create();
  swf::SWFDisplayItem& a = clip->add(dot());
  a.moveTo(5, 5);
  a.remove();
  a.moveTo(6, 6);  // ignored once removed
  swf::SWFDisplayItem& b = clip->add(dot());
  clip->nextFrame();
  b.remove();
  b.remove();  // once only
  clip->nextFrame();
  clip->add(dot()).moveTo(1, 1);  // after the last frame: never written
  EXPECT_EQ(b.depth(), 2);
  std::uint16_t frames = 0;
  EXPECT_EQ(spriteTags(*clip, &frames), "86 06 06 02 00 02 00 00 40 00 02 07 02 00 40 00 00 00");
  EXPECT_EQ(frames, 2);
}

TEST(DisplayItem, clip_without_frames_and_values_out_of_range) {
  auto empty = swf::SWFMovieClip::create();
  empty->add(dot());
  std::uint16_t frames = 7;
  EXPECT_EQ(spriteTags(*empty, &frames), "00 00");
  EXPECT_EQ(frames, 0);

  struct Row {
    const char* name;
    std::function<void(swf::SWFDisplayItem&)> change;
  };
  const Row rows[] = {
      {"position", [](swf::SWFDisplayItem& i) { i.moveTo(1e9, 0); }},
      {"scale", [](swf::SWFDisplayItem& i) { i.scaleTo(40000, 1); }},
      {"rotation", [](swf::SWFDisplayItem& i) { i.rotateTo(std::nan("")); }},
      {"ratio", [](swf::SWFDisplayItem& i) { i.setRatio(std::nan("")); }},
  };
  for (const auto& row : rows) {
    auto clip = swf::SWFMovieClip::create();
    clip->nextFrame();
    swf::SWFDisplayItem& item = clip->add(dot());
    item.setLabel("the dot of layer 1");
    row.change(item);
    clip->nextFrame();
    // The message says which item, in its user's words, and in which frame.
    EXPECT_NE(clip->error().find("display item at depth 1 (the dot of layer 1) in frame 2: "), std::string::npos)
        << row.name << ": " << clip->error();
    swf::BitWriter out;
    swf::detail::Definer d(out);
    EXPECT_FALSE(d.require(*clip).ok()) << row.name;
  }
}

}  // namespace
