// A small session with the mouse on the shown window, exported and read back
// with the independent SWF parser.
#include "scene/pathobject.h"
#include "tests/app/window_gesture_fixture.h"
#include "tests/support/swftools.h"

namespace {

using json = nlohmann::json;
using Session = WindowGestures;

TEST_F(Session, draw_recolour_key_tween_move_and_export) {
  // A new fill colour from the swatch, then a rectangle with it.
  dialogs().colors.push_back(RGB(200, 30, 40));
  Click({30, 222});
  UseTool(TOOL_RECT);
  Drag({250, 260}, {270, 275});
  // A second keyframe at frame 10 and a motion tween from frame 1.
  Click(CellAt(0, 10));
  Run(ID_INSERT_KEYFRAME);  // the span grows to frame 10,
  Run(ID_INSERT_KEYFRAME);  // which becomes a keyframe with a copy of the shape
  ASSERT_TRUE(view().GetCell(0, 10).m_bKeyframe);
  ASSERT_EQ(Content(10).size(), 1u);
  Click(CellAt(0, 1));
  Run(ID_MOTION_TWEEN);
  ASSERT_TRUE(view().GetCell(0, 5).m_bTween);
  // At frame 10 the shape is moved with the mouse; the in-betweens follow.
  Click(CellAt(0, 10));
  UseTool(TOOL_SELECT);
  Drag({255, 262}, {355, 312}, 10);
  auto* moved = static_cast<CPathObject*>(Content(10).at(0));
  EXPECT_EQ(moved->m_x, 350);
  EXPECT_EQ(moved->m_y, 310);
  ASSERT_EQ(Content(5).size(), 1u);
  EXPECT_NEAR(Content(5)[0]->m_x, 250 + 100 * 4 / 9.0, 0.01);

  const QString out = InDir("session.swf");
  dialogs().files.push_back(out.toStdString());
  Run(ID_FILE_EXPORT);
  EXPECT_TRUE(dialogs().messages.empty());
  const json movie = swftools::parseFile(out.toStdString());
  std::vector<json> shapes, sprites;
  for (const auto& t : movie.at("tags")) {
    if (t.at("tag") == "DefineShape3") shapes.push_back(t);
    if (t.at("tag") == "DefineSprite") sprites.push_back(t);
  }
  ASSERT_FALSE(shapes.empty());
  EXPECT_EQ(shapes[0].at("shape").at("initialStyles").at("fill")[0].at("color"),
            (json{{"r", 200}, {"g", 30}, {"b", 40}, {"a", 255}}));
  ASSERT_EQ(sprites.size(), 4u);
  const auto frames = swftools::clipFrames(sprites[0]);
  ASSERT_EQ(frames.size(), 10u);
  auto x = [](const json& place) { return place.at("matrix").at("translateX").get<double>() / 20; };
  auto y = [](const json& place) { return place.at("matrix").at("translateY").get<double>() / 20; };
  ASSERT_EQ(frames[0].size(), 1u);
  EXPECT_NEAR(x(frames[0][0]), 250 - 200, 0.05);
  EXPECT_NEAR(y(frames[0][0]), 260 - 200, 0.05);
  ASSERT_EQ(frames[4].size(), 1u);
  EXPECT_NEAR(x(frames[4][0]), 50 + 100 * 4 / 9.0, 0.1);
  EXPECT_NEAR(y(frames[4][0]), 60 + 50 * 4 / 9.0, 0.1);
  const json& last = frames[9].back();
  EXPECT_NEAR(x(last), 150, 0.05);
  EXPECT_NEAR(y(last), 110, 0.05);
}

}  // namespace
