// Movies written by the library, decoded by swf-parser (through swfdump.mjs,
// which also refuses malformed files) and compared with what was written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>

#include <zlib.h>

#include "swf/swf.h"
#include "tests/support/swfbytes.h"
#include "tests/support/swfshapes.h"
#include "tests/support/swftools.h"

namespace {

using nlohmann::json;
using swfbytes::Bytes;
using swftools::tagsNamed;

std::vector<int> codes(const json& tags) {
  std::vector<int> out;
  for (const auto& t : tags) out.push_back(t.at("code").get<int>());
  return out;
}

json only(const json& tags, const std::string& name) {
  auto found = tagsNamed(tags, name);
  if (found.size() != 1)
    throw std::runtime_error("expected one " + name + ", found " + std::to_string(found.size()));
  return found[0];
}

json rect(int xMin, int xMax, int yMin, int yMax) {
  return {{"xMin", xMin}, {"xMax", xMax}, {"yMin", yMin}, {"yMax", yMax}};
}
json rgba(int r, int g, int b, int a = 255) { return {{"r", r}, {"g", g}, {"b", b}, {"a", a}}; }

Bytes save(const swf::SWFMovie& movie, int level = -1) {
  auto bytes = movie.saveToMemory(level);
  if (!bytes) throw std::runtime_error("save failed: " + bytes.error());
  return std::move(bytes).value();
}

json parse(const swf::SWFMovie& movie, int level = -1) { return swftools::parseBytes(save(movie, level)); }

// A w x h px rectangle with its top-left corner at (x, y), filled on the
// right of its clockwise outline.
// Edge deltas of a decoded shape, added up.
std::pair<long, long> deltaSum(const json& records, const char* key = "delta") {
  long x = 0, y = 0;
  for (const auto& r : records)
    if (r.at("type") == "Edge") {
      x += r.at(key).at("x").get<long>();
      y += r.at(key).at("y").get<long>();
    }
  return {x, y};
}

int edges(const json& records) {
  int n = 0;
  for (const auto& r : records) n += r.at("type") == "Edge";
  return n;
}

// --- the tool itself -------------------------------------------------------

// The dump's conventions, on bytes assembled by hand.
TEST(ParserTool, DecodesAHandMadeMovie) {
  json m = swftools::parseBytes(swfbytes::movingSquare());
  const json& h = m.at("header");
  EXPECT_EQ(h.at("signature"), "FWS");
  EXPECT_EQ(h.at("version"), 6);
  EXPECT_EQ(h.at("frameCount"), 3);
  EXPECT_EQ(h.at("frameRate"), 12.0);
  EXPECT_EQ(h.at("frameSize"), rect(0, 8000, 0, 6000));
  const json& tags = m.at("tags");
  EXPECT_EQ(codes(tags), (std::vector<int>{9, 32, 26, 1, 26, 1, 26, 1}));
  EXPECT_EQ(tags[0].at("color"), json({{"r", 255}, {"g", 255}, {"b", 255}}));
  EXPECT_EQ(tags[1].at("shape").at("initialStyles").at("fill")[0],
            json({{"type", "Solid"}, {"color", rgba(255, 0, 0)}}));
  EXPECT_EQ(tags[1].at("shape").at("records").size(), 5u);
  EXPECT_EQ(tags[2].at("matrix"), json({{"scaleX", 65536}, {"scaleY", 65536}, {"rotateSkew0", 0},
                                        {"rotateSkew1", 0}, {"translateX", 400}, {"translateY", 400}}));
  EXPECT_FALSE(tags[2].at("isUpdate"));
  EXPECT_TRUE(tags[4].at("isUpdate"));
  EXPECT_EQ(tags[4].at("matrix").at("translateX"), 2400);
}

Bytes withLength(Bytes file) {
  std::uint32_t n = std::uint32_t(file.size());
  for (int i = 0; i < 4; ++i) file[4 + i] = std::uint8_t(n >> (8 * i));
  return file;
}

// swf-parser alone reads past all of these; the dump must refuse each.
TEST(ParserTool, RefusesFaultsThePlayerWouldTolerate) {
  using namespace swfbytes;
  const Bytes good = movingSquare();
  auto longer = good;
  longer[4]++;
  auto moreFrames = good;
  moreFrames[19] = 4;  // frame count, after the 9-byte RECT and the rate
  auto noEnd = withLength(Bytes(good.begin(), good.end() - 2));
  auto trailing = good;
  trailing.push_back(0);
  trailing = withLength(trailing);
  auto cut = Bytes(good.begin(), good.end() - 5);
  Bytes overlong = tag(26, {0x06, 1, 0, 1, 0});
  overlong[0] = std::uint8_t((26 << 6) | 60);  // says 60 body bytes, has 5
  Bytes sprite;
  u16(sprite, 2);
  u16(sprite, 0);
  append(sprite, square(3, 100, 0, 0, 0));
  append(sprite, tag(0, {}));
  Bytes font{1, 0, 0, 1, 1, 'x', 0, 0, 7, 0};  // glyph-less DefineFont2, code table offset 7

  struct Case {
    const char* what;
    Bytes bytes;
    const char* says;
  } cases[] = {
      {"length field", longer, "file length"},
      {"frame count", moreFrames, "the timeline has 3"},
      {"missing End", noEnd, "no End tag"},
      {"bytes after End", trailing, "after the End tag"},
      {"cut short", cut, "runs past the end"},
      {"tag length", movie(6, 10, 10, 12 << 8, 0, {overlong}), "runs past the end"},
      {"unread body", movie(6, 10, 10, 12 << 8, 1, {tag(1, {0})}), "left unread"},
      {"undefined id", movie(6, 10, 10, 12 << 8, 1, {placeNew(1, 7, 0, 0), showFrame()}), "before it is defined"},
      {"empty depth", movie(6, 10, 10, 12 << 8, 1, {moveTo(2, 0, 0), showFrame()}), "which is empty"},
      {"taken depth",
       movie(6, 10, 10, 12 << 8, 1, {square(1, 20, 0, 0, 0), placeNew(1, 1, 0, 0), placeNew(1, 1, 0, 0), showFrame()}),
       "which is taken"},
      {"newer tag", movie(6, 10, 10, 12 << 8, 0, {tag(69, {0, 0, 0, 0})}), "needs file version 8"},
      {"definition in a clip", movie(6, 10, 10, 12 << 8, 0, {tag(39, sprite)}), "not allowed inside"},
      {"action without End", movie(6, 10, 10, 12 << 8, 0, {tag(12, {0x07})}), "no End action"},
      {"device font tail", movie(6, 10, 10, 12 << 8, 0, {tag(48, font)}), "code table offset 7"},
      {"bad signature", Bytes{'X', 'W', 'S', 6, 8, 0, 0, 0}, "signature"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      swftools::parseBytes(c.bytes);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(swftools::inspectBytes(moreFrames).at("problems").size(), 1u);
}

// --- header and file ---------------------------------------------------------

TEST(ParsedMovie, HeaderHasStageRateFramesAndBackground) {
  for (double rate : {24.0, 12.5}) {
    SCOPED_TRACE(rate);
    swf::SWFMovie movie(6);
    movie.setDimension(320, 240);
    movie.setRate(rate);
    movie.setBackground(10, 20, 30);
    movie.add(swf::SWFMovieClip::create()).add(box(0, 0, 10, 10, {1, 2, 3, 255}));
    json m = parse(movie);
    const json& h = m.at("header");
    EXPECT_EQ(h.at("version"), 6);
    EXPECT_EQ(h.at("frameSize"), rect(0, 6400, 0, 4800));
    EXPECT_EQ(h.at("frameRateRaw"), int(rate * 256));
    EXPECT_EQ(h.at("frameCount"), 1);
    const json& tags = m.at("tags");
    ASSERT_FALSE(tags.empty());
    EXPECT_EQ(tags[0].at("tag"), "SetBackgroundColor");
    EXPECT_EQ(tags[0].at("color"), json({{"r", 10}, {"g", 20}, {"b", 30}}));
    EXPECT_EQ(tagsNamed(tags, "ShowFrame").size(), 1u);
    EXPECT_EQ(tags.back().at("tag"), "ShowFrame");
  }
}

TEST(ParsedMovie, VersionSevenDiffersOnlyInTheHeader) {
  json parsed[2];
  for (int v : {6, 7}) {
    swf::SWFMovie movie(v);
    movie.add(swf::SWFMovieClip::create()).add(box(0, 0, 10, 10, {1, 2, 3, 255}));
    parsed[v - 6] = parse(movie);
    EXPECT_EQ(parsed[v - 6].at("header").at("version"), v);
  }
  EXPECT_EQ(parsed[0].at("tags"), parsed[1].at("tags"));
}

TEST(ParsedMovie, CompressionLevelPicksSignatureNotContent) {
  swf::SWFMovie movie(6);
  auto& clip = movie.add(swf::SWFMovieClip::create());
  for (int i = 0; i < 20; ++i) clip.add(box(i * 5, i * 3, 40, 30, {std::uint8_t(i * 10), 0, 0, 255}));
  clip.nextFrame();
  json plain = parse(movie, -1);
  EXPECT_EQ(plain.at("header").at("signature"), "FWS");
  EXPECT_EQ(save(movie, 6), save(movie, 6));  // saving again writes the same file
  for (int level = 0; level <= 9; ++level) {
    SCOPED_TRACE(level);
    json packed = parse(movie, level);
    EXPECT_EQ(packed.at("header").at("signature"), "CWS");
    EXPECT_EQ(packed.at("header").at("fileLength"), plain.at("header").at("fileLength"));
    EXPECT_EQ(packed.at("tags"), plain.at("tags"));
  }
  // Saved to a file: the same bytes as in memory.
  auto path = std::filesystem::temp_directory_path() / ("zolt-parsed-" + std::to_string(getpid()) + ".swf");
  auto written = movie.save(path.string(), 9);
  ASSERT_TRUE(written) << written.error();
  json fromFile = swftools::parseFile(path.string());
  EXPECT_EQ(*written, std::filesystem::file_size(path));
  std::ifstream in(path, std::ios::binary);
  Bytes onDisk{std::istreambuf_iterator<char>(in), {}};
  std::filesystem::remove(path);
  EXPECT_EQ(onDisk, save(movie, 9));
  EXPECT_EQ(fromFile.at("tags"), plain.at("tags"));
}

// Every kind of content, mixed by a seeded generator into one movie: the file
// must stay well-formed (the dump checks lengths, ids, depths, frame counts).
TEST(ParsedMovie, VariedContentIsWellFormed) {
  std::mt19937 rng(20240607);
  auto real = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  auto integer = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  auto byte = [&] { return std::uint8_t(integer(0, 255)); };
  QImage picture(9, 7, QImage::Format_RGB32);
  picture.fill(QColor(10, 200, 30));
  const Bytes jpeg = swftools::jpegBytes(picture);
  auto font = swf::SWFBrowserFont::create("_serif");
  ASSERT_TRUE(font);

  swf::SWFMovie movie(6);
  movie.setDimension(777, 555);
  movie.setRate(29.97);
  int expectedFrames = 0;
  std::map<std::string, std::size_t> defined;  // what the tags must hold
  for (int c = 0; c < 12; ++c) {
    auto& clip = movie.add(swf::SWFMovieClip::create());
    std::vector<swf::SWFDisplayItem*> items;
    for (int f = integer(1, 5); f > 0; --f) {
      switch (integer(0, 4)) {
        case 0: {
          auto s = swf::SWFShape::create();
          std::vector<swf::SWFFill> fills;
          for (int i = integer(0, 1) ? 300 : integer(0, 3); i > 0; --i) fills.push_back(s->addSolidFill(byte(), byte(), byte(), byte()));
          swf::SWFGradient g;
          for (int i = integer(1, 8); i > 0; --i) ASSERT_TRUE(g.addEntry(real(0, 1), byte(), byte(), byte(), byte()));
          fills.emplace_back(s->addGradientFillStyle(g, integer(0, 1) ? swf::kFillLinearGradient : swf::kFillRadialGradient));
          s->movePenTo(real(-500, 500), real(-500, 500));
          for (int e = integer(1, 30); e > 0; --e) {
            if (integer(0, 5) == 0) s->setLine(std::uint16_t(integer(0, 300)), byte(), byte(), byte(), byte());
            if (integer(0, 3) == 0) s->setRightFill(fills[integer(0, int(fills.size()) - 1)]);
            if (integer(0, 3) == 0) s->setLeftFill(fills[integer(0, int(fills.size()) - 1)]);
            if (integer(0, 6) == 0) s->movePenTo(real(-500, 500), real(-500, 500));
            if (integer(0, 1))
              s->drawLine(real(-5000, 5000), real(-300, 300));
            else
              s->drawCurveTo(real(-900, 900), real(-900, 900), real(-900, 900), real(-900, 900));
          }
          items.push_back(&clip.add(std::move(s)));
          ++defined["DefineShape3"];
          break;
        }
        case 1: {
          auto m = swf::SWFMorph::create();
          int edgesEach = integer(1, 8);
          for (swf::SWFShape* s : {&m->getShape1(), &m->getShape2()}) {
            s->setRightFill(s->addSolidFill(byte(), byte(), byte(), byte()));
            s->setLine(std::uint16_t(integer(1, 100)), byte(), byte(), byte());
            s->movePenTo(real(-100, 100), real(-100, 100));
            for (int e = 0; e < edgesEach; ++e)
              if (integer(0, 1))
                s->drawLine(real(-200, 200), real(-200, 200));
              else
                s->drawCurveTo(real(-200, 200), real(-200, 200), real(-200, 200), real(-200, 200));
          }
          items.push_back(&clip.add(std::move(m)));
          ++defined["DefineMorphShape"];
          break;
        }
        case 2: {
          auto t = swf::SWFTextField::create();
          if (integer(0, 1)) {
            t->setFont(*font);
            defined["DefineFont2"] = 1;  // however many fields use it
          }
          t->setHeight(real(1, 90));
          t->setBounds(real(0, 500), real(0, 200));
          t->setAlignment(swf::TextAlign(integer(0, 3)));
          std::string text(std::size_t(integer(0, 300)), 'x');
          for (char& ch : text) ch = char(integer(32, 126));
          ASSERT_TRUE(t->addString(text + "\nÄ line"));
          items.push_back(&clip.add(std::move(t)));
          ++defined["DefineEditText"];
          break;
        }
        case 3: {
          auto b = swf::SWFBitmap::fromInput(swf::SWFInput::fromBytes(jpeg));
          ASSERT_TRUE(b) << b.error();
          items.push_back(&clip.add(std::move(b).value()));
          ++defined["DefineBitsJPEG2"];
          ++defined["DefineShape3"];  // the rectangle showing it
          break;
        }
        default:
          break;
      }
      for (auto* item : items) switch (integer(0, 6)) {
          case 0: item->moveTo(real(-2000, 2000), real(-2000, 2000)); break;
          case 1: item->rotate(real(-720, 720)); break;
          case 2: item->scaleTo(real(-5, 5), real(-5, 5)); break;
          case 3: item->setRatio(real(0, 1)); break;
          case 4: if (integer(0, 2) == 0) item->remove(); break;
          default: break;
        }
      clip.nextFrame();
      ++expectedFrames;
    }
  }
  auto button = swf::SWFButton::create();
  for (int i = 1; i <= 15; ++i) button->addShape(box(i, i, 10, 10, {byte(), byte(), byte(), byte()}), std::uint8_t(i));
  for (std::uint16_t cond : {0x0001, 0x0006, 0x00f8, 0x0100, 0x4100}) {
    auto a = swf::SWFAction::fromBytes({0x07});
    ASSERT_TRUE(a);
    button->addAction(*a, cond);
  }
  movie.add(std::move(button));
  defined["DefineShape3"] += 15;
  defined["DefineSprite"] = 12;
  defined["DefineButton2"] = 1;

  json tags = parse(movie, 9).at("tags");
  for (const auto& [name, count] : defined) EXPECT_EQ(tagsNamed(tags, name).size(), count) << name;
  int frames = 0;
  for (const auto& s : tagsNamed(tags, "DefineSprite")) frames += s.at("frameCount").get<int>();
  EXPECT_EQ(frames, expectedFrames);
}

// --- display list ------------------------------------------------------------

TEST(ParsedDisplayList, ClipFramesPlaceMoveAndRemove) {
  swf::SWFMovie movie(6);
  auto clip = swf::SWFMovieClip::create();
  auto& item = clip->add(box(0, 0, 10, 10, {255, 0, 0, 255}));
  auto& other = clip->add(box(0, 0, 5, 5, {0, 255, 0, 255}));
  item.moveTo(10, 20);
  clip->nextFrame();
  item.moveTo(30.5, 40);
  clip->nextFrame();
  item.remove();
  other.moveTo(1, 2);
  clip->nextFrame();
  movie.add(std::move(clip));
  json tags = parse(movie).at("tags");

  // What the clip uses, the clip, its placement, the root's one frame.
  EXPECT_EQ(codes(tags), (std::vector<int>{9, 32, 32, 39, 26, 1}));
  auto shapes = tagsNamed(tags, "DefineShape3");
  ASSERT_EQ(shapes.size(), 2u);
  json sprite = only(tags, "DefineSprite");
  EXPECT_EQ(sprite.at("frameCount"), 3);
  const json& inner = sprite.at("tags");
  ASSERT_EQ(codes(inner), (std::vector<int>{26, 26, 1, 26, 1, 28, 26, 1}));
  // Frame 1: both placed, in depth order, the first where it was moved.
  EXPECT_FALSE(inner[0].at("isUpdate"));
  EXPECT_EQ(inner[0].at("depth"), 1);
  EXPECT_EQ(inner[0].at("characterId"), shapes[0].at("id"));
  EXPECT_EQ(inner[0].at("matrix").at("translateX"), 200);
  EXPECT_EQ(inner[0].at("matrix").at("translateY"), 400);
  EXPECT_EQ(inner[1].at("depth"), 2);
  EXPECT_EQ(inner[1].at("characterId"), shapes[1].at("id"));
  EXPECT_EQ(inner[1].at("matrix").at("translateX"), 0);
  // Frame 2: a move of depth 1 only, with no character.
  EXPECT_TRUE(inner[3].at("isUpdate"));
  EXPECT_EQ(inner[3].at("depth"), 1);
  EXPECT_FALSE(inner[3].contains("characterId"));
  EXPECT_EQ(inner[3].at("matrix").at("translateX"), 610);
  EXPECT_EQ(inner[3].at("matrix").at("translateY"), 800);
  // Frame 3: removal first, then the other item's move.
  EXPECT_EQ(inner[5].at("depth"), 1);
  EXPECT_TRUE(inner[6].at("isUpdate"));
  EXPECT_EQ(inner[6].at("depth"), 2);
  EXPECT_EQ(inner[6].at("matrix").at("translateX"), 20);
  // The clip itself goes on the root timeline.
  json place = only(tags, "PlaceObject2");
  EXPECT_EQ(place.at("characterId"), sprite.at("id"));
  EXPECT_EQ(place.at("depth"), 1);
}

TEST(ParsedDisplayList, AFadeIsAColourTransformOnThePlacements) {
  swf::SWFMovie movie(6);
  auto& clip = movie.add(swf::SWFMovieClip::create());
  auto& item = clip.add(box(0, 0, 10, 10, {255, 0, 0, 255}));
  item.setColorMult(1, 1, 1, 0.5);
  clip.nextFrame();
  item.setColorMult(1, 1, 1, 0);
  item.setColorAdd(0, 0, 255, 0);
  clip.nextFrame();
  item.moveTo(5, 5);
  clip.nextFrame();
  item.setColorMult(1, 1, 1, 1);
  item.setColorAdd(0, 0, 0, 0);
  clip.nextFrame();
  auto frames = swftools::clipFrames(only(parse(movie).at("tags"), "DefineSprite"));
  ASSERT_EQ(frames.size(), 4u);
  auto cx = [](int rm, int gm, int bm, int am, int ra, int ga, int ba, int aa) {
    return json{{"redMult", rm}, {"greenMult", gm}, {"blueMult", bm}, {"alphaMult", am},
                {"redAdd", ra},  {"greenAdd", ga},  {"blueAdd", ba},  {"alphaAdd", aa}};
  };
  EXPECT_EQ(frames[0][0].at("colorTransform"), cx(256, 256, 256, 128, 0, 0, 0, 0));
  EXPECT_TRUE(frames[1][0].at("isUpdate"));
  EXPECT_EQ(frames[1][0].at("colorTransform"), cx(256, 256, 256, 0, 0, 0, 255, 0));
  EXPECT_FALSE(frames[1][0].contains("matrix"));
  EXPECT_FALSE(frames[2][0].contains("colorTransform"));  // moved only
  EXPECT_EQ(frames[3][0].at("colorTransform"), cx(256, 256, 256, 256, 0, 0, 0, 0));
}

TEST(ParsedDisplayList, RootItemsTakeRisingDepths) {
  swf::SWFMovie movie(6);
  for (int i = 0; i < 3; ++i) movie.add(swf::SWFMovieClip::create());
  auto button = swf::SWFButton::create();
  button->addShape(box(0, 0, 10, 10, {0, 0, 0, 255}), swf::kButtonAllStates);
  movie.add(std::move(button));
  json tags = parse(movie).at("tags");
  auto places = tagsNamed(tags, "PlaceObject2");
  auto sprites = tagsNamed(tags, "DefineSprite");
  ASSERT_EQ(places.size(), 4u);
  ASSERT_EQ(sprites.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(places[i].at("depth"), i + 1);
    EXPECT_EQ(places[i].at("characterId"), sprites[i].at("id"));
    EXPECT_EQ(sprites[i].at("frameCount"), 0);
  }
  EXPECT_EQ(places[3].at("depth"), 4);
  EXPECT_EQ(places[3].at("characterId"), only(tags, "DefineButton2").at("id"));
}

TEST(ParsedDisplayList, MatrixFromScaleAndRotation) {
  struct Case {
    double degrees, sx, sy;
  } cases[] = {{0, 2, 0.5}, {90, 1, 1}, {30, 2, 1}, {-45, 1.5, 3}, {180, 1, 1}};
  swf::SWFMovie movie(6);
  auto& clip = movie.add(swf::SWFMovieClip::create());
  for (const auto& c : cases) {
    auto& item = clip.add(box(0, 0, 10, 10, {0, 0, 0, 255}));
    item.moveTo(-3, 7.25);
    item.scaleTo(c.sx, c.sy);
    item.rotateTo(c.degrees);
  }
  clip.nextFrame();
  json inner = only(parse(movie).at("tags"), "DefineSprite").at("tags");
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.degrees);
    const json& m = inner.at(i).at("matrix");
    double r = c.degrees * std::numbers::pi / 180;
    // Counter-clockwise on screen, whose y axis points down.
    EXPECT_NEAR(m.at("scaleX").get<double>(), c.sx * std::cos(r) * 65536, 1);
    EXPECT_NEAR(m.at("rotateSkew0").get<double>(), -c.sx * std::sin(r) * 65536, 1);
    EXPECT_NEAR(m.at("rotateSkew1").get<double>(), c.sy * std::sin(r) * 65536, 1);
    EXPECT_NEAR(m.at("scaleY").get<double>(), c.sy * std::cos(r) * 65536, 1);
    EXPECT_EQ(m.at("translateX"), -60);
    EXPECT_EQ(m.at("translateY"), 145);
  }
}

TEST(ParsedDisplayList, RotateAddsToTheRotation) {
  swf::SWFMovie movie(6);
  auto& clip = movie.add(swf::SWFMovieClip::create());
  auto& item = clip.add(box(0, 0, 10, 10, {0, 0, 0, 255}));
  item.rotate(30);
  clip.nextFrame();
  item.rotate(60);
  clip.nextFrame();
  json inner = only(parse(movie).at("tags"), "DefineSprite").at("tags");
  ASSERT_EQ(codes(inner), (std::vector<int>{26, 1, 26, 1}));
  EXPECT_NEAR(inner[2].at("matrix").at("scaleX").get<double>(), 0, 1);
  EXPECT_NEAR(inner[2].at("matrix").at("rotateSkew0").get<double>(), -65536, 1);
}

// --- shapes --------------------------------------------------------------------

TEST(ParsedShape, SolidFillLineAndOutline) {
  swf::SWFMovie movie(6);
  auto s = swf::SWFShape::create();
  s->setLine(40, 0, 0, 255, 200);
  s->setRightFill(s->addSolidFill(255, 0, 0, 128));
  s->movePenTo(10, 10);
  s->drawLine(100, 0);
  s->drawLine(0, 50);
  s->drawLine(-100, 0);
  s->drawLine(0, -50);
  movie.add(swf::SWFMovieClip::create()).add(std::move(s));
  json shape = only(parse(movie).at("tags"), "DefineShape3");
  // Edge bounds grown by half the line width.
  EXPECT_EQ(shape.at("bounds"), rect(180, 2220, 180, 1220));
  const json& styles = shape.at("shape").at("initialStyles");
  EXPECT_EQ(styles.at("fill"), json::array({{{"type", "Solid"}, {"color", rgba(255, 0, 0, 128)}}}));
  ASSERT_EQ(styles.at("line").size(), 1u);
  EXPECT_EQ(styles.at("line")[0].at("width"), 40);
  EXPECT_EQ(styles.at("line")[0].at("fill"), json({{"type", "Solid"}, {"color", rgba(0, 0, 255, 200)}}));
  const json& records = shape.at("shape").at("records");
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0].at("type"), "StyleChange");
  EXPECT_EQ(records[0].at("moveTo"), json({{"x", 200}, {"y", 200}}));
  EXPECT_EQ(records[0].at("rightFill"), 1);
  EXPECT_EQ(records[0].at("lineStyle"), 1);
  EXPECT_FALSE(records[0].contains("leftFill"));
  const int dx[] = {2000, 0, -2000, 0}, dy[] = {0, 1000, 0, -1000};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(records[i + 1].at("delta"), json({{"x", dx[i]}, {"y", dy[i]}})) << i;
}

TEST(ParsedShape, CurvesAndLinesTooLongForOneRecord) {
  swf::SWFMovie movie(6);
  auto s = swf::SWFShape::create();
  s->setLine(20, 0, 0, 0);
  s->movePenTo(0, 0);
  s->drawCurveTo(50, 0, 50, 50);  // control (50, 0), anchor (50, 50)
  s->drawLine(5000, -3);          // 100000 twips: more than one edge can take
  s->drawCurveTo(0, 4000, -100, 50);
  movie.add(swf::SWFMovieClip::create()).add(std::move(s));
  json shape = only(parse(movie).at("tags"), "DefineShape3");
  const json& records = shape.at("shape").at("records");
  ASSERT_GE(records.size(), 2u);
  EXPECT_EQ(records[1].at("controlDelta"), json({{"x", 1000}, {"y", 0}}));
  EXPECT_EQ(records[1].at("delta"), json({{"x", 1000}, {"y", 1000}}));
  long lineX = 0, lineY = 0;
  int lineParts = 0;
  for (const auto& r : records) {
    if (r.at("type") != "Edge") continue;
    // In the file a curve is start-to-control and control-to-anchor.
    long parts[2][2] = {{r.at("delta").at("x").get<long>(), r.at("delta").at("y").get<long>()}, {0, 0}};
    if (r.contains("controlDelta")) {
      long cx = r.at("controlDelta").at("x").get<long>(), cy = r.at("controlDelta").at("y").get<long>();
      parts[1][0] = parts[0][0] - cx, parts[1][1] = parts[0][1] - cy;
      parts[0][0] = cx, parts[0][1] = cy;
    }
    for (auto& p : parts)
      for (long v : p) EXPECT_TRUE(v >= -65536 && v <= 65535) << v;
    if (!r.contains("controlDelta")) {
      lineX += r.at("delta").at("x").get<long>();
      lineY += r.at("delta").at("y").get<long>();
      ++lineParts;
    }
  }
  EXPECT_GE(lineParts, 2);
  EXPECT_EQ(lineX, 100000);
  EXPECT_EQ(lineY, -60);
  // The pen ends at (-100, 50) px; a curve's end is control + anchor delta.
  long x = 0, y = 0;
  for (const auto& r : records)
    if (r.at("type") == "Edge") {
      x += r.at("delta").at("x").get<long>();
      y += r.at("delta").at("y").get<long>();
    }
  EXPECT_EQ(x, -2000);
  EXPECT_EQ(y, 1000);
}

TEST(ParsedShape, GradientEntriesAndPlacement) {
  swf::SWFGradient g;
  ASSERT_TRUE(g.addEntry(0, 255, 0, 0));
  ASSERT_TRUE(g.addEntry(1, 0, 0, 255, 64));
  ASSERT_TRUE(g.addEntry(0.5, 0, 255, 0, 128));
  swf::SWFMovie movie(6);
  auto& clip = movie.add(swf::SWFMovieClip::create());
  for (std::uint8_t type : {swf::kFillLinearGradient, swf::kFillRadialGradient}) {
    auto s = swf::SWFShape::create();
    swf::SWFFill fill(s->addGradientFillStyle(g, type));
    if (type == swf::kFillRadialGradient) {
      fill.scaleXY(2, 0.5);
      fill.move(5, -3);
    }
    s->setRightFill(fill);
    s->movePenTo(10, 10);
    s->drawLine(100, 0);
    s->drawLine(0, 50);
    s->drawLine(-100, 0);
    s->drawLine(0, -50);
    clip.add(std::move(s));
  }
  auto shapes = tagsNamed(parse(movie).at("tags"), "DefineShape3");
  ASSERT_EQ(shapes.size(), 2u);
  const json expectedStops = json::array({{{"ratio", 0}, {"color", rgba(255, 0, 0)}},
                                          {{"ratio", 128}, {"color", rgba(0, 255, 0, 128)}},
                                          {{"ratio", 255}, {"color", rgba(0, 0, 255, 64)}}});
  // The gradient square (32768 twips across) fitted to the 2000 x 1000 twip
  // box centred on (1200, 700); the second scaled about its centre, moved.
  struct Want {
    const char* type;
    double sx, sy, tx, ty;
  } want[] = {{"LinearGradient", 2000, 1000, 1200, 700}, {"RadialGradient", 4000, 500, 1300, 640}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(want[i].type);
    const json& fill = shapes[i].at("shape").at("initialStyles").at("fill").at(0);
    EXPECT_EQ(fill.at("type"), want[i].type);
    EXPECT_EQ(fill.at("gradient").at("colors"), expectedStops);
    EXPECT_EQ(fill.at("gradient").at("spread"), "Pad");
    const json& m = fill.at("matrix");
    EXPECT_NEAR(m.at("scaleX").get<double>(), want[i].sx / 32768 * 65536, 1);
    EXPECT_NEAR(m.at("scaleY").get<double>(), want[i].sy / 32768 * 65536, 1);
    EXPECT_EQ(m.at("rotateSkew0"), 0);
    EXPECT_EQ(m.at("rotateSkew1"), 0);
    EXPECT_NEAR(m.at("translateX").get<double>(), want[i].tx, 1);
    EXPECT_NEAR(m.at("translateY").get<double>(), want[i].ty, 1);
  }
}

// --- morph ---------------------------------------------------------------------

TEST(ParsedMorph, StartAndEndShapesAndRatio) {
  swf::SWFMovie movie(6);
  auto morph = swf::SWFMorph::create();
  auto draw = [](swf::SWFShape& s, double x, swf::Rgba c) {
    s.setRightFill(s.addSolidFill(c.r, c.g, c.b, c.a));
    s.movePenTo(x, 0);
    s.drawLine(100, 0);
    s.drawLine(0, 100);
    s.drawLine(-100, 0);
    s.drawLine(0, -100);
  };
  draw(morph->getShape1(), 0, {255, 0, 0, 255});
  draw(morph->getShape2(), 200, {0, 0, 255, 128});
  auto& clip = movie.add(swf::SWFMovieClip::create());
  auto& item = clip.add(std::move(morph));
  item.setRatio(0.5);
  clip.nextFrame();
  item.setRatio(1);
  clip.nextFrame();
  json tags = parse(movie).at("tags");
  json m = only(tags, "DefineMorphShape");
  EXPECT_EQ(m.at("bounds"), rect(0, 2000, 0, 2000));
  EXPECT_EQ(m.at("morphBounds"), rect(4000, 6000, 0, 2000));
  const json& fill = m.at("shape").at("initialStyles").at("fill");
  ASSERT_EQ(fill.size(), 1u);
  EXPECT_EQ(fill[0].at("color"), rgba(255, 0, 0));
  EXPECT_EQ(fill[0].at("morphColor"), rgba(0, 0, 255, 128));
  const json& records = m.at("shape").at("records");
  EXPECT_EQ(edges(records), 4);
  EXPECT_EQ(records[0].at("moveTo"), json({{"x", 0}, {"y", 0}}));
  EXPECT_EQ(records[0].at("morphMoveTo"), json({{"x", 4000}, {"y", 0}}));
  EXPECT_EQ(deltaSum(records), std::make_pair(0L, 0L));
  EXPECT_EQ(deltaSum(records, "morphDelta"), std::make_pair(0L, 0L));
  json inner = only(tags, "DefineSprite").at("tags");
  ASSERT_EQ(codes(inner), (std::vector<int>{26, 1, 26, 1}));
  EXPECT_EQ(inner[0].at("characterId"), m.at("id"));
  EXPECT_EQ(inner[0].at("ratio"), 32767);  // floor(0.5 x 65535)
  EXPECT_EQ(inner[2].at("ratio"), 65535);
}

TEST(ParsedMorph, GradientFillsPlacedAtBothEnds) {
  swf::SWFMovie movie(6);
  auto morph = swf::SWFMorph::create();
  auto draw = [](swf::SWFShape& s, std::uint8_t red, double tx) {
    swf::SWFGradient g;
    ASSERT_TRUE(g.addEntry(0.2, red, 0, 0));
    ASSERT_TRUE(g.addEntry(0.8, 0, 0, 255));
    swf::SWFFill fill(s.addGradientFillStyle(g, swf::kFillLinearGradient));
    fill.setMatrix(50, 0, 0, 50, tx, 10);
    s.setRightFill(fill);
    s.movePenTo(0, 0);
    s.drawLine(100, 0);
    s.drawLine(0, 100);
    s.drawLine(-100, 0);
    s.drawLine(0, -100);
  };
  draw(morph->getShape1(), 255, 20);
  draw(morph->getShape2(), 100, 70);
  auto& clip = movie.add(swf::SWFMovieClip::create());
  clip.add(std::move(morph));
  clip.nextFrame();
  json m = only(parse(movie).at("tags"), "DefineMorphShape");
  const json& fill = m.at("shape").at("initialStyles").at("fill").at(0);
  EXPECT_EQ(fill.at("type"), "LinearGradient") << fill.dump();
  // 50 px per unit of the square: 50 x 80 in 16.16.
  EXPECT_EQ(fill.at("matrix").at("scaleX"), 4000) << fill.dump();
  EXPECT_EQ(fill.at("matrix").at("translateX"), 400);
  EXPECT_EQ(fill.at("morphMatrix").at("translateX"), 1400);
  const json& colors = fill.at("gradient").at("colors");
  ASSERT_EQ(colors.size(), 2u);
  EXPECT_EQ(colors[0].at("ratio"), 51);
  EXPECT_EQ(colors[0].at("color"), rgba(255, 0, 0));
  EXPECT_EQ(colors[0].at("morphColor"), rgba(100, 0, 0));
  EXPECT_EQ(colors[1].at("ratio"), 204);
}

// --- clips in clips ------------------------------------------------------------

TEST(ParsedClip, ClipInAClipIsDefinedFirstAndPlacedLikeAnyCharacter) {
  swf::SWFMovie movie(6);
  auto inner = swf::SWFMovieClip::create();
  inner->add(box(0, 0, 10, 10, {255, 0, 0, 255})).moveTo(0, 5);
  inner->nextFrame();
  auto& outer = movie.add(swf::SWFMovieClip::create());
  swf::SWFDisplayItem& item = outer.add(std::move(inner));
  item.moveTo(30, 40);
  outer.nextFrame();
  item.scaleTo(2, 2);
  outer.nextFrame();
  json tags = parse(movie).at("tags");
  auto sprites = tagsNamed(tags, "DefineSprite");
  ASSERT_EQ(sprites.size(), 2u);
  // Shape, the inner clip placing it, the outer clip placing the inner one.
  EXPECT_EQ(codes(tags), (std::vector<int>{9, 32, 39, 39, 26, 1}));
  EXPECT_EQ(sprites[0].at("frameCount"), 1);
  EXPECT_EQ(sprites[1].at("frameCount"), 2);
  const json& place = sprites[1].at("tags").at(0);
  EXPECT_EQ(place.at("characterId"), sprites[0].at("id"));
  EXPECT_EQ(place.at("matrix").at("translateX"), 600);
}

// --- text ----------------------------------------------------------------------

TEST(ParsedText, DeviceFontFieldsShareOneFont) {
  swf::SWFMovie movie(6);
  auto font = swf::SWFBrowserFont::create("_sans");
  ASSERT_TRUE(font) << font.error();
  auto& clip = movie.add(swf::SWFMovieClip::create());
  auto field = swf::SWFTextField::create();
  field->setFont(*font);
  field->setHeight(20);
  field->setBounds(200, 60.5);
  field->setColor(0, 0, 255, 200);
  field->setAlignment(swf::TextAlign::Center);
  ASSERT_TRUE(field->addString("Hello\n"));
  ASSERT_TRUE(field->addString("Wörld"));
  clip.add(std::move(field));
  auto second = swf::SWFTextField::create();
  second->setFont(*font);
  ASSERT_TRUE(second->addString("x"));
  clip.add(std::move(second));
  clip.nextFrame();
  json tags = parse(movie).at("tags");

  EXPECT_EQ(codes(tags), (std::vector<int>{9, 48, 37, 37, 39, 26, 1}));
  json f = only(tags, "DefineFont2");
  EXPECT_EQ(f.at("fontName"), "_sans");
  EXPECT_FALSE(f.contains("glyphs"));
  auto fields = tagsNamed(tags, "DefineEditText");
  ASSERT_EQ(fields.size(), 2u);
  const json& t = fields[0];
  EXPECT_EQ(t.at("fontId"), f.at("id"));
  EXPECT_EQ(fields[1].at("fontId"), f.at("id"));
  EXPECT_EQ(t.at("fontSize"), 400);
  EXPECT_EQ(t.at("bounds"), rect(-40, 4040, -40, 1250));
  EXPECT_EQ(t.at("color"), rgba(0, 0, 255, 200));
  EXPECT_EQ(t.at("align"), "Center");
  EXPECT_EQ(t.at("text"), "Hello\nWörld");
  EXPECT_TRUE(t.at("readonly"));
  EXPECT_TRUE(t.at("noSelect"));
  EXPECT_TRUE(t.at("multiline"));
  EXPECT_FALSE(t.at("wordWrap"));
  EXPECT_FALSE(t.at("useGlyphFont"));
  EXPECT_FALSE(t.at("html"));
  EXPECT_FALSE(t.at("password"));
  // Fields placed in the clip, in order.
  json inner = only(tags, "DefineSprite").at("tags");
  EXPECT_EQ(inner[0].at("characterId"), t.at("id"));
  EXPECT_EQ(inner[1].at("characterId"), fields[1].at("id"));
}

// "I", a 10-unit square; " ", nothing; "O", an arch over the baseline,
// drawn clockwise on screen (the font turns it).
std::shared_ptr<swf::SWFFont> archFont() {
  auto font = swf::SWFFont::create("Zolt Arch");
  if (!font) throw std::runtime_error(font.error());
  swf::SWFGlyph i, o;
  i.drawLineTo(10, 0);
  i.drawLineTo(10, -10);
  i.drawLineTo(0, -10);
  o.drawCurveTo(0, -100, 100, -100);
  o.drawCurveTo(200, -100, 200, 0);
  for (swf::Status s : {(*font)->addGlyph('I', i, 300), (*font)->addGlyph(' ', swf::SWFGlyph{}, 250),
                        (*font)->addGlyph('O', o, 600), (*font)->setMetrics(900, 200, 50)})
    if (!s) throw std::runtime_error(s.error());
  return *font;
}

TEST(ParsedText, EmbeddedGlyphsAndTextRecordsPlacedOnTheirBaselines) {
  swf::SWFMovie movie(6);
  auto font = archFont();
  auto text = swf::SWFText::create();
  text->setFont(font);
  text->setHeight(30);
  text->setColor(10, 20, 30, 200);
  text->moveTo(10, 20);
  ASSERT_TRUE(text->addString("I O"));
  text->moveTo(10, 60);
  ASSERT_TRUE(text->addGlyph('O', 17.5));
  ASSERT_TRUE(text->addGlyph('I', 9));
  auto second = swf::SWFText::create();  // the font is defined once
  second->setFont(font);
  ASSERT_TRUE(second->addString("OO"));
  auto& clip = movie.add(swf::SWFMovieClip::create());
  clip.add(std::move(text));
  clip.add(std::move(second));
  clip.nextFrame();
  json tags = parse(movie).at("tags");

  EXPECT_EQ(codes(tags), (std::vector<int>{9, 48, 33, 33, 39, 26, 1}));
  json f = only(tags, "DefineFont2");
  EXPECT_EQ(f.at("fontName"), "Zolt Arch");
  EXPECT_EQ(f.at("emSquareSize"), 1024);
  EXPECT_EQ(f.at("codeUnits"), json({32, 73, 79}));
  const json& layout = f.at("layout");
  EXPECT_EQ(layout.at("ascent"), 900);
  EXPECT_EQ(layout.at("descent"), 200);
  EXPECT_EQ(layout.at("leading"), 50);
  EXPECT_EQ(layout.at("advances"), json({250, 300, 600}));
  EXPECT_EQ(layout.at("bounds")[2], rect(0, 200, -100, 0));
  const json& glyphs = f.at("glyphs");
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_TRUE(glyphs[0].at("records").empty());
  for (int g : {1, 2}) {
    const json& recs = glyphs[g].at("records");
    EXPECT_EQ(recs[0].at("leftFill"), 1) << "glyph " << g;
    EXPECT_EQ(deltaSum(recs), std::make_pair(0L, 0L)) << "glyph " << g << " is closed";
  }
  // The arch, turned: along the baseline first, the ink on the left.
  EXPECT_EQ(glyphs[2].at("records")[1].at("delta"), json({{"x", 200}, {"y", 0}}));

  auto texts = tagsNamed(tags, "DefineText2");
  const json& recs = texts[0].at("records");
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0].at("fontId"), f.at("id"));
  EXPECT_EQ(recs[0].at("fontSize"), 600);
  EXPECT_EQ(recs[0].at("color"), rgba(10, 20, 30, 200));
  // Each line starts on its own baseline.
  EXPECT_EQ(recs[0].at("offsetX"), 200);
  EXPECT_EQ(recs[0].at("offsetY"), 400);
  EXPECT_EQ(recs[1].at("offsetX"), 200);
  EXPECT_EQ(recs[1].at("offsetY"), 1200);
  EXPECT_FALSE(recs[1].contains("fontId"));
  EXPECT_FALSE(recs[1].contains("color"));
  // Glyphs by index into the sorted font; the pen ends where the exact
  // advances put it: 10 px + (300 + 250 + 600) x 30/1024 px.
  long pen = 200;
  std::vector<int> indices;
  for (const auto& e : recs[0].at("entries")) indices.push_back(e.at("index")), pen += e.at("advance").get<long>();
  EXPECT_EQ(indices, (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(pen, std::lround((10 + 1150 * 30.0 / 1024) * 20));
  EXPECT_EQ(recs[1].at("entries")[0].at("advance"), 350);
  // The text's bounds: the glyphs' boxes from the font, scaled and placed.
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const auto& r : recs) {
    double x = r.at("offsetX").get<double>(), y = r.at("offsetY").get<double>(), k = 600.0 / 1024;
    for (const auto& e : r.at("entries")) {
      const json& b = layout.at("bounds")[e.at("index").get<std::size_t>()];
      if (b != rect(0, 0, 0, 0)) {
        x0 = std::min(x0, x + k * b.at("xMin").get<double>()), x1 = std::max(x1, x + k * b.at("xMax").get<double>());
        y0 = std::min(y0, y + k * b.at("yMin").get<double>()), y1 = std::max(y1, y + k * b.at("yMax").get<double>());
      }
      x += e.at("advance").get<double>();
    }
  }
  EXPECT_EQ(texts[0].at("bounds"), rect(int(std::floor(x0)), int(std::ceil(x1)), int(std::floor(y0)), int(std::ceil(y1))));
  EXPECT_EQ(texts[1].at("records")[0].at("fontId"), f.at("id"));
}

// --- buttons -------------------------------------------------------------------

Bytes getUrl(const std::string& url, const std::string& target) {
  Bytes data(url.begin(), url.end());
  data.push_back(0);
  data.insert(data.end(), target.begin(), target.end());
  data.push_back(0);
  Bytes a{0x83, std::uint8_t(data.size()), std::uint8_t(data.size() >> 8)};
  a.insert(a.end(), data.begin(), data.end());
  return a;
}

TEST(ParsedButton, RecordsConditionsAndActions) {
  swf::SWFMovie movie(6);
  auto button = swf::SWFButton::create();
  button->addShape(box(0, 0, 50, 20, {255, 0, 0, 255}), swf::kButtonUp | swf::kButtonOver);
  button->addShape(box(0, 0, 50, 20, {0, 255, 0, 255}), swf::kButtonDown | swf::kButtonHit);
  Bytes open = getUrl("http://example.invalid/a?b=c", "_blank");
  auto a1 = swf::SWFAction::fromBytes(open);  // end byte appended
  ASSERT_TRUE(a1) << a1.error();
  button->addAction(*a1, swf::kOnPress);
  auto a2 = swf::SWFAction::fromBytes({0x07, 0x00});
  ASSERT_TRUE(a2) << a2.error();
  button->addAction(*a2, swf::kOnRelease | swf::kOnRollOver);
  movie.add(std::move(button));
  json tags = parse(movie).at("tags");

  EXPECT_EQ(codes(tags), (std::vector<int>{9, 32, 32, 34, 26, 1}));
  auto shapes = tagsNamed(tags, "DefineShape3");
  ASSERT_EQ(shapes.size(), 2u);
  json b = only(tags, "DefineButton2");
  EXPECT_FALSE(b.at("trackAsMenu"));
  const json& recs = b.at("records");
  ASSERT_EQ(recs.size(), 2u);
  const json identity = {{"scaleX", 65536}, {"scaleY", 65536}, {"rotateSkew0", 0},
                         {"rotateSkew1", 0}, {"translateX", 0}, {"translateY", 0}};
  bool states[2][4] = {{true, true, false, false}, {false, false, true, true}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(recs[i].at("characterId"), shapes[i].at("id"));
    EXPECT_EQ(recs[i].at("depth"), i + 1);
    EXPECT_EQ(recs[i].at("matrix"), identity);
    EXPECT_EQ(recs[i].at("stateUp"), states[i][0]);
    EXPECT_EQ(recs[i].at("stateOver"), states[i][1]);
    EXPECT_EQ(recs[i].at("stateDown"), states[i][2]);
    EXPECT_EQ(recs[i].at("stateHitTest"), states[i][3]);
  }
  const json& acts = b.at("actions");
  ASSERT_EQ(acts.size(), 2u);
  auto onlyTrue = [](const json& conds) {
    std::vector<std::string> on;
    for (auto& [k, v] : conds.items())
      if (v.is_boolean() && v.get<bool>()) on.push_back(k);
    std::sort(on.begin(), on.end());
    return on;
  };
  EXPECT_EQ(onlyTrue(acts[0].at("conditions")), (std::vector<std::string>{"overUpToOverDown"}));
  EXPECT_EQ(onlyTrue(acts[1].at("conditions")), (std::vector<std::string>{"idleToOverUp", "overDownToOverUp"}));
  EXPECT_FALSE(acts[0].at("conditions").contains("keyPress"));
  Bytes withEnd = open;
  withEnd.push_back(0);
  std::string hex;
  for (auto byte : withEnd) hex += "0123456789abcdef"[byte >> 4], hex += "0123456789abcdef"[byte & 15];
  EXPECT_EQ(acts[0].at("actions"), hex);
  const json& recs0 = acts[0].at("actionRecords");
  ASSERT_EQ(recs0.size(), 2u);
  EXPECT_EQ(recs0[0].at("url"), "http://example.invalid/a?b=c");
  EXPECT_EQ(recs0[0].at("target"), "_blank");
  EXPECT_EQ(acts[1].at("actions"), "0700");
  EXPECT_EQ(only(tags, "PlaceObject2").at("characterId"), b.at("id"));
}

// A record's flags byte of zero is the end of the record list, so a shape
// given no states must not be written as a record: the save may refuse it,
// or leave it out, but the rest of the button has to survive.
TEST(ParsedButton, ShapeWithoutStatesDoesNotEndTheRecords) {
  swf::SWFMovie movie(6);
  auto button = swf::SWFButton::create();
  button->addShape(box(0, 0, 10, 10, {255, 0, 0, 255}), 0);
  button->addShape(box(0, 0, 20, 20, {0, 255, 0, 255}), swf::kButtonAllStates);
  auto a = swf::SWFAction::fromBytes({0x07});
  ASSERT_TRUE(a);
  button->addAction(*a, swf::kOnPress);
  movie.add(std::move(button));
  auto bytes = movie.saveToMemory(-1);
  if (!bytes) GTEST_SUCCEED() << "refused: " << bytes.error();
  else {
    json tags = swftools::parseBytes(*bytes).at("tags");
    json b = only(tags, "DefineButton2");
    ASSERT_EQ(b.at("records").size(), 1u);
    EXPECT_TRUE(b.at("records")[0].at("stateHitTest"));
    EXPECT_EQ(b.at("actions").size(), 1u);
  }
}

// --- bitmaps -------------------------------------------------------------------

TEST(ParsedBitmap, JpegAndTheRectangleShowingIt) {
  QImage picture(64, 48, QImage::Format_RGB32);
  picture.fill(QColor(200, 30, 60));
  Bytes jpeg = swftools::jpegBytes(picture, 90);
  // Bytes after the picture's end are no part of it.
  Bytes padded = jpeg;
  padded.insert(padded.end(), {0, 0, 0});
  auto bitmap = swf::SWFBitmap::fromInput(swf::SWFInput::fromBytes(padded));
  ASSERT_TRUE(bitmap) << bitmap.error();
  swf::SWFMovie movie(6);
  auto& clip = movie.add(swf::SWFMovieClip::create());
  auto& item = clip.add(std::move(bitmap).value());
  item.moveTo(7, 9);
  clip.nextFrame();
  json tags = parse(movie).at("tags");

  EXPECT_EQ(codes(tags), (std::vector<int>{9, 21, 32, 39, 26, 1}));
  json bits = only(tags, "DefineBitsJPEG2");
  EXPECT_EQ(bits.at("mediaType"), "image/jpeg");
  EXPECT_EQ(bits.at("width"), 64);
  EXPECT_EQ(bits.at("height"), 48);
  std::string hex;
  for (auto byte : jpeg) hex += "0123456789abcdef"[byte >> 4], hex += "0123456789abcdef"[byte & 15];
  EXPECT_EQ(bits.at("data"), hex);
  json shape = only(tags, "DefineShape3");
  EXPECT_EQ(shape.at("bounds"), rect(0, 1280, 0, 960));
  const json& fill = shape.at("shape").at("initialStyles").at("fill");
  ASSERT_EQ(fill.size(), 1u);
  EXPECT_EQ(fill[0].at("type"), "Bitmap");
  EXPECT_EQ(fill[0].at("bitmapId"), bits.at("id"));
  EXPECT_FALSE(fill[0].at("repeating"));
  EXPECT_EQ(fill[0].at("matrix").at("scaleX"), 20 * 65536);
  EXPECT_EQ(fill[0].at("matrix").at("scaleY"), 20 * 65536);
  EXPECT_EQ(edges(shape.at("shape").at("records")), 4);
  json inner = only(tags, "DefineSprite").at("tags");
  EXPECT_EQ(inner[0].at("characterId"), shape.at("id"));
  EXPECT_EQ(inner[0].at("matrix").at("translateX"), 140);
  EXPECT_EQ(inner[0].at("matrix").at("translateY"), 180);
}

TEST(ParsedBitmap, LosslessPixelsAndTheRectangleShowingThem) {
  std::vector<std::uint32_t> pixels(6 * 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint32_t(i * 10) << 24 | 0x00FF8040;
  auto bitmap = swf::SWFBitmap::fromArgb(6, 4, pixels);
  ASSERT_TRUE(bitmap) << bitmap.error();
  swf::SWFMovie movie(6);
  auto& clip = movie.add(swf::SWFMovieClip::create());
  clip.add(std::move(bitmap).value()).moveTo(3, 4);
  clip.nextFrame();
  json tags = parse(movie, 9).at("tags");

  EXPECT_EQ(codes(tags), (std::vector<int>{9, 36, 32, 39, 26, 1}));
  json bits = only(tags, "DefineBitsLossless2");
  EXPECT_EQ(bits.at("mediaType"), "image/x-swf-lossless2");
  EXPECT_EQ(bits.at("width"), 6);
  EXPECT_EQ(bits.at("height"), 4);
  // The data: format 5, the size, then a zlib stream of premultiplied ARGB.
  const std::string data = bits.at("data");
  EXPECT_EQ(data.substr(0, 10), "0506000400");
  Bytes z;
  for (std::size_t i = 10; i + 1 < data.size(); i += 2) z.push_back(std::uint8_t(std::stoi(data.substr(i, 2), nullptr, 16)));
  Bytes argb(6 * 4 * 4 + 1);
  uLongf n = uLongf(argb.size());
  ASSERT_EQ(uncompress(argb.data(), &n, z.data(), uLong(z.size())), Z_OK);
  ASSERT_EQ(n, 6u * 4 * 4);
  const std::size_t last = 23 * 4;  // alpha 230: 255, 128, 64 x 230/255
  EXPECT_EQ(std::vector<int>(argb.begin() + last, argb.begin() + last + 4), (std::vector<int>{230, 230, 115, 58}));
  json shape = only(tags, "DefineShape3");
  EXPECT_EQ(shape.at("bounds"), rect(0, 120, 0, 80));
  const json& fill = shape.at("shape").at("initialStyles").at("fill");
  ASSERT_EQ(fill.size(), 1u);
  EXPECT_EQ(fill[0].at("bitmapId"), bits.at("id"));
  EXPECT_EQ(only(tags, "DefineSprite").at("tags")[0].at("matrix").at("translateX"), 60);
}

}  // namespace
