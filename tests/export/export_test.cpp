/*
 * Sets up small documents in a view, exports them and compares the resulting SWF, read back as
 * JSON, with figures worked out by hand. The tests of tags, matrices, gradients and texts go
 * through Parse, while those of dialogs, messages and files queue a file name in the host's
 * dialogs and run OnExportSwf. Tags, Clip and Frames then narrow the JSON to one layer's clip and
 * one frame, where index 0 is frame 1. Positions in the editor count from a canvas corner at (200,
 * 200), so expected placements are the editor's minus 200. Lengths in the file are twips, 20 to a
 * pixel, and matrix factors are 16.16 fixed point, 65536 standing for 1.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "export/geturl.h"
#include "tests/export/export_fixture.h"
#include "view/exporttarget.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Reduces tags to their names so that one comparison covers both which tags there are and their
// order. An entry without a "tag" key makes at() throw, which fails the test.
std::vector<std::string> Names(const json& tags) {
  std::vector<std::string> out;
  for (const auto& t : tags) out.push_back(t.at("tag"));
  return out;
}

// Splits a clip's tags at its frame ends: element f holds what changes on entering frame f + 1,
// and is empty where the picture just stays.
const auto Frames = swftools::clipFrames;

// What a version-6 matrix holds for a rotation in degrees (counter-clockwise
// positive) and a uniform scale.
struct Expected {
  double a, b, c, d;
};
// The y axis points down, so a counter-clockwise turn gives the first skew a minus sign. At 90
// degrees and scale 1 the result is a = 0, b = -65536, c = 65536, d = 0.
Expected MatrixFor(double degrees, double s) {
  double r = degrees * 3.14159265358979323846 / 180;
  return {s * std::cos(r) * 65536, -s * std::sin(r) * 65536, s * std::sin(r) * 65536, s * std::cos(r) * 65536};
}
// Takes the translation in pixels and the angle in degrees. Scale and skew keys may be absent when
// they are the identity's, hence the defaults 65536 and 0; the translation must be there. The
// tolerances allow for rounding to whole raw units and twips.
void ExpectMatrix(const json& m, double degrees, double s, double tx, double ty) {
  Expected e = MatrixFor(degrees, s);
  EXPECT_NEAR(m.value("scaleX", 65536), e.a, 1.5);
  EXPECT_NEAR(m.value("rotateSkew0", 0), e.b, 1.5);
  EXPECT_NEAR(m.value("rotateSkew1", 0), e.c, 1.5);
  EXPECT_NEAR(m.value("scaleY", 65536), e.d, 1.5);
  EXPECT_NEAR(m.at("translateX").get<double>(), tx * 20, 1);
  EXPECT_NEAR(m.at("translateY").get<double>(), ty * 20, 1);
}

// The gradient square's matrix, in the parser's raw 16.16 and twips: a
// units-per-pixel scale k (the square's unit is 16384 twips, 20 a pixel).
void ExpectGradientMatrix(const json& m, double scale, double tx, double ty) {
  // k comes to 80, so a gradient reaching 1000 pixels from its centre is expected with the raw
  // factor 80000, about 1.22 times the square.
  const double k = 20.0 / 16384 * 65536;
  EXPECT_NEAR(m.value("scaleX", 65536), scale * k, 1.5);
  EXPECT_NEAR(m.value("scaleY", 65536), scale * k, 1.5);
  EXPECT_NEAR(m.value("rotateSkew0", 0), 0, 1.5);
  EXPECT_NEAR(m.value("rotateSkew1", 0), 0, 1.5);
  EXPECT_NEAR(m.at("translateX").get<double>(), tx * 20, 1);
  EXPECT_NEAR(m.at("translateY").get<double>(), ty * 20, 1);
}

// Expects full opacity whatever the top byte of the argument holds: 0xFF102030 gives r 16, g 32, b
// 48, a 255.
json Colour(ARGB c) { return {{"r", (c >> 16) & 0xFF}, {"g", (c >> 8) & 0xFF}, {"b", c & 0xFF}, {"a", 255}}; }

// Pins the order of the whole tag list. A character has to be defined before it is placed, so each
// layer's clip is followed by its own placement and the button's shape comes before the button
// that refers to it.
TEST_F(ExportTest, new_document_gives_four_empty_one_frame_clips_and_the_button) {
  json movie = Parse();
  const json& h = movie.at("header");
  EXPECT_EQ(h.at("version"), 6);
  EXPECT_EQ(h.at("frameCount"), 1);
  // The header keeps the rate in 8.8 fixed point, so 12 frames a second read 3072.
  EXPECT_EQ(h.at("frameRateRaw"), 12 * 256);
  EXPECT_EQ(h.at("frameSize").at("xMax"), 400 * 20);
  EXPECT_EQ(h.at("frameSize").at("yMax"), 300 * 20);
  EXPECT_EQ(Names(Tags(movie)),
            (std::vector<std::string>{"SetBackgroundColor", "DefineSprite", "PlaceObject2", "DefineSprite",
                                      "PlaceObject2", "DefineSprite", "PlaceObject2", "DefineSprite",
                                      "PlaceObject2", "DefineShape3", "DefineButton2", "PlaceObject2", "ShowFrame"}));
  EXPECT_EQ(Tags(movie)[0].at("color"), (json{{"r", 255}, {"g", 255}, {"b", 255}}));
  for (int layer = 0; layer < 4; ++layer) {
    json clip = Clip(movie, layer);
    EXPECT_EQ(clip.at("frameCount"), 1);
    // Even an empty clip needs its one ShowFrame, because the frame count says 1.
    EXPECT_EQ(Names(clip.at("tags")), (std::vector<std::string>{"ShowFrame"}));
  }
  auto places = TagsNamed(Tags(movie), "PlaceObject2");
  // The four clips take depths 1 to 4 in layer order and the button 5. A higher depth lies in
  // front, so no layer can take the press from the button.
  for (std::size_t i = 0; i < places.size(); ++i) EXPECT_EQ(places[i].at("depth"), int(i) + 1);  // button on top
}

// With a stage of 300 x 250 and 20 pixels more on each side, the press area is 340 x 290 pixels
// and starts at (-20, -20), which is -400 twips.
TEST_F(ExportTest, button_covers_the_stage_and_twenty_pixels_beyond_with_a_transparent_press_area) {
  view.m_nMovieWidth = 300, view.m_nMovieHeight = 250;
  json movie = Parse();
  json button = TagsNamed(Tags(movie), "DefineButton2").at(0);
  ASSERT_EQ(button.at("records").size(), 1u);
  const json& rec = button.at("records")[0];
  // One record serves all four states. The hit-test state is the one that makes the area respond
  // to the pointer.
  EXPECT_TRUE(rec.at("stateUp") && rec.at("stateOver") && rec.at("stateDown") && rec.at("stateHitTest"));
  // Paths on the layers also become DefineShape3 tags, but the button's shape is written after
  // them, so it is the last one.
  json shape = TagsNamed(Tags(movie), "DefineShape3").back();
  EXPECT_EQ(shape.at("id"), rec.at("characterId"));
  // Alpha 0 keeps the area invisible, while a press still counts because the hit test goes by the
  // shape's outline and not by its opacity.
  EXPECT_EQ(shape.at("shape").at("initialStyles").at("fill")[0].at("color"),
            (json{{"r", 100}, {"g", 0}, {"b", 0}, {"a", 0}}));
  const json& r = shape.at("shape").at("records");
  EXPECT_EQ(r[0].at("moveTo"), (json{{"x", -400}, {"y", -400}}));
  // The edges run right, down, left and up; with y pointing down the inside lies on the right of
  // the pen, so the fill has to be the right-hand one.
  EXPECT_EQ(r[0].at("rightFill"), 1);
  EXPECT_EQ(r[1].at("delta"), (json{{"x", 340 * 20}, {"y", 0}}));
  EXPECT_EQ(r[2].at("delta"), (json{{"x", 0}, {"y", 290 * 20}}));
  EXPECT_EQ(r[3].at("delta"), (json{{"x", -340 * 20}, {"y", 0}}));
  EXPECT_EQ(r[4].at("delta"), (json{{"x", 0}, {"y", -290 * 20}}));
  const json& action = button.at("actions").at(0);
  // This condition is the moment the mouse button goes down over the area, so the address opens on
  // the press and not on the release.
  EXPECT_TRUE(action.at("conditions").at("overUpToOverDown"));
  EXPECT_EQ(action.at("actionRecords")[0].at("url"), view.m_strURL);
  EXPECT_EQ(action.at("actionRecords")[0].at("target"), "_blank");
}

// The 32 bytes are 1 for the action code, 2 for the length, 20 + 1 for the address and its zero, 6
// + 1 for "_blank" and its zero, and 1 that ends the action list. The length 28 counts the two
// strings with their zeros only.
TEST_F(ExportTest, geturl_record_of_a_twenty_byte_address_is_32_bytes_with_length_28) {
  const std::string url = "http://example.org/x";  // 20 bytes
  ASSERT_EQ(url.size(), 20u);
  auto record = GetUrlRecord(url);
  ASSERT_TRUE(record);
  ASSERT_EQ(record->size(), 32u);
  EXPECT_EQ((*record)[0], 0x83);
  // The length is stored low byte first.
  EXPECT_EQ((*record)[1] | ((*record)[2] << 8), 28);
  EXPECT_EQ(std::string(record->begin() + 3, record->begin() + 23), url);
  EXPECT_EQ((*record)[23], 0);
  EXPECT_EQ(std::string(record->begin() + 24, record->begin() + 30), "_blank");
  EXPECT_EQ((*record)[30], 0);
  // The closing zero ends the list of actions and is not part of the length 28.
  EXPECT_EQ((*record)[31], 0);
  view.m_strURL = url;
  json action = TagsNamed(Tags(Parse()), "DefineButton2").at(0).at("actions").at(0);
  // The same record as the movie carries it, in hexadecimal: 83, then 1c00 for 28, then the two
  // strings and the end byte.
  EXPECT_EQ(action.at("actions"), "831c00687474703a2f2f6578616d706c652e6f72672f78005f626c616e6b0000");
}

TEST_F(ExportTest, settings_give_background_dimension_rate_and_compression) {
  view.m_crBackground = RGB(10, 20, 30);
  view.m_nMovieWidth = 468, view.m_nMovieHeight = 60, view.m_nRate = 25;
  // A level of -1 leaves the file uncompressed, signature FWS. Level 0 still gives the compressed
  // container CWS, so it must not be taken for "no compression".
  for (int level : {-1, 0, 9}) {
    json movie = Parse(level);
    EXPECT_EQ(movie.at("header").at("signature"), level < 0 ? "FWS" : "CWS") << level;
    EXPECT_EQ(movie.at("header").at("frameRateRaw"), 25 * 256);
    EXPECT_EQ(movie.at("header").at("frameSize").at("xMax"), 468 * 20);
    EXPECT_EQ(movie.at("header").at("frameSize").at("yMax"), 60 * 20);
    EXPECT_EQ(Tags(movie)[0].at("color"), (json{{"r", 10}, {"g", 20}, {"b", 30}}));
  }
}

// A rate of 0 or less is replaced by 12, in the header as well as in PlayedRate. The replacement
// starts just below 1: a rate of 1 is kept.
TEST_F(ExportTest, a_movie_of_rate_0_plays_at_a_new_movies_rate_as_the_editor_and_the_page_play_it) {
  for (int rate : {0, -5}) {
    view.m_nRate = rate;
    EXPECT_EQ(Parse().at("header").at("frameRateRaw"), 12 * 256) << rate;
  }
  EXPECT_EQ(CZoltView::PlayedRate(0), 12);
  EXPECT_EQ(CZoltView::PlayedRate(1), 1);
  EXPECT_EQ(CZoltView::PlayedRate(24), 24);
}

// The path is cut down to the file name. Sizes under 1024 are given in bytes, larger ones in KB
// with one decimal: 23 * 1024 + 410 is 23.4 KB. The 200 KB file is above the limit of 150 and gets
// the warning as well.
TEST(ExportedStatus, says_the_size_and_warns_above_what_banner_networks_take) {
  EXPECT_EQ(ExportedStatus("/tmp/x/ad.swf", 900), "Exported ad.swf: 900 bytes");
  EXPECT_EQ(ExportedStatus("ad.html", 23 * 1024 + 410), "Exported ad.html: 23.4 KB");
  EXPECT_EQ(ExportedStatus("ad.swf", 200 * 1024), "Exported ad.swf: 200.0 KB, more than the 150 KB banner networks take");
}

// Layer 1 reaches frame 12, so all four clips must last 12 frames, the unused ones too. A clip
// loops by itself, so one of 5 frames would start again while the others were still playing.
TEST_F(ExportTest, every_clip_lasts_the_last_used_frame_and_ended_layers_stay_on_stage) {
  Keys(0, 5, {1});
  Keys(1, 12, {1});
  AddPath(1, 0);
  json movie = Parse();
  EXPECT_EQ(movie.at("header").at("frameCount"), 1);  // the root keeps its one frame
  for (int layer = 0; layer < 4; ++layer) EXPECT_EQ(Clip(movie, layer).at("frameCount"), 12);
  auto frames = Frames(Clip(movie, 0));
  ASSERT_EQ(frames.size(), 12u);
  EXPECT_EQ(Names(json(frames[0])), (std::vector<std::string>{"PlaceObject2"}));
  // Layer 0 ends at frame 5, yet nothing removes its path there or later: an empty frame leaves
  // the display list as it was.
  for (std::size_t f = 1; f < 12; ++f) EXPECT_TRUE(frames[f].empty()) << f;
}

// Layer 2 changes its contents at frame 4. The items of keyframe 1 are taken off first, and the
// new ones get fresh depths 2 and 3 and do not reuse depth 1.
TEST_F(ExportTest, keyframe_removes_the_items_before_it_and_places_its_own_in_list_order) {
  Keys(2, 6, {1, 4});
  CPathObject* a = AddPath(1, 2, 250, 260);
  AddPath(1, 0);  // another layer: not in layer 2's clip
  AddText(4, 2, "x");
  AddPath(4, 2, 300, 300);
  view.UpdateEmptyFlag(2, 1);
  json clip = Clip(Parse(), 2);
  auto frames = Frames(clip);
  ASSERT_EQ(frames.size(), 6u);
  ASSERT_EQ(frames[0].size(), 1u);
  EXPECT_EQ(frames[0][0].at("depth"), 1);
  ExpectMatrix(frames[0][0].at("matrix"), 0, 1, a->m_x - 200, a->m_y - 200);
  // Frames 2 and 3 lie between the keyframes with no tween on, so they hold no tags.
  EXPECT_TRUE(frames[1].empty() && frames[2].empty());
  EXPECT_EQ(Names(json(frames[3])), (std::vector<std::string>{"RemoveObject2", "PlaceObject2", "PlaceObject2"}));
  EXPECT_EQ(frames[3][0].at("depth"), 1);
  EXPECT_EQ(frames[3][1].at("depth"), 2);  // the text, first on the layer
  EXPECT_EQ(frames[3][2].at("depth"), 3);
}

// Pairs o1 with p1 and o2 with p2 across a tween of ten steps. The first pair moves and turns from
// 0.2 to 1.0 radians, the second moves and grows from scale 2 to 3. The outlines start out alike,
// so a test that wants a morph has to change one itself.
class TweenExport : public ExportTest {
 protected:
  // Two paths on layer 1 in keyframes 1 and 11, tween on at 1.
  void SetUp() override {
    Keys(1, 11, {1, 11}, true);
    o1 = AddPath(1, 1, 220, 230);
    o2 = AddPath(1, 1, 300, 300);
    p1 = AddPath(11, 1, 320, 250);
    p2 = AddPath(11, 1, 300, 400);
    o1->m_fAngle = 0.2f, p1->m_fAngle = 1.0f;
    o2->m_fScale = 2.0f, p2->m_fScale = 3.0f;
    // The angles and scales were written straight into the fields, so the transforms have to be
    // worked out again before the export.
    for (CPathObject* p : {o1, o2, p1, p2}) p->UpdateTransform();
  }
  CPathObject *o1, *o2, *p1, *p2;
};

// Frame 6 is (6 - 1) / (11 - 1) = 0.5 of the way. The first path is then at (270, 240), or (70,
// 40) on the stage, turned by 0.6 radians, about 34.4 degrees.
TEST_F(TweenExport, tween_moves_turns_and_scales_the_items_halfway_at_frame_six) {
  auto frames = Frames(Clip(Parse(), 1));
  ASSERT_EQ(frames.size(), 11u);
  ASSERT_EQ(frames[5].size(), 2u);
  const json& first = frames[5][0];
  // An in-between frame only changes the matrix of the item already at that depth, so its tag
  // names no character.
  EXPECT_TRUE(first.at("isUpdate"));
  EXPECT_FALSE(first.contains("characterId"));
  const double pi = double(3.14159274f);
  // The editor's angles grow clockwise and MatrixFor's the other way, hence the minus sign. The
  // scale is 1 because both ends of this pair have the same one.
  ExpectMatrix(first.at("matrix"), -double((1.0f - 0.2f) * 0.5f + 0.2f) * 180 / pi, 1, 270 - 200, 240 - 200);
  // The second was drawn with scale 2 built in: halfway to 3 is 2.5, so 1.25.
  ExpectMatrix(frames[5][1].at("matrix"), 0, 1.25, 100, 150);
  // Keyframe 11 places the end objects anew.
  EXPECT_EQ(Names(json(frames[10])),
            (std::vector<std::string>{"RemoveObject2", "RemoveObject2", "PlaceObject2", "PlaceObject2"}));
}

// Only the second pair gets a different outline, so exactly one morph may appear; the first pair
// shows that a move and a turn alone do not call for one.
TEST_F(TweenExport, changed_outline_morphs_and_same_outline_stays_a_plain_shape) {
  p2->m_ctrl[4].x += 7;
  // The outline is derived from the control points and has to be rebuilt after one of them is
  // changed.
  p2->RebuildOutline();
  p2->m_crLine = RGB(9, 8, 7);
  json movie = Parse();
  auto morphs = TagsNamed(Tags(movie), "DefineMorphShape");
  ASSERT_EQ(morphs.size(), 1u);
  // Outlines a pixel wide, as every shape's, from one line colour to the other.
  const json& line = morphs[0].at("shape").at("initialStyles").at("line").at(0);
  EXPECT_EQ(line.at("width"), 20);
  EXPECT_EQ(line.at("morphWidth"), 20);
  EXPECT_EQ(line.at("fill").at("color"), (json{{"r", 0}, {"g", 0}, {"b", 255}, {"a", 255}}));
  EXPECT_EQ(line.at("fill").at("morphColor"), (json{{"r", 9}, {"g", 8}, {"b", 7}, {"a", 255}}));
  auto frames = Frames(Clip(movie, 1));
  // Both ends live in the one morph character, so the item is placed with the morph's id and its
  // ratio chooses the picture between them, 0 being the start and 65535 the end.
  EXPECT_EQ(frames[0][1].at("characterId"), morphs[0].at("id"));
  EXPECT_EQ(frames[0][1].at("ratio"), 0);
  EXPECT_EQ(frames[5][1].at("ratio"), 32767);  // floor(0.5 * 65535)
  EXPECT_FALSE(frames[5][0].contains("ratio"));
  // The morph's outline carries no scale of the item: rotation only.
  ExpectMatrix(frames[5][1].at("matrix"), 0, 1, 100, 150);
}

// A morph carries the gradients of both its outlines; a solid end is its
// colour at every stop of the other end's gradient.
TEST_F(TweenExport, a_morph_carries_the_gradients_of_its_two_outlines) {
  p2->m_ctrl[4].x += 7;
  p2->RebuildOutline();
  o2->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(305.0f, 300.0f));
  p2->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(300.0f, 410.0f));
  // Gives one stop of the end its own colour and position, so that a mix-up of the two ends or of
  // the stops' order shows in the checks below.
  p2->m_colors[4] = 0xFFABCDEF, p2->m_positions[4] = 0.835f;
  p1->m_ctrl[0].y += 3;  // the first pair morphs too: a solid start, a gradient end
  p1->RebuildOutline();
  p1->ApplyGradientPreset(CPathObject::Gradient::Linear, FPoint(320.0f, 250.0f));
  json movie = Parse();
  // The morphs come in the order of the items: index 0 is the pair o1 and p1, index 1 the pair o2
  // and p2.
  auto morphs = TagsNamed(Tags(movie), "DefineMorphShape");
  ASSERT_EQ(morphs.size(), 2u);

  const json& radial = morphs[1].at("shape").at("initialStyles").at("fill").at(0);
  EXPECT_EQ(radial.at("type"), "RadialGradient");
  const json& stops = radial.at("gradient").at("colors");
  ASSERT_EQ(stops.size(), 8u);
  // Both ends stretched alike, out to the further last stop of the two.
  const double hi = std::max(1.0 - o2->m_positions[1], 1.0 - p2->m_positions[1]);
  // Radial positions count from the rim inwards, while the file wants ratios from the centre
  // outwards. So the stops are read from 8 down to 1 and each offset is 1 minus its position. The
  // stop at 0.835 has the offset 0.165, which would give the ratio 42 if hi were 1.
  for (int e = 0; e < 8; ++e) {
    const int j = 8 - e;
    EXPECT_EQ(stops[std::size_t(e)].at("color"), Colour(o2->m_colors[j])) << e;
    EXPECT_EQ(stops[std::size_t(e)].at("morphColor"), Colour(p2->m_colors[j])) << e;
    EXPECT_EQ(stops[std::size_t(e)].at("ratio"), int(std::lround((1 - o2->m_positions[j]) / hi * 255))) << e;
    EXPECT_EQ(stops[std::size_t(e)].at("morphRatio"), int(std::lround((1 - p2->m_positions[j]) / hi * 255))) << e;
  }
  // Each end placed for its own path: scale 2, then 3, centres turned back by nothing.
  ExpectGradientMatrix(radial.at("matrix"), 2000 * hi, 5 - 150, 0);
  // The end path is at (300, 400) with scale 3 and its gradient point at (300, 410). That gives a
  // radius of 3000 times hi, an x of 0 - 75 * 3 = -225 and a y of 10.
  ExpectGradientMatrix(radial.at("morphMatrix"), 3000 * hi, 0 - 225, 10);

  const json& linear = morphs[0].at("shape").at("initialStyles").at("fill").at(0);
  EXPECT_EQ(linear.at("type"), "LinearGradient");
  // The solid start has no stops of its own, so it borrows those of the gradient end. Equal ratios
  // at both ends mean that only the colours change during the morph, not the places of the stops.
  for (const json& stop : linear.at("gradient").at("colors")) {
    EXPECT_EQ(stop.at("color"), (json{{"r", 255}, {"g", 255}, {"b", 0}, {"a", 255}}));  // the start's fill
    EXPECT_EQ(stop.at("ratio"), stop.at("morphRatio"));
  }
}

// A morph needs two paths with equally many points. Where that fails, the start's shape is kept,
// and position, angle and scale are still tweened towards the partner.
TEST_F(TweenExport, a_partner_of_another_kind_or_point_count_tweens_a_plain_shape_without_morphing) {
  // The first path meets a text, the second a path of fewer points.
  view.DeleteObject(List(11), p1);
  auto* t = AddText(11, 1, "t");
  t->m_x = 320, t->m_y = 250, t->m_fFontSize = 0;
  view.DeleteObject(List(11), t);
  auto text = std::make_unique<CTextObject>("t");
  // Depth 102 is the place the deleted path had on this layer, so the text becomes the partner of
  // o1.
  text->m_nDepth = 102, text->m_x = 320, text->m_y = 250;
  InsertByDepth(List(11), std::move(text));
  // Gives the second partner an outline of fewer points than o2 has, so its points cannot be
  // matched one to one.
  p2->SetControlPoints(ToolOutline(TOOL_OVAL, 10, 10));
  json movie = Parse();
  EXPECT_TRUE(TagsNamed(Tags(movie), "DefineMorphShape").empty());
  auto frames = Frames(Clip(movie, 1));
  ASSERT_EQ(frames[5].size(), 2u);
  // The text is not turned, so the angle goes from 0.2 to 0 and is 0.1 radians halfway, about 5.7
  // degrees.
  ExpectMatrix(frames[5][0].at("matrix"), -0.2 * 180 / double(3.14159274f) * 0.5, 1, 70, 40);
  ExpectMatrix(frames[5][1].at("matrix"), 0, 1.25, 100, 150);
}

// The scale of a tweened text would follow from its size relative to the start's, and a start of 0
// allows no such ratio. The factor has to stay 1 while the position still moves: frame 3 is
// halfway from 200 to 240, which is 20 on the stage.
TEST_F(ExportTest, text_of_size_zero_keeps_its_size_through_a_tween) {
  Keys(0, 5, {1, 5}, true);
  CTextObject* a = AddText(1, 0);
  a->m_fFontSize = 0, a->m_x = 200, a->m_y = 200;
  CTextObject* b = AddText(5, 0);
  b->m_fFontSize = 20, b->m_x = 240, b->m_y = 200;
  auto frames = Frames(Clip(Parse(), 0));
  ASSERT_EQ(frames[2].size(), 1u);
  ExpectMatrix(frames[2][0].at("matrix"), 0, 1, 20, 0);
}

// The editor's gradient in the shape's space: the item turns the shape by
// the path's angle, so a radial gradient (whose centre the editor does not
// turn with the path) has its centre turned back, and a linear one (which
// turns with the path) keeps it; both are scaled with the path.
TEST_F(ExportTest, gradient_paths_give_radial_and_linear_fills_of_every_stop_where_the_editor_draws_them) {
  // One combination to try: the kind of gradient and the path's angle in radians and scale. The
  // first two rows leave the path unturned at scale 1, the last two need the angle and the scale
  // to be taken into account.
  struct Row {
    bool linear;
    float angle, scale;
  };
  const Row rows[] = {{false, 0, 1}, {true, 0, 1}, {false, 0.5f, 2}, {true, -0.7f, 0.5f}};
  std::vector<CPathObject*> paths;
  for (const Row& row : rows) {
    CPathObject* p = AddPath(1, 0, 300, 300);
    p->m_fAngle = row.angle, p->m_fScale = row.scale;
    // ApplyGradientPreset comes after the transform and the outline have been brought up to date
    // with the new angle and scale.
    p->UpdateTransform();
    p->RebuildOutline();
    p->ApplyGradientPreset(row.linear ? CPathObject::Gradient::Linear : CPathObject::Gradient::Radial,
                           FPoint(305.0f, 298.0f));
    p->m_colors[1] = 0xFF102030;  // the first stop, which the movie once lost
    paths.push_back(p);
  }
  auto shapes = TagsNamed(Tags(Parse()), "DefineShape3");
  // There are at least four because the button's own shape is a DefineShape3 too; it comes last,
  // so indices 0 to 3 are the paths in the order they were added.
  ASSERT_GE(shapes.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const CPathObject& p = *paths[k];
    const json& fill = shapes[k].at("shape").at("initialStyles").at("fill").at(0);
    EXPECT_EQ(fill.at("type"), rows[k].linear ? "LinearGradient" : "RadialGradient");
    // All eight user stops, nearest the centre first for a radial one,
    // their span stretched over the whole range of ratios: from the centre
    // to the last stop, or from the first stop to the last.
    const json& colors = fill.at("gradient").at("colors");
    ASSERT_EQ(colors.size(), 8u);
    // lo and hi bound the part of the gradient that is stretched over the ratios 0 to 255. A
    // radial one starts at the centre, so its lo is 0 even when no stop lies there.
    const double lo = rows[k].linear ? p.m_positions[1] : 0.0;
    const double hi = rows[k].linear ? p.m_positions[8] : 1.0 - p.m_positions[1];
    for (int e = 0; e < 8; ++e) {
      const int j = rows[k].linear ? e + 1 : 8 - e;
      const double offset = rows[k].linear ? p.m_positions[j] : 1.0 - p.m_positions[j];
      // With a linear gradient from 0.2 to 0.6, for example, a stop at 0.3 would get (0.1 / 0.4) *
      // 255 = 63.75, rounded to 64.
      EXPECT_EQ(colors[std::size_t(e)].at("ratio"), int(std::lround((offset - lo) / (hi - lo) * 255))) << e;
      EXPECT_EQ(colors[std::size_t(e)].at("color"), Colour(p.m_colors[j])) << e;
    }
    if (rows[k].linear) {
      // Holds for the linear kind only: a radial gradient's innermost stop may lie away from the
      // centre and then has a ratio above 0.
      EXPECT_EQ(colors[0].at("ratio"), 0);
    }
    EXPECT_EQ(colors[7].at("ratio"), 255);
    const double s = p.m_fScale, c = std::cos(double(p.m_fAngle)), n = std::sin(double(p.m_fAngle));
    const double gx = p.m_ptGradient.x, gy = p.m_ptGradient.y;
    // An offset o lies at 2000 * o - 1000 along a linear gradient, so the stops' part has the
    // half-length 1000 * (hi - lo) and the middle 1000 * (hi + lo - 1). Stops from 0.5 to 1 give
    // 500 for both. For a radial gradient the point (gx, gy) is turned back by the path's angle
    // before the scaled shift of -75 is added to x.
    if (rows[k].linear)  // -1000..1000 gradient units along x, the stops' part of it
      ExpectGradientMatrix(fill.at("matrix"), 1000 * s * (hi - lo), s * gx + 1000 * s * (hi + lo - 1), s * gy);
    else  // radius 1000 about (-75, 0), out to the last stop
      ExpectGradientMatrix(fill.at("matrix"), 1000 * s * hi, gx * c + gy * n - 75 * s, -gx * n + gy * c);
  }
}

TEST_F(ExportTest, path_shape_has_one_pen_move_and_two_curves_per_segment_closing_on_the_start) {
  CPathObject* p = AddPath(1, 0);
  p->m_crFill = RGB(255, 0, 0), p->m_crLine = RGB(0, 0, 255);
  json shape = TagsNamed(Tags(Parse()), "DefineShape3").at(0).at("shape");
  EXPECT_EQ(shape.at("initialStyles").at("fill")[0].at("color"), (json{{"r", 255}, {"g", 0}, {"b", 0}, {"a", 255}}));
  EXPECT_EQ(shape.at("initialStyles").at("line")[0].at("width"), 20);
  EXPECT_EQ(shape.at("initialStyles").at("line")[0].at("fill").at("color"),
            (json{{"r", 0}, {"g", 0}, {"b", 255}, {"a", 255}}));
  const json& r = shape.at("records");
  // One pen move and eight curves: the path has four segments, each written as two quadratic
  // curves.
  ASSERT_EQ(r.size(), 9u);
  int x = r[0].at("moveTo").at("x"), y = r[0].at("moveTo").at("y");
  // Each curve gives its control point relative to the pen and its end relative to that control
  // point, so both deltas add up to the pen's next place. The sum over all eight must lead back to
  // the start exactly, or the outline would stay open by a rounding error.
  for (std::size_t i = 1; i < 9; ++i) {
    ASSERT_TRUE(r[i].contains("controlDelta")) << i;  // a curve
    x += r[i].at("controlDelta").at("x").get<int>() + r[i].at("delta").at("x").get<int>();
    y += r[i].at("controlDelta").at("y").get<int>() + r[i].at("delta").at("y").get<int>();
  }
  EXPECT_EQ(x, r[0].at("moveTo").at("x"));
  EXPECT_EQ(y, r[0].at("moveTo").at("y"));
}

// A size of 10 becomes 10 * 1.4 * 20 = 280 twips. The box of 80 x 36 pixels is 1600 x 720 twips
// and is widened by 40 on each side, so it runs from -40 to 1640 and from -40 to 760.
TEST_F(ExportTest, text_becomes_a_device_font_field_of_its_box_and_one_point_four_times_its_size) {
  CTextObject* t = AddText(1, 0, "one line");
  t->m_strFont = "Liberation Sans", t->m_fFontSize = 10, t->m_fWidth = 80, t->m_fHeight = 36;
  t->m_x = 250, t->m_y = 220, t->m_crLine = RGB(1, 2, 3);
  json movie = Parse();
  json font = TagsNamed(Tags(movie), "DefineFont2").at(0);
  EXPECT_EQ(font.at("fontName"), "Liberation Sans");
  // A face named with the foundry a font database added goes by its family.
  t->m_strFont = "Liberation Sans [1ASC]";
  EXPECT_EQ(TagsNamed(Tags(Parse()), "DefineFont2").at(0).at("fontName"), "Liberation Sans");
  json field = TagsNamed(Tags(movie), "DefineEditText").at(0);
  EXPECT_EQ(field.at("fontId"), font.at("id"));
  EXPECT_EQ(field.at("fontSize"), 280);
  EXPECT_EQ(field.at("text"), "one line");
  EXPECT_EQ(field.at("color"), (json{{"r", 1}, {"g", 2}, {"b", 3}, {"a", 255}}));
  EXPECT_EQ(field.at("bounds"), (json{{"xMin", -40}, {"xMax", 1640}, {"yMin", -40}, {"yMax", 760}}));
  auto frames = Frames(Clip(movie, 0));
  EXPECT_EQ(frames[0][0].at("characterId"), field.at("id"));
  ExpectMatrix(frames[0][0].at("matrix"), 0, 1, 50, 20);
}

// A text of several lines is one field whose lines are joined by single line
// feeds (players break twice at CR LF). Its leading makes up the editor's
// pitch of 3.6 x the size from the player's line height, 1.362 x the field's
// font height of 1.4 x the size: 1.6932 x the size, in twips.
TEST_F(ExportTest, a_text_of_several_lines_is_one_field_with_single_breaks_set_at_the_editors_line_pitch) {
  CTextObject* t = AddText(1, 0, "one\r\ntwo\r\n\r\nfour\r\n");
  t->m_strFont = "Liberation Sans", t->m_fFontSize = 10, t->m_fWidth = 40, t->m_fHeight = 180;
  t->m_x = 250, t->m_y = 220;
  json movie = Parse();
  auto fields = TagsNamed(Tags(movie), "DefineEditText");
  ASSERT_EQ(fields.size(), 1u);
  const json& field = fields[0];
  EXPECT_EQ(field.at("text"), "one\ntwo\n\nfour\n");  // the empty lines kept, as the editor draws them
  t->m_strText = "bare\nfeeds\n";  // a hand-edited file's line breaks lose no character
  EXPECT_EQ(TagsNamed(Tags(Parse()), "DefineEditText").at(0).at("text"), "bare\nfeeds\n");
  // Puts the first text back for the sizes tried at the end. The checks that follow here still
  // read the movie parsed before either change.
  t->m_strText = "one\r\ntwo\r\n\r\nfour\r\n";
  EXPECT_EQ(field.at("fontSize"), 280);
  // 1.6932 * 10 * 20 = 338.64, rounded to 339.
  EXPECT_EQ(field.at("leading"), 339);
  EXPECT_TRUE(field.at("multiline"));
  // The box is five lines of 36 pixels high, counting the empty one and the one after the last
  // break: 180 * 20 = 3600 twips, and 40 more at each end.
  EXPECT_EQ(field.at("bounds"), (json{{"xMin", -40}, {"xMax", 840}, {"yMin", -40}, {"yMax", 3640}}));
  ASSERT_EQ(TagsNamed(Tags(movie), "DefineSprite").size(), 4u);  // the layers' clips only
  auto frames = Frames(Clip(movie, 0));
  EXPECT_EQ(frames[0][0].at("characterId"), field.at("id"));
  ExpectMatrix(frames[0][0].at("matrix"), 0, 1, 50, 20);

  // The leading grows with the size, up to the most the file can hold.
  const std::pair<float, int> rows[] = {{1, 34}, {5, 169}, {12, 406}, {36, 1219}, {100, 3386}, {1000, 32767}};
  // Size 1000 would need a leading of 33864, but the field is a signed 16-bit number, so it stops
  // at 32767. The other rows are 33.864 times the size, rounded.
  for (auto [size, leading] : rows) {
    t->m_fFontSize = size;
    EXPECT_EQ(TagsNamed(Tags(Parse()), "DefineEditText").at(0).at("leading"), leading) << "size " << size;
  }
}

// Makes real picture files in a scratch folder and exports through the menu command, so that the
// messages to the user can be checked along with the movie.
class PictureExport : public ExportTest {
 protected:
  void SetUp() override {
    EnsureGuiApplication();  // Qt writes and reads the pictures
  }
  // The encoding follows from the format argument and not from the name, which lets a test write a
  // PNG under a .jpg name.
  std::string Picture(const char* name, const char* format, int w = 40, int h = 30) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::red);
    std::string path = (dir / name).string();
    EXPECT_TRUE(img.save(QString::fromStdString(path), format));
    return path;
  }
  CImageObject* AddImage(int frame, int layer, const std::string& path) {
    auto im = std::make_unique<CImageObject>(path);
    // The depth is taken from the frame's list before the object is inserted. The list then owns
    // the object, and the returned pointer is good only while the object stays there.
    im->m_nDepth = NextDepth(List(frame), layer);
    return InsertByDepth(List(frame), std::move(im));
  }
  // The movie as File > Export to swf writes it, telling the user what it lacks.
  json Exported() {
    const std::string target = (dir / "exported.swf").string();
    // The name has to be queued before the command runs, as the file dialog takes its answer from
    // this list.
    host.dialogs.files.push_back(target);
    OnExportSwf(view);
    return swftools::parseFile(target);
  }
  // Must stay above dir, which is initialised from it: members are set up in the order they are
  // declared.
  ScratchDir scratch{"zolt_export_pics"};
  const fs::path dir = scratch.path;
};

TEST_F(PictureExport, picture_becomes_a_bitmap_placed_at_its_corner_scaled_and_turned) {
  CImageObject* im = AddImage(1, 0, Picture("a.jpg", "JPG"));
  im->m_x = 260, im->m_y = 230, im->m_fScale = 0.5f, im->m_fAngle = 0.3f;
  json movie = Exported();
  ASSERT_EQ(TagsNamed(Tags(movie), "DefineBitsJPEG2").size(), 1u);
  auto frames = Frames(Clip(movie, 0));
  ASSERT_EQ(frames[0].size(), 1u);
  ExpectMatrix(frames[0][0].at("matrix"), -0.3 * 180 / double(3.14159274f), 0.5, 60, 30);
  EXPECT_TRUE(host.dialogs.messages.empty());
}

// A picture that cannot be used costs a message and its own place in the movie, nothing more. Two
// of the bad files are met in all three keyframes, the third in the last one only.
TEST_F(PictureExport, missing_or_refused_pictures_are_reported_and_the_export_goes_on) {
  Keys(0, 3, {1, 2, 3});
  std::string png = Picture("fake.jpg", "PNG");
  for (int f = 1; f <= 3; ++f) {
    AddImage(f, 0, (dir / "absent.jpg").string());
    AddImage(f, 0, png);
    AddPath(f, 0);
  }
  AddImage(3, 0, (dir / "gone.jpg").string());
  json movie = Exported();
  int absent = 0, gone = 0, refused = 0;
  for (const auto& [text, caption] : host.dialogs.messages) {
    // The text must begin with these words, as rfind from position 0 can match only there. Layers
    // are numbered from 1 in messages, so layer 0 is "layer 1".
    const bool missing = text.rfind("Couldn't find jpg file!", 0) == 0;
    if (missing && text.find("absent.jpg of layer 1 in keyframe 1") != std::string::npos) ++absent;
    if (missing && text.find("gone.jpg of layer 1 in keyframe 3") != std::string::npos) ++gone;
    if (text.find("fake.jpg") != std::string::npos) ++refused;
  }
  // Once per file, by name, however often the picture is met.
  EXPECT_EQ(absent, 1);
  EXPECT_EQ(gone, 1);
  EXPECT_EQ(refused, 1);
  // Three bad files, three messages, although bad pictures are met seven times.
  EXPECT_EQ(host.dialogs.messages.size(), 3u);
  auto frames = Frames(Clip(movie, 0));
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(Names(json(frames[0])), (std::vector<std::string>{"PlaceObject2"}));  // only the path
  // The later keyframes go on as usual: the path before is removed and the new one placed, with no
  // tag for the pictures left out.
  EXPECT_EQ(Names(json(frames[1])), (std::vector<std::string>{"RemoveObject2", "PlaceObject2"}));
}

TEST_F(PictureExport, a_picture_is_read_from_the_folder_it_names) {
  std::string path = Picture("b.jpg", "JPG");
  AddImage(1, 0, path);
  auto cwd = fs::current_path();
  // The export runs with another working folder, so the picture has to be found by its stored path
  // and not by its bare name. The old folder is set again for the tests that follow.
  fs::current_path(fs::temp_directory_path());
  json movie = Parse();
  fs::current_path(cwd);
  EXPECT_EQ(TagsNamed(Tags(movie), "DefineBitsJPEG2").size(), 1u);
}

// 300 texts in one keyframe of one layer must give 300 placements, so no count or depth may be
// held in a single byte.
TEST_F(ExportTest, more_than_256_objects_of_a_layer_are_all_exported) {
  for (int i = 0; i < 300; ++i) AddText(1, 3, std::to_string(i));
  auto frames = Frames(Clip(Parse(), 3));
  EXPECT_EQ(frames[0].size(), 300u);
}

// Gives each test a scratch folder of its own, so that checking which files exist, or that none
// do, is not upset by other tests.
class ExportToFile : public ExportTest {
 protected:
  ScratchDir scratch{"zolt_export"};
  const fs::path dir = scratch.path;
};

// Checks both sides of the dialog: what the user is offered, and that the file goes to the chosen
// folder. The status line must give the size the file really has on disk.
TEST_F(ExportToFile, export_asks_for_a_swf_name_and_writes_where_the_user_chose) {
  fs::create_directories(dir / "sub");
  std::string target = (dir / "sub" / "banner.swf").string();
  host.dialogs.files.push_back(target);
  OnExportSwf(view);
  ASSERT_EQ(host.dialogs.fileRequests.size(), 1u);
  const FileDialogRequest& r = host.dialogs.fileRequests[0];
  EXPECT_TRUE(r.save);
  EXPECT_EQ(r.defaultExt, "swf");
  EXPECT_EQ(r.initialName, "1.swf");
  EXPECT_EQ(r.filterLabel, "*.swf");
  EXPECT_TRUE(r.overwritePrompt);
  ASSERT_TRUE(fs::exists(target));
  EXPECT_NO_THROW(swftools::parseFile(target));
  EXPECT_TRUE(host.dialogs.messages.empty());
  EXPECT_EQ(host.dialogs.statuses, std::vector<std::string>{ExportedStatus(target, fs::file_size(target))});
  EXPECT_EQ(host.dialogs.statuses[0].rfind("Exported banner.swf: ", 0), 0u);
}

// Handles sit in the same frame list as the drawn objects while something is being edited. The
// export takes them out of the document itself, so the window has to be drawn again or it would go
// on showing them.
TEST_F(ExportToFile, handles_of_the_current_frame_are_dropped_not_exported_and_the_window_shows_it) {
  CPathObject* p = AddPath(1, 0);
  InsertByDepth(List(1), std::make_unique<CPivotHandle>(p));
  InsertByDepth(List(1), std::make_unique<CRotateHandle>(p));
  std::string target = (dir / "h.swf").string();
  host.dialogs.files.push_back(target);
  // The number of window calls before the export; only calls beyond it can be the redrawing.
  const std::size_t drawn = host.window.windowCalls.size();
  OnExportSwf(view);
  EXPECT_EQ(List(1).size(), 1u);
  // The window shows the frame without them.
  ASSERT_GT(host.window.windowCalls.size(), drawn);
  EXPECT_EQ(host.window.windowCalls.back().op, "BitBlt");
  auto frames = Frames(Clip(swftools::parseFile(target), 0));
  EXPECT_EQ(frames[0].size(), 1u);
}

// No file name is queued, which stands for a user who cancels the dialog.
TEST_F(ExportToFile, cancel_writes_nothing_and_says_nothing) {
  OnExportSwf(view);
  EXPECT_TRUE(fs::is_empty(dir));
  EXPECT_TRUE(host.dialogs.messages.empty());
}

// The folder of the chosen name does not exist. It must not be created on the way, and the message
// has to contain the full path.
TEST_F(ExportToFile, unwritable_file_is_reported_with_its_name_and_reason) {
  std::string target = (dir / "missing" / "out.swf").string();
  host.dialogs.files.push_back(target);
  OnExportSwf(view);
  ASSERT_EQ(host.dialogs.messages.size(), 1u);
  EXPECT_NE(host.dialogs.messages[0].first.find(target), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

// The action's length has 16 bits, so an address of more than 70000 bytes cannot be written. The
// movie has to be refused before the target is opened, or the earlier export would be emptied.
TEST_F(ExportToFile, too_long_address_is_refused_with_a_message_and_the_old_file_survives) {
  std::string target = (dir / "old.swf").string();
  // The temporary stream is closed at the end of this statement, so the old content is on disk
  // before the export starts.
  std::ofstream(target) << "previous export";
  view.m_strURL = "https://example.com/";
  view.m_strURL.append(70000, 'a');
  host.dialogs.files.push_back(target);
  OnExportSwf(view);
  ASSERT_EQ(host.dialogs.messages.size(), 1u);
  EXPECT_NE(host.dialogs.messages[0].first.find("too long"), std::string::npos);
  std::ifstream in(target);
  std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(content, "previous export");
}

// The button opens its address in the page that shows the banner: only
// web addresses are written.
TEST_F(ExportToFile, click_through_addresses_other_than_http_and_https_are_refused_and_nothing_is_written) {
  struct Row {
    std::string url, says;
  };
  const Row rows[] = {
      {"javascript:alert(document.cookie)", "\"javascript:alert(document.cookie)\" is not a web address"},
      {"file:///etc/passwd", "\"file:///etc/passwd\" is not a web address"},
      {"", "The click-through address is empty"},
      {"ftp://example.com/", "is not a web address"},
      {"https://", "is not a web address"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.url);
    host.dialogs.messages.clear();
    std::string target = (dir / "u.swf").string();
    host.dialogs.files.push_back(target);
    view.m_strURL = row.url;
    OnExportSwf(view);
    ASSERT_EQ(host.dialogs.messages.size(), 1u);
    const std::string& text = host.dialogs.messages[0].first;
    EXPECT_NE(text.find(row.says), std::string::npos) << text;
    EXPECT_NE(text.find("only http:// and https:// addresses"), std::string::npos) << text;
    EXPECT_NE(text.find("Nothing was written"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(target));
  }
  // The scheme is compared without regard to case, and a query is accepted. These go straight to
  // BuildMovie, which needs no dialog or file.
  for (const char* good : {"http://example.com/a?b=c", "HTTPS://Example.com/"}) {
    view.m_strURL = good;
    ExportSession session;
    auto movie = BuildMovie(view, session);
    // The text after << is evaluated only when the check fails, so error() is not asked of a movie
    // that was built.
    EXPECT_TRUE(movie) << good << ": " << movie.error();
  }
}

// A text whose font cannot be written is left out with a warning that names
// it; the rest of the movie is written.
TEST_F(ExportToFile, a_text_whose_font_cannot_be_written_is_left_out_with_a_warning_and_the_rest_is_written) {
  Keys(0, 2, {1, 2});
  for (int f = 1; f <= 2; ++f) {
    // The byte FF cannot occur in UTF-8. The literal is split because the hexadecimal escape would
    // otherwise take in the F of "Font" as a further digit.
    AddText(f, 0, "Big sale\r\ntoday")->m_strFont = "Bad\xFF" "Font";
    AddPath(f, 0);
  }
  std::string target = (dir / "f.swf").string();
  host.dialogs.files.push_back(target);
  OnExportSwf(view);
  // The font is used in two keyframes, yet the user is told once, about the first text that needs
  // it.
  ASSERT_EQ(host.dialogs.messages.size(), 1u);  // once for the font
  const std::string& text = host.dialogs.messages[0].first;
  EXPECT_EQ(text.rfind("font def file not found!", 0), 0u) << text;
  // The message names the text by its first line only, without "today".
  EXPECT_NE(text.find("text \"Big sale\" of layer 1 in keyframe 1"), std::string::npos) << text;
  ASSERT_TRUE(fs::exists(target));
  json movie = swftools::parseFile(target);
  EXPECT_TRUE(TagsNamed(Tags(movie), "DefineEditText").empty());
  auto frames = Frames(Clip(movie, 0));
  EXPECT_EQ(Names(json(frames[0])), (std::vector<std::string>{"PlaceObject2"}));  // the path
}

// Values the file cannot hold are refused when saving; the message says
// which object of which layer and keyframe, and in which frame.
TEST_F(ExportToFile, values_the_file_cannot_hold_are_reported_naming_the_object_layer_and_frame) {
  // make adds one object that cannot be written, and says is what the message must contain about
  // it. The objects are made inside the loop because the lists are cleared before each row.
  struct Row {
    std::function<void()> make;
    std::string says;
  };
  // A position of 1e9 pixels is 2e10 twips, more than a 32-bit number holds. A text size of 1e5
  // gives a font height of 2.8 million twips, where the field has 16 bits.
  const Row rows[] = {
      {[&] { AddPath(1, 1, 1e9f, 300); },
       "display item at depth 1 (path at depth 102 of layer 2 in keyframe 1) in frame 1: position, rotation, scale "
       "or ratio out of range"},
      {[&] { AddText(1, 2, "Huge")->m_fFontSize = 1e5f; },
       "text \"Huge\" of layer 3 in keyframe 1: text field: font height out of range"},
  };
  for (const Row& row : rows) {
    // Without this the object of the row before would still be there and fail the export first.
    for (auto& list : view.m_frameLists) list.clear();
    host.dialogs.messages.clear();
    row.make();
    std::string target = (dir / "v.swf").string();
    host.dialogs.files.push_back(target);
    OnExportSwf(view);
    ASSERT_EQ(host.dialogs.messages.size(), 1u);
    EXPECT_NE(host.dialogs.messages[0].first.find(row.says), std::string::npos) << host.dialogs.messages[0].first;
    EXPECT_FALSE(fs::exists(target));
  }
}

TEST_F(ExportToFile, a_text_the_format_cannot_hold_stops_the_export_with_a_message) {
  // The length 8 is given so that the zero in the middle becomes part of the string. Strings in
  // the file end at a zero, so the text could not be kept whole.
  AddText(1, 0, std::string("bad\0text", 8));
  std::string target = (dir / "t.swf").string();
  host.dialogs.files.push_back(target);
  OnExportSwf(view);
  ASSERT_EQ(host.dialogs.messages.size(), 1u);
  EXPECT_NE(host.dialogs.messages[0].first.find("Nothing was written"), std::string::npos);
  EXPECT_FALSE(fs::exists(target));
}

}  // namespace
