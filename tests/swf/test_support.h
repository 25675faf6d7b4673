// Helpers of the writer's tests: bytes as hex text (so expectations read
// like the hand-worked bytes and failures show where they differ) and the
// tags a character or movie writes.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "swf/definer.h"
#include "swf/swf.h"
#include "tests/swf/swf_reader.h"

namespace swftest {

inline std::string hex(const std::uint8_t* p, std::size_t n) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (std::size_t i = 0; i < n; ++i) {
    if (i) s += ' ';
    s += digits[p[i] >> 4];
    s += digits[p[i] & 15];
  }
  return s;
}
inline std::string hex(const Bytes& b) { return hex(b.data(), b.size()); }

inline Bytes fromHex(const std::string& text) {
  Bytes b;
  std::size_t i = 0;
  for (;;) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size()) break;
    b.push_back(std::uint8_t(std::stoi(text.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return b;
}

// What writing c into an empty movie puts in the file: its tags and those
// of what it uses, ids from 1.
inline Bytes defineBytes(const swf::SWFCharacter& c) {
  swf::BitWriter out;
  swf::detail::Definer d(out);
  auto id = d.require(c);
  EXPECT_TRUE(id.ok()) << id.error();
  return out.take();
}

inline std::vector<Tag> defineTags(const swf::SWFCharacter& c) {
  Bytes b = defineBytes(c);
  b.push_back(0);  // an End tag, for readTags
  b.push_back(0);
  std::vector<Tag> tags = readTags(b.data(), b.size());
  tags.pop_back();
  return tags;
}

inline File saved(const swf::SWFMovie& movie, int level = -1) {
  auto bytes = movie.saveToMemory(level);
  EXPECT_TRUE(bytes.ok()) << bytes.error();
  if (!bytes.ok()) return File{};
  return readFile(*bytes);
}

// The smallest shape: one straight edge of one pixel.
inline std::unique_ptr<swf::SWFShape> dot() {
  auto s = swf::SWFShape::create();
  s->drawLine(1, 0);
  return s;
}

}  // namespace swftest
