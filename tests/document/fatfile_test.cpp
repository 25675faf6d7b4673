// Saving and opening drawing files: everything the user made comes back, the
// file is what docs/fat-format.md says, pictures are found where they are,
// and a failed save leaves the old file as it was.
#include "document/objectcodec.h"
#include "platform/qt/qtgraphics.h"
#include "tests/document/document_fixture.h"
#include "tests/support/alphapicture.h"

namespace {

class FatFile : public DocumentTest {
 protected:
  // A drawing using every field a file holds: settings and swatches, two
  // layers with keyframes and a tween, a gradient path of each kind, a text,
  // a picture under the drawing's folder and one far from it.
  void MakeDrawing(CZoltView& v) {
    v.m_nMovieWidth = 468, v.m_nMovieHeight = 60, v.m_nRate = 24, v.m_nCompression = -1;
    v.m_crBackground = RGB(10, 20, 30), v.m_strURL = "https://example.org/banner?x=1&y=\"2\"";
    v.m_crLineColor = RGB(1, 2, 3), v.m_crFillColor = RGB(200, 100, 50);
    for (int l : {0, 2}) {
      for (int f = 1; f <= 8; ++f) v.GetCell(l, f) = FrameCell{1, 0, 0, 0, 1};
      v.GetCell(l, 8).m_bSpanEnd = 1;
      v.GetCell(l, 1).m_bKeyframe = v.GetCell(l, 5).m_bKeyframe = 1;
      v.GetCell(l, 1).m_bSpanEnd = 0;
    }
    for (int f = 1; f < 5; ++f) v.GetCell(0, f).m_bTween = 1;
    for (int key : {1, 5}) {
      auto p = std::make_unique<CPathObject>();
      p->m_nDepth = 2 + key, p->m_x = 250.5f + float(key), p->m_y = 260.25f;
      p->m_fAngle = 0.3f * float(key), p->m_fScale = 1.25f, p->m_crLine = RGB(9, 8, 7), p->m_crFill = RGB(6, 5, 4);
      p->UpdateTransform();
      p->SetControlPoints(ToolOutline(key == 1 ? TOOL_ELLIPSE : TOOL_RECT, 13 + key, 7));
      p->ApplyGradientPreset(key == 1 ? CPathObject::Gradient::Linear : CPathObject::Gradient::Radial,
                             FPoint(255.0f, 250.0f));
      p->m_colors[4] = 0x80123456;
      InsertByDepth(v.m_frameLists[std::size_t(key)], std::move(p));
      auto t = std::make_unique<CTextObject>("Hello \xC3\xA9t\xC3\xA9\r\n\"quoted\"\ttab");
      t->m_nDepth = 210, t->m_x = 300, t->m_y = 310 + float(key), t->m_strFont = "DejaVu Sans";
      t->m_fFontSize = 12.5f, t->m_fWidth = 140, t->m_fHeight = 90, t->m_crLine = RGB(255, 0, 128);
      InsertByDepth(v.m_frameLists[std::size_t(key)], std::move(t));
      auto near = std::make_unique<CImageObject>(In("pics/near.jpg"));
      near->m_nDepth = 20, near->m_x = 220, near->m_y = 230, near->m_fScale = 0.5f, near->m_fAngle = -0.25f;
      InsertByDepth(v.m_frameLists[std::size_t(key)], std::move(near));
    }
    auto far = std::make_unique<CImageObject>("/nonexistent/far away.jpg");
    far->m_nDepth = 250;
    InsertByDepth(v.m_frameLists[5], std::move(far));
    for (int l : {0, 2})
      for (int key : {1, 5}) {
        v.UpdateEmptyFlag(l, key);
        v.UpdateFrames(l, key);
      }
    WriteJpeg(In("pics/near.jpg"));
  }
  // The file at path, opened in another view, gives this view's drawing:
  // its cells, every frame's objects and the same movie.
  void ExpectOpensAsSaved(const std::string& path) {
    TestHost other;
    CZoltView opened{ViewServices{other.window, other.dialogs, other.shell}};
    OpenInto(opened, path);
    EXPECT_TRUE(TakeSnapshot(opened) == TakeSnapshot(view));
    EXPECT_EQ(opened.m_pCells, view.m_pCells);
    EXPECT_TRUE(AllObjects(opened) == AllObjects(view)) << "the generated frames differ";
    EXPECT_EQ(MovieBytes(opened), MovieBytes(view));
  }
  // Every object of every frame, generated ones too, with all their state.
  static std::string AllObjects(const CZoltView& v) {
    std::string bytes;
    for (const auto& list : v.m_frameLists)
      for (const auto& o : list) AppendObject(bytes, *o);
    return bytes;
  }
};

TEST_F(FatFile, saved_drawing_opens_with_every_setting_cell_and_object_as_it_was) {
  MakeDrawing(view);
  Save(view, In("banner.fat"));
  ExpectOpensAsSaved(In("banner.fat"));
}

TEST_F(FatFile, file_is_compressed_json_with_a_head_line_and_a_line_per_keyframe) {
  MakeDrawing(view);
  const auto lines = LinesOf(Save(view, In("banner.fat")));
  ASSERT_EQ(lines.size(), 7u);  // the head; layers 0 and 2 have two keyframes, 1 and 3 one
  const auto& head = lines[0];
  EXPECT_EQ(head["format"], "zolt-drawing");
  EXPECT_EQ(head["version"], nlohmann::json({1, 0}));
  EXPECT_EQ(head["movie"]["width"], 468);
  EXPECT_EQ(head["movie"]["compression"], -1);
  EXPECT_EQ(head["movie"]["background"], "#0a141e");
  EXPECT_EQ(head["swatches"]["fill"], "#c86432");
  EXPECT_EQ(head["layers"][0], nlohmann::json({{"spanEnd", 8}, {"keyframes", 2}}));
  EXPECT_EQ(head["layers"][1], nlohmann::json({{"spanEnd", 1}, {"keyframes", 1}}));
  const auto& first = lines[1];
  EXPECT_EQ(first["layer"], 0);
  EXPECT_EQ(first["frame"], 1);
  EXPECT_EQ(first["tween"], true);
  const auto& objects = first["objects"];
  ASSERT_EQ(objects.size(), 2u);  // in stacking order; the text is layer 2's
  EXPECT_EQ(objects[0]["type"], "path");
  EXPECT_EQ(objects[0]["depth"], 3);
  EXPECT_EQ(objects[0]["x"], 251.5);
  EXPECT_EQ(objects[0]["angle"], 0.3);  // the float's shortest decimal
  EXPECT_EQ(objects[0]["points"].size(), 24u);
  EXPECT_EQ(objects[0]["gradient"]["kind"], "linear");
  EXPECT_EQ(objects[0]["gradient"]["stops"], 8);
  EXPECT_EQ(objects[0]["gradient"]["colors"][4], "#80123456");
  EXPECT_EQ(objects[0]["gradient"]["positions"][9], 1.0);
  EXPECT_EQ(objects[1]["type"], "picture");
  EXPECT_EQ(objects[1]["file"], "pics/near.jpg");  // under the drawing's folder
  EXPECT_EQ(lines[4]["objects"][0]["type"], "text");  // layer 2, frame 1
  EXPECT_EQ(lines[4]["objects"][0]["color"], "#ff0080");
  const auto& far = lines[5]["objects"].back();  // layer 2, frame 5
  EXPECT_EQ(far["file"], "/nonexistent/far away.jpg");
}

TEST_F(FatFile, plays_and_an_end_frame_make_the_file_1_1_and_a_drawing_without_them_keeps_1_0_bytes) {
  MakeDrawing(view);
  const std::string before = Save(view, In("plain.fat"));
  const auto plain = LinesOf(before);
  EXPECT_EQ(plain[0]["version"], nlohmann::json({1, 0}));
  EXPECT_FALSE(plain[0]["movie"].contains("plays"));
  EXPECT_FALSE(plain[0]["movie"].contains("endFrame"));
  for (auto [plays, end] : {std::pair{3, 0}, {0, 6}, {99, 499}}) {
    SCOPED_TRACE(std::to_string(plays) + " plays, end frame " + std::to_string(end));
    view.m_nPlays = plays, view.m_nEndFrame = end;
    const auto lines = LinesOf(Save(view, In("set.fat")));
    EXPECT_EQ(lines[0]["version"], nlohmann::json({1, 1}));
    EXPECT_EQ(lines[0]["movie"].value("plays", 0), plays);
    EXPECT_EQ(lines[0]["movie"].value("endFrame", 0), end);
    TestHost other;
    CZoltView opened{ViewServices{other.window, other.dialogs, other.shell}};
    OpenInto(opened, In("set.fat"));
    EXPECT_EQ(opened.m_nPlays, plays);
    EXPECT_EQ(opened.m_nEndFrame, end);
    EXPECT_TRUE(TakeSnapshot(opened) == TakeSnapshot(view));
  }
  view.m_nPlays = view.m_nEndFrame = 0;
  EXPECT_TRUE(Save(view, In("again.fat")) == before) << "back to the defaults, back to the 1.0 bytes";
}

// Easings and opacities are 1.1 members, written only where used: the
// drawing above has none and is a 1.0 file (its bytes as before).
TEST_F(FatFile, easings_and_opacities_come_back_and_make_the_file_version_1_1) {
  MakeDrawing(view);
  for (int f = 1; f < 5; ++f) view.GetCell(2, f).m_bTween = 1;
  view.GetCell(0, 1).m_easing = CustomEasing(0.25f, -0.5f, 0.75f, 1.5f);
  view.GetCell(2, 1).m_easing = Easing{Easing::kEaseInOut};
  view.m_frameLists[1].front()->m_fOpacity = 37.5f;
  view.m_frameLists[5].back()->m_fOpacity = 0;
  for (int l : {0, 2})
    for (int key : {1, 5}) view.UpdateFrames(l, key);
  const auto lines = LinesOf(Save(view, In("eased.fat")));
  EXPECT_EQ(lines[0]["version"], nlohmann::json({1, 1}));
  EXPECT_EQ(lines[1]["easing"], nlohmann::json({0.25, -0.5, 0.75, 1.5}));
  EXPECT_EQ(lines[4]["easing"], "ease-in-out");
  EXPECT_FALSE(lines[2].contains("easing"));  // no tween from layer 0's frame 5
  EXPECT_EQ(lines[1]["objects"][0]["opacity"], 37.5);
  EXPECT_FALSE(lines[1]["objects"][1].contains("opacity"));

  ExpectOpensAsSaved(In("eased.fat"));
}

TEST_F(FatFile, empty_file_opens_as_a_new_drawing) {
  MakeDrawing(view);
  WriteFile(In("old.fat"), "");
  OpenInto(view, In("old.fat"));
  TestHost other;
  CZoltView fresh{ViewServices{other.window, other.dialogs, other.shell}};
  EXPECT_TRUE(TakeSnapshot(view) == TakeSnapshot(fresh));
  EXPECT_TRUE(AllObjects(view).empty());
}

TEST_F(FatFile, uncompressed_text_and_newer_minor_versions_with_unknown_fields_open) {
  MakeDrawing(view);
  auto lines = LinesOf(Save(view, In("a.fat")));
  lines[0]["version"] = {1, 7};
  lines[0]["comment"] = "made by a later editor";
  lines[1]["objects"][1]["glow"] = {{"radius", 3}};
  std::string text = "\n";
  for (const auto& l : lines) text += l.dump() + "\r\n\n";
  WriteFile(In("plain.fat"), text);
  TestHost other;
  CZoltView opened{ViewServices{other.window, other.dialogs, other.shell}};
  OpenInto(opened, In("plain.fat"));
  EXPECT_TRUE(TakeSnapshot(opened) == TakeSnapshot(view));
}

TEST_F(FatFile, missing_pictures_are_named_once_and_kept_for_the_next_save) {
  MakeDrawing(view);
  const std::string first = Save(view, In("banner.fat"));
  fs::remove(In("pics/near.jpg"));
  TestHost other;
  CZoltView opened{ViewServices{other.window, other.dialogs, other.shell}};
  const auto missing = OpenInto(opened, In("banner.fat")).missingPictures;
  EXPECT_EQ(missing, (std::vector<std::string>{In("pics/near.jpg"), "/nonexistent/far away.jpg"}));
  EXPECT_EQ(Save(opened, In("banner.fat")), first);
}

// A PNG picture needs nothing a JPEG one does not: its kind is read from the
// file, so the drawing stays format 1.0 and its object holds the same
// members; it opens to the same movie, the PNG kept there without loss.
TEST_F(FatFile, a_png_picture_is_saved_by_its_path_as_a_jpeg_is_and_opens_to_the_same_movie) {
  WriteJpeg(In("pics/photo.jpg"));
  ASSERT_TRUE(alphapicture::Write(QString::fromStdString(In("pics/logo.png"))));
  TestHost host2;
  CZoltView made{ViewServices{host2.window, host2.dialogs, host2.shell, nullptr, nullptr, &QtPictureDecoder()}};
  made.GetCell(0, 1).m_bEmpty = 0;
  for (const char* name : {"pics/logo.png", "pics/photo.jpg"}) {
    auto im = std::make_unique<CImageObject>(In(name));
    im->m_nDepth = NextDepth(made.m_frameLists[1], 0), im->m_x = 250, im->m_y = 240, im->m_fScale = 1.5f;
    InsertByDepth(made.m_frameLists[1], std::move(im));
  }
  const auto lines = LinesOf(Save(made, In("logo.fat")));
  EXPECT_EQ(lines[0]["version"], nlohmann::json({1, 0}));
  const auto& objects = lines[1]["objects"];
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]["file"], "pics/logo.png");
  std::vector<std::string> png, jpeg;
  for (const auto& [name, value] : objects[0].items()) png.push_back(name);
  for (const auto& [name, value] : objects[1].items()) jpeg.push_back(name);
  EXPECT_EQ(png, jpeg);

  TestHost other;
  CZoltView opened{ViewServices{other.window, other.dialogs, other.shell, nullptr, nullptr, &QtPictureDecoder()}};
  OpenInto(opened, In("logo.fat"));
  EXPECT_TRUE(TakeSnapshot(opened) == TakeSnapshot(made));
  const std::vector<std::uint8_t> movie = MovieBytes(opened);
  EXPECT_EQ(movie, MovieBytes(made));
  const auto tags = swftools::parseBytes(movie).at("tags");
  EXPECT_EQ(swftools::tagsNamed(tags, "DefineBitsLossless2").size(), 1u);
  EXPECT_EQ(swftools::tagsNamed(tags, "DefineBitsJPEG2").size(), 1u);
}

TEST_F(FatFile, pictures_under_the_drawings_folder_move_with_it) {
  fs::create_directories(dir / "a");
  WriteJpeg(In("a/pics/logo.jpg"));
  view.GetCell(0, 1).m_bEmpty = 0;
  auto im = std::make_unique<CImageObject>(In("a/pics/logo.jpg"));
  im->m_nDepth = 2;
  InsertByDepth(List(1), std::move(im));
  Save(view, In("a/banner.fat"));
  fs::rename(dir / "a", dir / "b");
  auto loaded = LoadFatFile(In("b/banner.fat"));
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_TRUE(loaded->missingPictures.empty());
  const auto& objects = loaded->drawing.keyframes.at(CellKey{0, 1});
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(static_cast<const CImageObject&>(*objects[0]).m_strFile, In("b/pics/logo.jpg"));
}

TEST_F(FatFile, a_save_that_fails_reports_the_file_and_the_reason_and_keeps_the_old_file) {
  MakeDrawing(view);
  WriteFile(In("plain"), "x");
  fs::create_directory(dir / "sub");
  WriteFile(In("old.fat"), "old contents");
  struct Row {
    std::string target, reason;
  } rows[] = {
      {In("nowhere/out.fat"), "No such file or directory"},
      {In("plain/out.fat"), "Not a directory"},
      {In("sub"), "Is a directory"},
      // A folder no one may write into, root included.
      {"/proc/zolt-out.fat", ""},
  };
  for (const Row& row : rows) {
    Status s = SaveFatFile(view, row.target);
    ASSERT_FALSE(s.ok()) << row.target;
    EXPECT_NE(s.error().find(row.target), std::string::npos) << s.error();
    EXPECT_NE(s.error().find(row.reason), std::string::npos) << s.error();
  }
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  Status s = WithoutPermissionOverride([&] { return SaveFatFile(view, In("old.fat")); });
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_NE(s.error().find("Permission denied"), std::string::npos) << s.error();
  EXPECT_EQ(ReadFile(In("old.fat")), "old contents");
  EXPECT_TRUE(fs::is_empty(dir / "sub"));
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"old.fat", "pics", "plain", "sub"}));
}

TEST_F(FatFile, a_disk_that_fills_during_the_save_leaves_the_old_file_whole) {
  MakeDrawing(view);
  const std::string good = Save(view, In("banner.fat"));
  view.m_nRate = 30;
  // Anything past 64 bytes fails with EFBIG, as a full disk would fail.
  Status s = WithDiskFullAfter(64, [&] { return SaveFatFile(view, In("banner.fat")); });
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.error().find("File too large"), std::string::npos) << s.error();
  EXPECT_EQ(ReadFile(In("banner.fat")), good);
  std::size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1u);
}

}  // namespace
