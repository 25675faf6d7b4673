/*
 * Checks how a button with its shapes and actions is written, and which buttons and action lists
 * are refused. Action bytes pass through SWFAction::fromBytes, which checks them and settles the
 * end byte, before a button takes them. Defining the button writes its shapes first, so they get
 * the lower ids, and the button tag comes last. Refusals of a button show up only when a Definer
 * requires it, not when the shape or action is added.
 */
#include "swf/button.h"

#include <gtest/gtest.h>

#include "tests/swf/test_support.h"

namespace {

using namespace swftest;

// getURL("http://a.b", "_blank"), closed by the end byte, as the exporter
// hands it over.
const char* kGetUrl = "83 12 00 68 74 74 70 3A 2F 2F 61 2E 62 00 5F 62 6C 61 6E 6B 00 00";

TEST(Button, one_record_and_one_press_action) {
  auto action = swf::SWFAction::fromBytes(fromHex(kGetUrl));
  ASSERT_TRUE(action.ok()) << action.error();
  auto button = swf::SWFButton::create();
  button->addShape(dot(), swf::kButtonAllStates);
  button->addAction(*action, swf::kOnPress);
  Bytes all = defineBytes(*button);
  auto tags = defineTags(*button);
  ASSERT_EQ(tags.size(), 2u);
  // The shape's tag has a 2-byte header, so the button's tag starts at 2 plus the shape's body. A7
  // 08 is 0x08A7: code 34 above the low six bits, length 39 in them.
  EXPECT_EQ(hex(all.data() + 2 + tags[0].body.size(), all.size() - 2 - tags[0].body.size()),
            std::string("A7 08 02 00 "
                        "00 "                    // not a menu
                        "0A 00 "                 // 10 bytes on to the actions
                        "0F 01 00 01 00 00 00 "  // all states, shape 1, layer 1, identity, no colour change
                        "00 "                    // end of records
                        "00 00 "                 // last condition record
                        "04 00 ") +              // over-up to over-down
                kGetUrl);
}

// Each offset counts from its own first byte. The one to the actions is 2 + 7 + 7 + 1 = 17 (11
// 00), past both records and their end byte; the first condition record is 2 + 2 + 2 = 6 bytes
// long, its lone stop having gained an end byte. The last record has offset 0.
TEST(Button, action_offsets_chain_the_condition_records) {
  auto stop = swf::SWFAction::fromBytes({0x07});
  auto play = swf::SWFAction::fromBytes({0x06, 0x00});
  ASSERT_TRUE(stop.ok() && play.ok());
  auto button = swf::SWFButton::create();
  button->addShape(dot(), swf::kButtonHit);
  button->addShape(dot(), swf::kButtonUp | swf::kButtonOver);
  button->addAction(*stop, swf::kOnPress);
  button->addAction(*play, swf::kOnRelease | swf::kOnReleaseOutside);
  auto tags = defineTags(*button);
  ASSERT_EQ(tags.size(), 3u);
  EXPECT_EQ(hex(tags[2].body),
            "03 00 00 11 00 "
            "08 01 00 01 00 00 00 "
            "03 02 00 02 00 00 00 "
            "00 "
            "06 00 04 00 07 00 "   // 6 bytes on to the next
            "00 00 48 00 06 00");  // the last
}

TEST(Button, without_actions_the_offset_is_zero) {
  auto button = swf::SWFButton::create();
  button->addShape(dot(), swf::kButtonAllStates);
  EXPECT_EQ(hex(defineTags(*button)[1].body), "02 00 00 00 00 0F 01 00 01 00 00 00 00");
}

TEST(Action, gets_exactly_one_end_byte) {
  struct Row {
    const char* name;
    const char* in;
    const char* out;  // nullptr: refused
  };
  // Finding the end takes a walk from record to record, as the final byte alone cannot tell. In 96
  // 02 00 00 00 the length 2 claims both closing zeros, so another is added.
  const Row rows[] = {
      {"already ended", kGetUrl, kGetUrl},
      {"single-byte action", "07", "07 00"},
      {"empty list", "", "00"},
      // The last byte is a zero inside the push, not an end byte.
      {"record ending in a zero", "96 02 00 00 00", "96 02 00 00 00 00"},
      {"record past the end", "83 05 00 61", nullptr},
      {"length past the end", "83 05", nullptr},
      {"end byte too early", "00 07", nullptr},
  };
  for (const auto& row : rows) {
    auto a = swf::SWFAction::fromBytes(fromHex(row.in));
    if (row.out) {
      ASSERT_TRUE(a.ok()) << row.name << ": " << a.error();
      EXPECT_EQ(hex(a->bytes()), row.out) << row.name;
    } else {
      EXPECT_FALSE(a.ok()) << row.name;
    }
  }
}

TEST(Button, refuses_state_flags_beyond_the_four_states) {
  auto button = swf::SWFButton::create();
  button->addShape(dot(), 0x10);
  swf::BitWriter out;
  swf::detail::Definer d(out);
  EXPECT_FALSE(d.require(*button).ok());
}

// The skipped shape uses up neither an id nor a layer: the remaining one is shape 1 on layer 1,
// and the button gets id 2.
TEST(Button, a_shape_in_no_state_is_left_out) {
  auto button = swf::SWFButton::create();
  button->addShape(dot(), 0);
  button->addShape(dot(), swf::kButtonHit);
  auto tags = defineTags(*button);
  ASSERT_EQ(tags.size(), 2u);  // one shape, then the button
  EXPECT_EQ(hex(tags[1].body), "02 00 00 00 00 08 01 00 01 00 00 00 00");
}

TEST(Button, refuses_a_key_code_that_names_no_key) {
  auto stop = swf::SWFAction::fromBytes({0x07});
  ASSERT_TRUE(stop.ok());
  for (unsigned key : {7u, 127u}) {
    auto button = swf::SWFButton::create();
    button->addShape(dot(), swf::kButtonHit);
    // The key code sits in the top seven bits of the 16-bit condition, above the mouse events, so
    // 127 is the largest that fits and the space bar becomes 0x4000.
    button->addAction(*stop, std::uint16_t(key << 9));
    swf::BitWriter out;
    swf::detail::Definer d(out);
    EXPECT_FALSE(d.require(*button).ok()) << key;
  }
  auto button = swf::SWFButton::create();
  button->addShape(dot(), swf::kButtonHit);
  button->addAction(*stop, std::uint16_t(32u << 9));  // the space bar
  swf::BitWriter out;
  swf::detail::Definer d(out);
  EXPECT_TRUE(d.require(*button).ok());
}

}  // namespace
