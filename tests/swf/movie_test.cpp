/*
 * Saves small movies to memory and checks the file that comes out. The simplest cases compare hex
 * text of the whole file or of its header; compressed files are unpacked and held against the
 * plain ones. For tag order and ids, the saved file is split into tags and Seen turns them into
 * short strings that can be compared as one list. Input the header can't hold is set without
 * complaint and has to be refused when the movie is saved.
 */
#include "swf/movie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <zlib.h>

#include "tests/swf/test_support.h"

namespace {

using namespace swftest;

TEST(Movie, empty_movie_is_written_byte_for_byte) {
  swf::SWFMovie movie(6);
  movie.setDimension(550, 400);
  movie.setRate(12);
  auto bytes = movie.saveToMemory(-1);
  ASSERT_TRUE(bytes.ok()) << bytes.error();
  // The stage RECT starts with a 5-bit field width. 11000 needs 14 bits and a sign, so the width
  // is 15 and the RECT takes 5 + 4 x 15 = 65 bits, padded to 9 bytes.
  EXPECT_EQ(hex(*bytes),
            "46 57 53 06 1E 00 00 00 "       // FWS, version 6, 30 bytes
            "78 00 05 5F 00 00 0F A0 00 "    // 11000 x 8000 twips
            "00 0C 01 00 "                   // 12 fps, one frame
            "43 02 FF FF FF "                // white background
            "40 00 00 00");                  // ShowFrame, End
}

TEST(Movie, header_holds_size_rate_and_background) {
  struct Row {
    double w, h, fps;
    std::uint8_t r, g, b;
    const char* rect;
    const char* rateAndBackground;
  };
  // The rate is 8.8 fixed point, low byte first: 29.97 x 256 = 7672.32, cut to 7672 = 0x1DF8 and
  // written F8 1D. In the last row 0.05 px is a single twip, so the RECT needs 2-bit fields and
  // fits in 2 bytes.
  const Row rows[] = {
      {550, 400, 12, 255, 255, 255, "78 00 05 5F 00 00 0F A0 00", "00 0C 01 00 43 02 FF FF FF"},
      {468, 60, 29.97, 0x12, 0x34, 0x56, "78 00 04 92 00 00 02 58 00", "F8 1D 01 00 43 02 12 34 56"},
      {0.05, 0, 0.5, 0, 0, 0, "10 80", "80 00 01 00 43 02 00 00 00"},
  };
  for (const auto& row : rows) {
    swf::SWFMovie movie;
    movie.setDimension(row.w, row.h);
    movie.setRate(row.fps);
    movie.setBackground(row.r, row.g, row.b);
    auto bytes = movie.saveToMemory(-1);
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    std::string all = hex(*bytes);
    std::string expect = std::string(row.rect) + " " + row.rateAndBackground + " 40 00 00 00";
    // Skips signature, version and file length: 8 bytes at three characters each make 24.
    EXPECT_EQ(all.substr(24), expect) << row.w << "x" << row.h;
  }
}

TEST(Movie, compressed_file_keeps_the_header_and_the_uncompressed_length) {
  swf::SWFMovie movie;
  auto clip = swf::SWFMovieClip::create();
  for (int i = 0; i < 50; ++i) clip->add(dot()).moveTo(i, i);
  clip->nextFrame();
  movie.add(std::move(clip));
  auto plain = movie.saveToMemory(-1);
  ASSERT_TRUE(plain.ok());
  for (int level : {0, 1, 6, 9}) {
    auto packed = movie.saveToMemory(level);
    ASSERT_TRUE(packed.ok()) << packed.error();
    const Bytes& p = *packed;
    // The first byte turns from F to C (0x43). The other seven, with the length of the
    // uncompressed file among them, must match the plain save.
    EXPECT_EQ(hex(p.data(), 8), "43 " + hex(plain->data() + 1, 7)) << level;
    Bytes body(plain->size() - 8);
    uLongf n = uLongf(body.size());
    ASSERT_EQ(uncompress(body.data(), &n, p.data() + 8, uLong(p.size() - 8)), Z_OK) << level;
    EXPECT_EQ(n, body.size());
    EXPECT_TRUE(std::equal(body.begin(), body.end(), plain->begin() + 8)) << level;
    // Level 0 stores the data as it is, and the zlib wrapping then makes the file longer, so there
    // is no gain to check.
    if (level > 0) {
      EXPECT_LT(p.size(), plain->size()) << level;
    }
  }
}

TEST(Movie, refuses_what_the_header_cannot_hold) {
  struct Row {
    const char* name;
    std::function<void(swf::SWFMovie&)> set;
    int level;
    const char* says;
  };
  // Levels -2 and 10 lie just outside the range, and a rate of 256 is the first whole number too
  // big for 8.8 fixed point. In the null clip row nextFrame is still called on what add returns,
  // so the error is expected from the save and not from add.
  const Row rows[] = {
      {"level below -1", [](swf::SWFMovie&) {}, -2, "compression level -2"},
      {"level above 9", [](swf::SWFMovie&) {}, 10, "compression level 10"},
      {"zero rate", [](swf::SWFMovie& m) { m.setRate(0); }, -1, "frame rate"},
      {"rate 256", [](swf::SWFMovie& m) { m.setRate(256); }, -1, "frame rate"},
      {"negative width", [](swf::SWFMovie& m) { m.setDimension(-1, 10); }, -1, "dimension"},
      {"nan height", [](swf::SWFMovie& m) { m.setDimension(10, std::nan("")); }, -1, "dimension"},
      {"null clip", [](swf::SWFMovie& m) { m.add(std::unique_ptr<swf::SWFMovieClip>()).nextFrame(); }, 9, "nothing"},
  };
  for (const auto& row : rows) {
    swf::SWFMovie movie;
    row.set(movie);
    auto bytes = movie.saveToMemory(row.level);
    ASSERT_FALSE(bytes.ok()) << row.name;
    EXPECT_NE(bytes.error().find(row.says), std::string::npos) << row.name << ": " << bytes.error();
  }
  swf::SWFMovie v5(5);
  EXPECT_FALSE(v5.saveToMemory(-1).ok());
}

// Which tags the file holds, and the ids they name.
struct Seen {
  std::vector<std::string> items;
  // Adds exactly one string for one tag, which lets the sprite case take items[0] of a nested
  // Seen.
  void tag(const Tag& t) {
    BitReader r(t.body);
    switch (t.code) {
      case swf::kTagPlaceObject2: {
        std::uint8_t flags = r.u8();
        std::uint16_t depth = r.u16();
        std::string s = "place " + std::to_string(depth);
        // Flag 2 says that a character id follows. A tag that just moves an item has none and is
        // listed by depth alone.
        if (flags & 2) s += " id " + std::to_string(r.u16());
        items.push_back(s);
        break;
      }
      case swf::kTagDefineSprite: {
        std::string s = "sprite " + std::to_string(r.u16()) + " [";
        // The nested tags start after the sprite's two 16-bit fields, its id and its frame count.
        for (const Tag& inner : readTags(t.body.data() + 4, t.body.size() - 4)) {
          Seen sub;
          sub.tag(inner);
          s += sub.items.empty() ? "" : sub.items[0] + "; ";
        }
        items.push_back(s + "]");
        break;
      }
      case swf::kTagDefineShape3: items.push_back("shape " + std::to_string(r.u16())); break;
      case swf::kTagDefineButton2: items.push_back("button " + std::to_string(r.u16())); break;
      case swf::kTagDefineFont2: items.push_back("font " + std::to_string(r.u16())); break;
      case swf::kTagDefineEditText: {
        std::uint16_t id = r.u16();
        readRect(r);
        // The lowest bit of the first flags byte tells whether a font id is present. That id comes
        // after the second flags byte, which has to be read past first.
        bool hasFont = r.u8() & 1;
        r.u8();
        items.push_back("text " + std::to_string(id) + (hasFont ? " font " + std::to_string(r.u16()) : ""));
        break;
      }
      case swf::kTagSetBackgroundColor: items.push_back("background"); break;
      case swf::kTagShowFrame: items.push_back("show"); break;
      case swf::kTagEnd: items.push_back("end"); break;
      default: items.push_back("tag " + std::to_string(t.code));
    }
  }
};

TEST(Movie, definitions_come_before_use_with_ids_in_file_order) {
  swf::SWFMovie movie;
  auto font = swf::SWFBrowserFont::create("Arial");
  ASSERT_TRUE(font.ok());

  // Built out of order: the second clip before the button and the first.
  auto clip2 = swf::SWFMovieClip::create();
  for (int i = 0; i < 2; ++i) {
    auto text = swf::SWFTextField::create();
    text->setFont(*font);
    ASSERT_TRUE(text->addString("x").ok());
    clip2->add(std::move(text));
  }
  clip2->nextFrame();
  auto button = swf::SWFButton::create();
  button->addShape(dot(), swf::kButtonAllStates);
  auto clip1 = swf::SWFMovieClip::create();
  clip1->add(dot());
  clip1->add(dot());
  clip1->nextFrame();

  movie.add(std::move(clip1));
  movie.add(std::move(button));
  movie.add(std::move(clip2));
  File f = saved(movie);
  ASSERT_TRUE(f.ok);
  EXPECT_EQ(f.frames, 1);
  Seen seen;
  for (const Tag& t : f.tags) seen.tag(t);
  // Ids follow the order of adding to the movie, not of creation: clip1 takes 1 to 3, the button 4
  // and 5, clip2 6 to 9. What a character uses is numbered before it, and the font shared by both
  // texts is defined once.
  EXPECT_EQ(seen.items, (std::vector<std::string>{
                            "background",
                            "shape 1", "shape 2", "sprite 3 [place 1 id 1; place 2 id 2; show; end; ]",
                            "place 1 id 3",
                            "shape 4", "button 5", "place 2 id 5",
                            "font 6", "text 7 font 6", "text 8 font 6",
                            "sprite 9 [place 1 id 7; place 2 id 8; show; end; ]", "place 3 id 9",
                            "show", "end"}));

  // Saving again writes the same file.
  auto again = movie.saveToMemory(-1);
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(*again, f.plain);
}

TEST(Movie, sprite_frame_count_is_its_number_of_show_frames) {
  swf::SWFMovie movie;
  // 499 is 0x01F3, so it needs both bytes of the 16-bit frame count read below.
  const int counts[] = {0, 1, 499};
  for (int n : counts) {
    auto clip = swf::SWFMovieClip::create();
    clip->add(dot());
    for (int i = 0; i < n; ++i) clip->nextFrame();
    EXPECT_EQ(clip->frameCount(), n);
    movie.add(std::move(clip));
  }
  File f = saved(movie, 9);
  ASSERT_TRUE(f.ok);
  EXPECT_EQ(f.signature, "CWS");
  EXPECT_EQ(f.length, f.plain.size());
  std::size_t k = 0;
  for (const Tag& t : f.tags) {
    if (t.code != swf::kTagDefineSprite) continue;
    std::uint16_t frames = std::uint16_t(t.body[2] | t.body[3] << 8);
    int shows = 0;
    for (const Tag& inner : readTags(t.body.data() + 4, t.body.size() - 4)) shows += inner.code == swf::kTagShowFrame;
    EXPECT_EQ(frames, counts[k]);
    EXPECT_EQ(shows, counts[k]);
    ++k;
  }
  EXPECT_EQ(k, 3u);
}

TEST(Movie, sprites_hold_only_control_tags) {
  swf::SWFMovie movie;
  auto clip = swf::SWFMovieClip::create();
  auto text = swf::SWFTextField::create();
  auto font = swf::SWFBrowserFont::create("Verdana");
  ASSERT_TRUE(font.ok());
  text->setFont(*font);
  clip->add(std::move(text));
  auto morph = swf::SWFMorph::create();
  // One edge in both shapes, because a morph whose edge counts differ is refused.
  morph->getShape1().drawLine(1, 1);
  morph->getShape2().drawLine(2, 2);
  swf::SWFDisplayItem& m = clip->add(std::move(morph));
  clip->nextFrame();
  m.setRatio(0.5);
  m.remove();
  clip->nextFrame();
  movie.add(std::move(clip));
  File f = saved(movie);
  for (const Tag& t : f.tags) {
    if (t.code != swf::kTagDefineSprite) continue;
    for (const Tag& inner : readTags(t.body.data() + 4, t.body.size() - 4)) {
      EXPECT_TRUE(inner.code == swf::kTagPlaceObject2 || inner.code == swf::kTagRemoveObject2 ||
                  inner.code == swf::kTagShowFrame || inner.code == swf::kTagEnd)
          << inner.code;
    }
  }
}

}  // namespace
