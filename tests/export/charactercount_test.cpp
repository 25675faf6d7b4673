// The characters a movie needs are counted from the drawing before anything
// is built: the count is what the movie really defines, and a movie the file
// cannot hold is refused at once, by the export and by its command.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "tests/export/export_fixture.h"

namespace {

namespace fs = std::filesystem;

// The top-level tags that give a character its id.
std::size_t DefinedCharacters(const nlohmann::json& movie) {
  std::size_t n = 0;
  for (const auto& t : movie.at("tags")) {
    const std::string name = t.at("tag");
    if (name.rfind("Define", 0) == 0 && name.rfind("DefineFontInfo", 0) != 0 && name != "DefineFontName" &&
        name != "DefineScalingGrid" && name != "DefineSceneAndFrameLabelData")
      ++n;
  }
  return n;
}

class CharacterCount : public ExportTest {
 protected:
  void SetUp() override { EnsureGuiApplication(); }
  CImageObject* AddImage(int frame, int layer, const std::string& path) {
    auto im = std::make_unique<CImageObject>(path);
    im->m_nDepth = NextDepth(List(frame), layer);
    return InsertByDepth(List(frame), std::move(im));
  }
  // n texts on layer 0 of frame 1, and the movie's clips and button: 2n + 6.
  void Texts(std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      auto t = std::make_unique<CTextObject>("t");
      t->m_nDepth = 2;
      List(1).push_back(std::move(t));
    }
  }
  ScratchDir scratch{"zolt_character_count"};
  const fs::path dir = scratch.path;
};

TEST_F(CharacterCount, is_the_number_of_characters_the_movie_defines) {
  QImage picture(16, 12, QImage::Format_RGB32);
  picture.fill(Qt::green);
  const std::string there = (dir / "there.jpg").string();
  ASSERT_TRUE(picture.save(QString::fromStdString(there), "JPG"));
  EXPECT_EQ(CountMovieCharacters(view), DefinedCharacters(Parse())) << "a new drawing: the clips and the button";

  // Layer 0 tweens from frame 1 to 5: a path whose outline changes (a
  // morph), one that keeps it (a shape), texts, pictures there and not.
  Keys(0, 8, {1, 5}, /*tweenFirst=*/true);
  for (int k : {1, 5}) {
    AddPath(k, 0)->SetControlPoints(ToolOutline(TOOL_RECT, 10 + k, 10));
    AddPath(k, 0, 150, 120);
    AddText(k, 0, "shown");
    AddText(k, 0, "left out")->m_strFont = std::string(300, 'x');  // a name the file cannot hold
    AddImage(k, 0, there);
    AddImage(k, 0, (dir / "absent.jpg").string());
  }
  Keys(2, 3, {1});
  AddPath(1, 2, 200, 200);
  AddText(1, 2, "another layer");
  for (int layer : {0, 2})
    for (int k = 1; k < 9; ++k)
      if (view.GetCell(layer, k).m_bKeyframe) view.UpdateFrames(layer, k);
  EXPECT_EQ(CountMovieCharacters(view), DefinedCharacters(Parse()));

  // Drawn from their outlines, texts are a static text each and share their
  // face's font: the count is then never above what the movie defines, and
  // here, with no in-between of a character of its own, within the faces'
  // fonts of it.
  view.m_bEmbedTextOutlines = true;
  const std::size_t defined = DefinedCharacters(Parse());
  EXPECT_LE(CountMovieCharacters(view), defined);
  EXPECT_GE(CountMovieCharacters(view) + 2, defined);
}

TEST_F(CharacterCount, a_movie_of_one_more_than_the_file_holds_is_refused_before_anything_is_built) {
  Texts((kMaxMovieCharacters - 6) / 2);
  AddPath(1, 0);
  EXPECT_EQ(CountMovieCharacters(view), kMaxMovieCharacters);
  EXPECT_TRUE(CheckMovieCharacters(view).ok());
  // The same texts drawn from their outlines share one font: half the count.
  view.m_bEmbedTextOutlines = true;
  EXPECT_LT(CountMovieCharacters(view), kMaxMovieCharacters / 2 + 16);
  view.m_bEmbedTextOutlines = false;

  AddPath(1, 0, 140, 140);
  ExportSession session;
  auto movie = BuildMovie(view, session);
  ASSERT_FALSE(movie.ok());
  EXPECT_NE(movie.error().find("65536 characters"), std::string::npos) << movie.error();
  EXPECT_NE(movie.error().find("more than the 65535 an SWF file holds"), std::string::npos) << movie.error();

  // The command says so in the status bar and asks for no file.
  OnExportSwf(view);
  EXPECT_TRUE(host.dialogs.fileRequests.empty());
  ASSERT_EQ(host.dialogs.statuses.size(), 1u);
  EXPECT_NE(host.dialogs.statuses[0].find("65536 characters"), std::string::npos);
  EXPECT_NE(host.dialogs.statuses[0].find("Nothing was written."), std::string::npos);
}

}  // namespace
