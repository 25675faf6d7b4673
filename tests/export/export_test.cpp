#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "export/geturl.h"
#include "tests/export/export_fixture.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

std::vector<std::string> Names(const json& tags) {
  std::vector<std::string> out;
  for (const auto& t : tags) out.push_back(t.at("tag"));
  return out;
}

const auto Frames = swftools::clipFrames;

// What a version-6 matrix holds for a rotation in degrees (counter-clockwise
// positive) and a uniform scale.
struct Expected {
  double a, b, c, d;
};
Expected MatrixFor(double degrees, double s) {
  double r = degrees * 3.14159265358979323846 / 180;
  return {s * std::cos(r) * 65536, -s * std::sin(r) * 65536, s * std::sin(r) * 65536, s * std::cos(r) * 65536};
}
void ExpectMatrix(const json& m, double degrees, double s, double tx, double ty) {
  Expected e = MatrixFor(degrees, s);
  EXPECT_NEAR(m.value("scaleX", 65536), e.a, 1.5);
  EXPECT_NEAR(m.value("rotateSkew0", 0), e.b, 1.5);
  EXPECT_NEAR(m.value("rotateSkew1", 0), e.c, 1.5);
  EXPECT_NEAR(m.value("scaleY", 65536), e.d, 1.5);
  EXPECT_NEAR(m.at("translateX").get<double>(), tx * 20, 1);
  EXPECT_NEAR(m.at("translateY").get<double>(), ty * 20, 1);
}

TEST_F(ExportTest, new_document_gives_four_empty_one_frame_clips_and_the_button) {
  json movie = Parse();
  const json& h = movie.at("header");
  EXPECT_EQ(h.at("version"), 6);
  EXPECT_EQ(h.at("frameCount"), 1);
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
    EXPECT_EQ(Names(clip.at("tags")), (std::vector<std::string>{"ShowFrame"}));
  }
  auto places = TagsNamed(Tags(movie), "PlaceObject2");
  for (std::size_t i = 0; i < places.size(); ++i) EXPECT_EQ(places[i].at("depth"), int(i) + 1);  // button on top
}

TEST_F(ExportTest, button_covers_the_stage_and_twenty_pixels_beyond_with_a_transparent_press_area) {
  view.m_nMovieWidth = 300, view.m_nMovieHeight = 250;
  json movie = Parse();
  json button = TagsNamed(Tags(movie), "DefineButton2").at(0);
  ASSERT_EQ(button.at("records").size(), 1u);
  const json& rec = button.at("records")[0];
  EXPECT_TRUE(rec.at("stateUp") && rec.at("stateOver") && rec.at("stateDown") && rec.at("stateHitTest"));
  json shape = TagsNamed(Tags(movie), "DefineShape3").back();
  EXPECT_EQ(shape.at("id"), rec.at("characterId"));
  EXPECT_EQ(shape.at("shape").at("initialStyles").at("fill")[0].at("color"),
            (json{{"r", 100}, {"g", 0}, {"b", 0}, {"a", 0}}));
  const json& r = shape.at("shape").at("records");
  EXPECT_EQ(r[0].at("moveTo"), (json{{"x", -400}, {"y", -400}}));
  EXPECT_EQ(r[0].at("rightFill"), 1);
  EXPECT_EQ(r[1].at("delta"), (json{{"x", 340 * 20}, {"y", 0}}));
  EXPECT_EQ(r[2].at("delta"), (json{{"x", 0}, {"y", 290 * 20}}));
  EXPECT_EQ(r[3].at("delta"), (json{{"x", -340 * 20}, {"y", 0}}));
  EXPECT_EQ(r[4].at("delta"), (json{{"x", 0}, {"y", -290 * 20}}));
  const json& action = button.at("actions").at(0);
  EXPECT_TRUE(action.at("conditions").at("overUpToOverDown"));
  EXPECT_EQ(action.at("actionRecords")[0].at("url"), view.m_strURL);
  EXPECT_EQ(action.at("actionRecords")[0].at("target"), "_blank");
}

TEST_F(ExportTest, geturl_record_of_a_twenty_byte_address_is_32_bytes_with_length_28) {
  const std::string url = "http://example.org/x";  // 20 bytes
  ASSERT_EQ(url.size(), 20u);
  auto record = GetUrlRecord(url);
  ASSERT_TRUE(record);
  ASSERT_EQ(record->size(), 32u);
  EXPECT_EQ((*record)[0], 0x83);
  EXPECT_EQ((*record)[1] | ((*record)[2] << 8), 28);
  EXPECT_EQ(std::string(record->begin() + 3, record->begin() + 23), url);
  EXPECT_EQ((*record)[23], 0);
  EXPECT_EQ(std::string(record->begin() + 24, record->begin() + 30), "_blank");
  EXPECT_EQ((*record)[30], 0);
  EXPECT_EQ((*record)[31], 0);
  view.m_strURL = url;
  json action = TagsNamed(Tags(Parse()), "DefineButton2").at(0).at("actions").at(0);
  EXPECT_EQ(action.at("actions"), "831c00687474703a2f2f6578616d706c652e6f72672f78005f626c616e6b0000");
}

TEST_F(ExportTest, settings_give_background_dimension_rate_and_compression) {
  view.m_crBackground = RGB(10, 20, 30);
  view.m_nMovieWidth = 468, view.m_nMovieHeight = 60, view.m_nRate = 25;
  for (int level : {-1, 0, 9}) {
    json movie = Parse(level);
    EXPECT_EQ(movie.at("header").at("signature"), level < 0 ? "FWS" : "CWS") << level;
    EXPECT_EQ(movie.at("header").at("frameRateRaw"), 25 * 256);
    EXPECT_EQ(movie.at("header").at("frameSize").at("xMax"), 468 * 20);
    EXPECT_EQ(movie.at("header").at("frameSize").at("yMax"), 60 * 20);
    EXPECT_EQ(Tags(movie)[0].at("color"), (json{{"r", 10}, {"g", 20}, {"b", 30}}));
  }
}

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
  for (std::size_t f = 1; f < 12; ++f) EXPECT_TRUE(frames[f].empty()) << f;
}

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
  EXPECT_TRUE(frames[1].empty() && frames[2].empty());
  EXPECT_EQ(Names(json(frames[3])), (std::vector<std::string>{"RemoveObject2", "PlaceObject2", "PlaceObject2"}));
  EXPECT_EQ(frames[3][0].at("depth"), 1);
  EXPECT_EQ(frames[3][1].at("depth"), 2);  // the text, first on the layer
  EXPECT_EQ(frames[3][2].at("depth"), 3);
}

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
    for (CPathObject* p : {o1, o2, p1, p2}) p->UpdateTransform();
  }
  CPathObject *o1, *o2, *p1, *p2;
};

TEST_F(TweenExport, tween_moves_turns_and_scales_the_items_halfway_at_frame_six) {
  auto frames = Frames(Clip(Parse(), 1));
  ASSERT_EQ(frames.size(), 11u);
  ASSERT_EQ(frames[5].size(), 2u);
  const json& first = frames[5][0];
  EXPECT_TRUE(first.at("isUpdate"));
  EXPECT_FALSE(first.contains("characterId"));
  const double pi = double(3.14159274f);
  ExpectMatrix(first.at("matrix"), -double((1.0f - 0.2f) * 0.5f + 0.2f) * 180 / pi, 1, 270 - 200, 240 - 200);
  // The second was drawn with scale 2 built in: halfway to 3 is 2.5, so 1.25.
  ExpectMatrix(frames[5][1].at("matrix"), 0, 1.25, 100, 150);
  // Keyframe 11 places the end objects anew.
  EXPECT_EQ(Names(json(frames[10])),
            (std::vector<std::string>{"RemoveObject2", "RemoveObject2", "PlaceObject2", "PlaceObject2"}));
}

TEST_F(TweenExport, changed_outline_morphs_and_same_outline_stays_a_plain_shape) {
  p2->m_ctrl[4].x += 7;
  p2->RebuildOutline();
  json movie = Parse();
  auto morphs = TagsNamed(Tags(movie), "DefineMorphShape");
  ASSERT_EQ(morphs.size(), 1u);
  auto frames = Frames(Clip(movie, 1));
  EXPECT_EQ(frames[0][1].at("characterId"), morphs[0].at("id"));
  EXPECT_EQ(frames[0][1].at("ratio"), 0);
  EXPECT_EQ(frames[5][1].at("ratio"), 32767);  // floor(0.5 * 65535)
  EXPECT_FALSE(frames[5][0].contains("ratio"));
  // The morph's outline carries no scale of the item: rotation only.
  ExpectMatrix(frames[5][1].at("matrix"), 0, 1, 100, 150);
}

TEST_F(TweenExport, a_partner_of_another_kind_or_point_count_tweens_a_plain_shape_without_morphing) {
  // The first path meets a text, the second a path of fewer points.
  view.DeleteObject(List(11), p1);
  auto* t = AddText(11, 1, "t");
  t->m_x = 320, t->m_y = 250, t->m_fFontSize = 0;
  view.DeleteObject(List(11), t);
  auto text = std::make_unique<CTextObject>("t");
  text->m_nDepth = 102, text->m_x = 320, text->m_y = 250;
  InsertByDepth(List(11), std::move(text));
  p2->SetControlPoints(ToolOutline(TOOL_OVAL, 10, 10));
  json movie = Parse();
  EXPECT_TRUE(TagsNamed(Tags(movie), "DefineMorphShape").empty());
  auto frames = Frames(Clip(movie, 1));
  ASSERT_EQ(frames[5].size(), 2u);
  ExpectMatrix(frames[5][0].at("matrix"), -0.2 * 180 / double(3.14159274f) * 0.5, 1, 70, 40);
  ExpectMatrix(frames[5][1].at("matrix"), 0, 1.25, 100, 150);
}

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

TEST_F(ExportTest, gradient_path_gives_a_radial_fill_of_its_user_stops_from_index_eight_down) {
  CPathObject* radial = AddPath(1, 0, 300, 300);
  radial->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(305.0f, 298.0f));
  CPathObject* linear = AddPath(1, 0, 300, 300);
  linear->ApplyGradientPreset(CPathObject::Gradient::Linear, FPoint(300.0f, 300.0f));
  auto shapes = TagsNamed(Tags(Parse()), "DefineShape3");
  ASSERT_GE(shapes.size(), 2u);
  for (int k = 0; k < 2; ++k) {
    const CPathObject& p = k == 0 ? *radial : *linear;
    const json& fill = shapes[std::size_t(k)].at("shape").at("initialStyles").at("fill").at(0);
    EXPECT_EQ(fill.at("type"), "RadialGradient");
    const json& colors = fill.at("gradient").at("colors");
    ASSERT_EQ(colors.size(), std::size_t(p.m_nStops - 1));
    for (std::size_t e = 0; e < colors.size(); ++e) {
      int j = 8 - int(e);
      EXPECT_EQ(colors[e].at("ratio"), int(std::lround((1.0 - p.m_positions[j]) * 255))) << k << e;
      ARGB c = p.m_colors[j];
      EXPECT_EQ(colors[e].at("color"),
                (json{{"r", (c >> 16) & 0xFF}, {"g", (c >> 8) & 0xFF}, {"b", c & 0xFF}, {"a", 255}}));
    }
    // Fitted to the 20 x 20 pixel outline, scaled by 1.15, moved by the centre offset.
    const json& m = fill.at("matrix");
    EXPECT_NEAR(m.at("scaleX").get<double>(), 400.0 / 32768 * 1.15 * 65536, 2);
    EXPECT_NEAR(m.at("translateX").get<double>(), p.m_ptGradient.x * 20, 1);
    EXPECT_NEAR(m.at("translateY").get<double>(), p.m_ptGradient.y * 20, 1);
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
  ASSERT_EQ(r.size(), 9u);
  int x = r[0].at("moveTo").at("x"), y = r[0].at("moveTo").at("y");
  for (std::size_t i = 1; i < 9; ++i) {
    ASSERT_TRUE(r[i].contains("controlDelta")) << i;  // a curve
    x += r[i].at("controlDelta").at("x").get<int>() + r[i].at("delta").at("x").get<int>();
    y += r[i].at("controlDelta").at("y").get<int>() + r[i].at("delta").at("y").get<int>();
  }
  EXPECT_EQ(x, r[0].at("moveTo").at("x"));
  EXPECT_EQ(y, r[0].at("moveTo").at("y"));
}

TEST_F(ExportTest, text_becomes_a_device_font_field_of_its_box_and_one_point_four_times_its_size) {
  CTextObject* t = AddText(1, 0, "one\r\ntwo");
  t->m_strFont = "Liberation Sans", t->m_fFontSize = 10, t->m_fWidth = 30, t->m_fHeight = 72;
  t->m_x = 250, t->m_y = 220, t->m_crLine = RGB(1, 2, 3);
  json movie = Parse();
  json font = TagsNamed(Tags(movie), "DefineFont2").at(0);
  EXPECT_EQ(font.at("fontName"), "Liberation Sans");
  json field = TagsNamed(Tags(movie), "DefineEditText").at(0);
  EXPECT_EQ(field.at("fontId"), font.at("id"));
  EXPECT_EQ(field.at("fontSize"), 280);
  EXPECT_EQ(field.at("text"), "one\r\ntwo");
  EXPECT_EQ(field.at("color"), (json{{"r", 1}, {"g", 2}, {"b", 3}, {"a", 255}}));
  EXPECT_EQ(field.at("bounds"), (json{{"xMin", -40}, {"xMax", 640}, {"yMin", -40}, {"yMax", 1480}}));
  auto frames = Frames(Clip(movie, 0));
  ExpectMatrix(frames[0][0].at("matrix"), 0, 1, 50, 20);
}

class PictureExport : public ExportTest {
 protected:
  void SetUp() override {
    static int argc = 1;
    static char arg0[] = "export_tests";
    static char* argv[] = {arg0, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
    dir = fs::temp_directory_path() / ("zolt_export_pics_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Picture(const char* name, const char* format, int w = 40, int h = 30) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::red);
    std::string path = (dir / name).string();
    EXPECT_TRUE(img.save(QString::fromStdString(path), format));
    return path;
  }
  CImageObject* AddImage(int frame, int layer, const std::string& path) {
    auto im = std::make_unique<CImageObject>(path);
    im->m_nDepth = NextDepth(List(frame), layer);
    return InsertByDepth(List(frame), std::move(im));
  }
  fs::path dir;
};

TEST_F(PictureExport, picture_becomes_a_bitmap_placed_at_its_corner_scaled_and_turned) {
  CImageObject* im = AddImage(1, 0, Picture("a.jpg", "JPG"));
  im->m_x = 260, im->m_y = 230, im->m_fScale = 0.5f, im->m_fAngle = 0.3f;
  json movie = Parse();
  ASSERT_EQ(TagsNamed(Tags(movie), "DefineBitsJPEG2").size(), 1u);
  auto frames = Frames(Clip(movie, 0));
  ASSERT_EQ(frames[0].size(), 1u);
  ExpectMatrix(frames[0][0].at("matrix"), -0.3 * 180 / double(3.14159274f), 0.5, 60, 30);
  EXPECT_TRUE(host.dialogs.messages.empty());
}

TEST_F(PictureExport, missing_or_refused_pictures_are_reported_and_the_export_goes_on) {
  Keys(0, 3, {1, 2, 3});
  std::string png = Picture("fake.jpg", "PNG");
  for (int f = 1; f <= 3; ++f) {
    AddImage(f, 0, (dir / "absent.jpg").string());
    AddImage(f, 0, png);
    AddPath(f, 0);
  }
  json movie = Parse();
  int missing = 0, refused = 0;
  for (const auto& [text, caption] : host.dialogs.messages) {
    if (text == "Couldn't find jpg file!") ++missing;
    if (text.find("fake.jpg") != std::string::npos) ++refused;
  }
  EXPECT_EQ(missing, 3);  // each time the picture is met
  EXPECT_EQ(refused, 1);  // once per file
  auto frames = Frames(Clip(movie, 0));
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(Names(json(frames[0])), (std::vector<std::string>{"PlaceObject2"}));  // only the path
  EXPECT_EQ(Names(json(frames[1])), (std::vector<std::string>{"RemoveObject2", "PlaceObject2"}));
}

TEST_F(PictureExport, a_picture_is_read_from_the_folder_it_names) {
  std::string path = Picture("b.jpg", "JPG");
  AddImage(1, 0, path);
  auto cwd = fs::current_path();
  fs::current_path(fs::temp_directory_path());
  json movie = Parse();
  fs::current_path(cwd);
  EXPECT_EQ(TagsNamed(Tags(movie), "DefineBitsJPEG2").size(), 1u);
}

TEST_F(ExportTest, more_than_256_objects_of_a_layer_are_all_exported) {
  for (int i = 0; i < 300; ++i) AddText(1, 3, std::to_string(i));
  auto frames = Frames(Clip(Parse(), 3));
  EXPECT_EQ(frames[0].size(), 300u);
}

class ExportToFile : public ExportTest {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zolt_export_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(ExportToFile, export_asks_for_a_swf_name_and_writes_where_the_user_chose) {
  fs::create_directories(dir / "sub");
  std::string target = (dir / "sub" / "banner.swf").string();
  host.dialogs.files.push_back(target);
  view.OnExportSwf();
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
}

TEST_F(ExportToFile, handles_of_the_current_frame_are_dropped_and_not_exported) {
  CPathObject* p = AddPath(1, 0);
  InsertByDepth(List(1), std::make_unique<CPivotHandle>(p));
  InsertByDepth(List(1), std::make_unique<CRotateHandle>(p));
  std::string target = (dir / "h.swf").string();
  host.dialogs.files.push_back(target);
  view.OnExportSwf();
  EXPECT_EQ(List(1).size(), 1u);
  auto frames = Frames(Clip(swftools::parseFile(target), 0));
  EXPECT_EQ(frames[0].size(), 1u);
}

TEST_F(ExportToFile, cancel_writes_nothing_and_says_nothing) {
  view.OnExportSwf();
  EXPECT_TRUE(fs::is_empty(dir));
  EXPECT_TRUE(host.dialogs.messages.empty());
}

TEST_F(ExportToFile, unwritable_file_is_reported_with_its_name_and_reason) {
  std::string target = (dir / "missing" / "out.swf").string();
  host.dialogs.files.push_back(target);
  view.OnExportSwf();
  ASSERT_EQ(host.dialogs.messages.size(), 1u);
  EXPECT_NE(host.dialogs.messages[0].first.find(target), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(ExportToFile, too_long_address_is_refused_with_a_message_and_the_old_file_survives) {
  std::string target = (dir / "old.swf").string();
  std::ofstream(target) << "previous export";
  view.m_strURL = "https://example.com/";
  view.m_strURL.append(70000, 'a');
  host.dialogs.files.push_back(target);
  view.OnExportSwf();
  ASSERT_EQ(host.dialogs.messages.size(), 1u);
  EXPECT_NE(host.dialogs.messages[0].first.find("too long"), std::string::npos);
  std::ifstream in(target);
  std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(content, "previous export");
}

TEST_F(ExportToFile, a_text_the_format_cannot_hold_stops_the_export_with_a_message) {
  AddText(1, 0, std::string("bad\0text", 8));
  std::string target = (dir / "t.swf").string();
  host.dialogs.files.push_back(target);
  view.OnExportSwf();
  ASSERT_EQ(host.dialogs.messages.size(), 1u);
  EXPECT_NE(host.dialogs.messages[0].first.find("Nothing was written"), std::string::npos);
  EXPECT_FALSE(fs::exists(target));
}

}  // namespace
