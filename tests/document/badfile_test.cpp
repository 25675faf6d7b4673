// Files the reader refuses: damaged, truncated, of another kind, of a newer
// format, or holding values the editor never makes. Each gives a message
// naming the file and the fault.
#include <zlib.h>

#include "tests/document/document_fixture.h"

namespace {

using json = nlohmann::json;

class BadFile : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    SetSpan(0, 9, {1, 5});
    AddPath(1, 0)->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(100.0f, 100.0f));
    AddText(1, 0);
    AddPath(5, 0);
    for (int k : {1, 5}) view.UpdateEmptyFlag(0, k);
    good = Save(view, In("good.fat"));
  }
  // The message of opening bytes as a file; empty when it opens.
  std::string Refusal(const std::string& bytes) {
    const std::string path = In("bad.fat");
    WriteFile(path, bytes);
    auto loaded = LoadFatFile(path);
    if (loaded) return "";
    EXPECT_NE(loaded.error().find(path), std::string::npos) << loaded.error();
    return loaded.error();
  }
  // The good file with one change to its lines.
  std::string Edited(const std::function<void(std::vector<json>&)>& edit) {
    auto lines = LinesOf(good);
    edit(lines);
    return Packed(lines);
  }
  static json& FirstPath(std::vector<json>& l) { return l[1]["objects"][0]; }

  std::string good;
};

TEST_F(BadFile, damaged_truncated_and_foreign_files_are_refused) {
  std::string flipped = good;
  flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x5A);
  std::string crc = good;
  crc[crc.size() - 6] = char(crc[crc.size() - 6] ^ 1);  // the stored checksum
  std::string bomb(65u << 20, ' ');
  auto packedBomb = Gzip(bomb);
  auto packedText = Gzip("Dear reader,\nthis is a letter.\n");
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  struct Case {
    const char* name;
    std::string bytes, phrase;
  } cases[] = {
      {"cut in half", good.substr(0, good.size() / 2), "truncated"},
      {"cut before its checksum", good.substr(0, good.size() - 4), "truncated"},
      {"a byte changed", flipped, "damaged"},
      {"checksum changed", crc, "damaged"},
      {"bytes after the end", good + "xyz", "stray bytes"},
      {"a picture", png, "not a Zolt drawing"},
      {"a text file", "hello\n", "not a Zolt drawing"},
      {"compressed text", std::string(packedText->begin(), packedText->end()), "not a Zolt drawing"},
      {"JSON of another kind", "{\"format\": \"spreadsheet\"}\n", "not a Zolt drawing"},
      {"broken JSON", "{\"format\": \"zolt-drawing\",\n", "not well-formed"},
      {"unpacks to a huge text", std::string(packedBomb->begin(), packedBomb->end()), "more than 64 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(Refusal(c.bytes).find(c.phrase), std::string::npos) << Refusal(c.bytes);
  }
}

TEST_F(BadFile, values_the_editor_never_makes_are_refused_with_where_they_are) {
  using Lines = std::vector<json>;
  struct Case {
    const char* name;
    std::function<void(Lines&)> edit;
    std::string phrase;
  } cases[] = {
      {"newer major version", [](Lines& l) { l[0]["version"] = {2, 0}; }, "newer Zolt (format 2.0)"},
      {"unreadable version", [](Lines& l) { l[0]["version"] = "1.0"; }, "version is unreadable"},
      {"movie too wide", [](Lines& l) { l[0]["movie"]["width"] = 5000; }, "movie settings: \"width\" is 5000, outside 0 to 1200"},
      {"compression -2", [](Lines& l) { l[0]["movie"]["compression"] = -2; }, "\"compression\" is -2"},
      {"a hundred plays", [](Lines& l) { l[0]["movie"]["plays"] = 100; }, "movie settings: \"plays\" is 100, outside 0 to 99"},
      {"plays in words", [](Lines& l) { l[0]["movie"]["plays"] = "3"; }, "\"plays\" must be a whole number"},
      {"end frame 0 written", [](Lines& l) { l[0]["movie"]["endFrame"] = 0; }, "\"endFrame\" is 0, outside 1 to 499"},
      {"end frame past 499", [](Lines& l) { l[0]["movie"]["endFrame"] = 500; }, "\"endFrame\" is 500"},
      {"colour in words", [](Lines& l) { l[0]["swatches"]["line"] = "red"; }, "swatches: \"line\" must be a colour"},
      {"span beyond frame 499", [](Lines& l) { l[0]["layers"][0]["spanEnd"] = 500; }, "\"spanEnd\" is 500, outside 1 to 499"},
      {"three layers", [](Lines& l) { l[0]["layers"].erase(3); }, "exactly 4 layers"},
      {"keyframe beyond the span", [](Lines& l) { l[2]["frame"] = 12; }, "line 3, layer 0: \"frame\" is 12, outside 1 to 9"},
      {"keyframe beyond 499", [](Lines& l) { l[2]["frame"] = 500; }, "\"frame\" is 500"},
      {"first keyframe not at 1", [](Lines& l) { l[1]["frame"] = 2; }, "first keyframe must be at frame 1"},
      {"keyframes out of order", [](Lines& l) { std::swap(l[1], l[2]); }, "first keyframe must be at frame 1"},
      {"a keyframe line lost", [](Lines& l) { l.erase(l.begin() + 2); }, "2 keyframes are announced, 1 follow"},
      {"layers out of order", [](Lines& l) { std::swap(l[3], l[4]); }, "announced"},
      {"tween with no keyframe after it", [](Lines& l) { l[2]["tween"] = true; }, "keyframe at frame 5: its motion tween has no keyframe after it"},
      {"depth outside its layer", [](Lines& l) { FirstPath(l)["depth"] = 150; }, "object 1: \"depth\" is 150, outside its layer's 0 to 99"},
      {"negative depth", [](Lines& l) { FirstPath(l)["depth"] = -5; }, "\"depth\" is -5"},
      {"NaN written as null", [](Lines& l) { FirstPath(l)["x"] = nullptr; }, "\"x\" must be a number"},
      {"coordinate far off", [](Lines& l) { FirstPath(l)["y"] = 1e7; }, "\"y\" is 1e+07, outside -100000 to 100000"},
      {"number too large for any float", [](Lines& l) { FirstPath(l)["x"] = 1e300; }, "outside"},
      {"scale zero", [](Lines& l) { FirstPath(l)["scale"] = 0; }, "\"scale\" is 0, outside 0.01 to 100"},
      {"endless angle", [](Lines& l) { FirstPath(l)["angle"] = 1e9; }, "\"angle\" is 1e+09"},
      {"points not in threes", [](Lines& l) { FirstPath(l)["points"].erase(0); FirstPath(l)["points"].erase(0); }, "multiple of three"},
      {"point as text", [](Lines& l) { FirstPath(l)["points"][5] = "3"; }, "control point 3 y must be a number"},
      {"centre beyond every integer", [](Lines& l) { FirstPath(l)["gradient"]["centre"][0] = 18446744073709551615ull; }, "gradient centre x is 18446744073709551615, outside -100000 to 100000"},
      {"eleven stops", [](Lines& l) { FirstPath(l)["gradient"]["stops"] = 11; }, "\"stops\" is 11, outside 1 to 10"},
      {"eleven colours", [](Lines& l) { FirstPath(l)["gradient"]["colors"].push_back("#ff000000"); }, "\"colors\" holds 11 entries, more than the 10"},
      {"position beyond 1", [](Lines& l) { FirstPath(l)["gradient"]["positions"][3] = 1.5; }, "gradient position 3 is 1.5"},
      {"unknown kind", [](Lines& l) { FirstPath(l)["type"] = "star"; }, "\"type\" is \"star\""},
      {"font size 2000", [](Lines& l) { l[1]["objects"][1]["size"] = 2000; }, "object 2: \"size\" is 2000"},
      {"zero in a text", [](Lines& l) { l[1]["objects"][1]["text"] = std::string("a\0b", 3); }, "zero character"},
      {"huge object count", [](Lines& l) { l[2]["objects"] = json::array(); for (int i = 0; i < 10001; ++i) l[2]["objects"].push_back(0); }, "holds 10001 entries, more than the 10000"},
      {"huge point count", [](Lines& l) { FirstPath(l)["points"] = std::vector<int>(600006, 1); }, "more than the 600000"},
      {"a keyframe line broken", [](Lines& l) { l[2] = "not an object"; }, "line 3: must be an object"},
      {"opacity beyond 100", [](Lines& l) { FirstPath(l)["opacity"] = 150; }, "\"opacity\" is 150, outside 0 to 100"},
      {"unknown easing", [](Lines& l) { l[1]["easing"] = "bounce"; }, "\"easing\" is \"bounce\", not linear"},
      {"easing of three numbers", [](Lines& l) { l[1]["easing"] = {0.1, 0.2, 0.3}; }, "a name or a list of 4 numbers"},
      {"easing x beyond the tween", [](Lines& l) { l[1]["easing"] = {0.1, 0.2, 1.3, 1}; }, "the easing's x2 is 1.3, outside 0 to 1"},
      {"easing y far out", [](Lines& l) { l[1]["easing"] = {0.1, -3, 0.3, 1}; }, "the easing's y1 is -3, outside -1 to 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = Refusal(Edited(c.edit));
    EXPECT_NE(message.find(c.phrase), std::string::npos) << message;
  }
}

TEST_F(BadFile, a_line_that_is_not_json_is_named) {
  std::string text = *Gunzip(reinterpret_cast<const std::uint8_t*>(good.data()), good.size(), 1u << 30);
  const std::size_t headEnd = text.find('\n');
  ASSERT_NE(headEnd, std::string::npos);
  text = text.substr(0, headEnd + 1) + "#" + text.substr(headEnd + 1);
  auto packed = Gzip(text);
  const std::string message = Refusal(std::string(packed->begin(), packed->end()));
  EXPECT_NE(message.find("line 2 is not well-formed JSON"), std::string::npos) << message;
}

TEST_F(BadFile, deep_nesting_is_refused_without_exhausting_the_stack) {
  const std::string million = std::string(1000000, '[') + std::string(1000000, ']');
  const std::string inVersion = "{\"format\":\"zolt-drawing\",\"version\":" + million + "}\n";
  EXPECT_NE(Refusal(inVersion).find("first line nests values deeper than 64 levels"), std::string::npos)
      << Refusal(inVersion);
  auto lines = LinesOf(good);
  std::string text = lines[0].dump() + "\n{\"layer\":0,\"frame\":1,\"x\":" + million + "}\n";
  EXPECT_NE(Refusal(text).find("line 2 nests values deeper"), std::string::npos) << Refusal(text);
}

TEST_F(BadFile, a_byte_order_mark_before_the_text_is_passed_over) {
  const std::string text = *Gunzip(reinterpret_cast<const std::uint8_t*>(good.data()), good.size(), 1u << 30);
  auto packed = Gzip("\xEF\xBB\xBF" + text);
  for (const std::string& bytes : {"\xEF\xBB\xBF" + text, std::string(packed->begin(), packed->end())}) {
    EXPECT_EQ(Refusal(bytes), "");
    auto opened = LoadFatFile(In("bad.fat"));
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(opened->drawing.keyframes.size(), 5u);
  }
}

}  // namespace
