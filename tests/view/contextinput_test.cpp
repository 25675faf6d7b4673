// The right button's context menus and the double-click edits, through the
// view's pointer entry points on scripted dialogs and menus.
#include <functional>

#include "tests/view/gesture_fixture.h"

namespace {

using ContextMenu = GestureTest;

// The point of a layer's frame cell in the timeline.
At CellAt(int layer, int frame) { return {TimelineCellOf(layer, frame).x, TimelineCellOf(layer, frame).y}; }

std::vector<std::pair<int, std::string>> Items(const std::vector<MenuItem>& menu) {
  std::vector<std::pair<int, std::string>> out;
  for (const MenuItem& it : menu) out.emplace_back(it.id, it.label);
  return out;
}

TEST_F(ContextMenu, each_area_shows_its_menu_or_none_and_keeps_the_point_and_the_area) {
  const std::vector<std::pair<int, std::string>> work{{ID_EDIT_CUT, "Cut"}, {ID_EDIT_COPY, "Copy"},
                                                      {ID_EDIT_PASTE, "Paste"}};
  const std::vector<std::pair<int, std::string>> cells{
      {ID_INSERT_KEYFRAME, "Insert KeyFrame"}, {ID_REMOVE_KEYFRAME, "Remove keyframe"},
      {ID_CLEAR_KEYFRAME, "Clear KeyFrame"},   {0, ""},
      {ID_FRAME_CUT, "Cut"},                   {ID_FRAME_COPY, "Copy"},
      {ID_FRAME_PASTE, "Paste"},               {0, ""},
      {ID_MOTION_TWEEN, "MotionTween"},        {0, ""},
      {ID_EASE_LINEAR, "Easing: Linear"},      {ID_EASE_IN, "Ease In"},
      {ID_EASE_OUT, "Ease Out"},               {ID_EASE_IN_OUT, "Ease In and Out"},
      {ID_EASE_CUSTOM, "Custom Easing..."}};
  struct Case {
    At at;
    int area;
    const std::vector<std::pair<int, std::string>>* menu;
    int layer, frame;  // current afterwards
  } cases[] = {
      {{300, 300}, AREA_WORK, &work, 0, 1},   {{700, 650}, AREA_WORK, &work, 0, 1},
      {CellAt(2, 6), AREA_CELLS, &cells, 2, 6}, {{150, 110}, AREA_CELLS, &cells, 3, 7},
      {{124, 5}, AREA_HEADER, nullptr, 3, 4},  {{50, 60}, AREA_LAYERS, nullptr, 3, 4},
      {{20, 300}, AREA_NONE, nullptr, 3, 4},  {{49, 300}, AREA_NONE, nullptr, 3, 4},
      {{50, 5}, AREA_NONE, nullptr, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
    const std::size_t menus = host.dialogs.menus.size();
    view.OnRButtonUp(c.at.x, c.at.y);
    EXPECT_EQ(view.m_ptPress, FPoint(c.at.x, c.at.y));
    EXPECT_EQ(view.m_nPressArea, c.area);
    EXPECT_EQ(view.m_nLayer, c.layer);
    EXPECT_EQ(view.m_nFrame, c.frame);
    if (!c.menu) {
      EXPECT_EQ(host.dialogs.menus.size(), menus);
      continue;
    }
    ASSERT_EQ(host.dialogs.menus.size(), menus + 1);
    EXPECT_EQ(Items(host.dialogs.menus.back()), *c.menu);
  }
}

TEST_F(ContextMenu, each_item_runs_its_command) {
  struct Case {
    const char* name;
    At at;
    int id;
    std::function<void()> setUp, check;
  };
  const Case cases[] = {
      {"Cut", {300, 300}, ID_EDIT_CUT, [this] { AddPath(1, 0, 300, 300); },
       [this] {
         EXPECT_TRUE(Content(1).empty());
         EXPECT_EQ(view.m_clipList.size(), 1u);
       }},
      {"Copy", {300, 300}, ID_EDIT_COPY, [this] { AddPath(1, 0, 300, 300); },
       [this] {
         EXPECT_EQ(Content(1).size(), 1u);
         EXPECT_EQ(view.m_clipList.size(), 1u);
       }},
      {"Paste", {420, 430}, ID_EDIT_PASTE,
       [this] {
         AddPath(1, 0, 300, 300);
         view.m_ptPress = FPoint(300, 300);
         view.OnEditCopy();
       },
       [this] {
         ASSERT_EQ(Content(1).size(), 2u);
         EXPECT_EQ(Content(1)[1]->m_x, 420.0f);
       }},
      {"Insert KeyFrame", CellAt(1, 4), ID_INSERT_KEYFRAME, [] {},
       [this] { EXPECT_EQ(view.GetCell(1, 4), (FrameCell{1, 0, 1, 0, 1})); }},
      {"Remove keyframe", CellAt(1, 4), ID_REMOVE_KEYFRAME, [this] { SetSpan(1, 4, {1, 4}); },
       [this] { EXPECT_EQ(view.GetCell(1, 4).m_bInSpan, 0); }},
      {"Clear KeyFrame", CellAt(0, 1), ID_CLEAR_KEYFRAME, [this] { AddPath(1, 0); },
       [this] { EXPECT_TRUE(Content(1).empty()); }},
      {"frame Cut", CellAt(2, 1), ID_FRAME_CUT, [] {},
       [this] {
         EXPECT_EQ(view.m_bFrameCut, 1);
         EXPECT_EQ(view.m_nCopyLayer, 2);
         EXPECT_EQ(view.m_nCopyFrame, 1);
       }},
      {"frame Copy", CellAt(2, 1), ID_FRAME_COPY, [this] { view.m_bFrameCut = 1; },
       [this] {
         EXPECT_EQ(view.m_bFrameCut, 0);
         EXPECT_EQ(view.m_nCopyLayer, 2);
         EXPECT_EQ(view.m_nCopyFrame, 1);
       }},
      {"frame Paste", CellAt(3, 1), ID_FRAME_PASTE,
       [this] {
         AddPath(1, 1);
         view.m_nCopyLayer = 1, view.m_nCopyFrame = 1;
       },
       [this] {
         ASSERT_EQ(Content(1).size(), 2u);
         EXPECT_EQ(Content(1)[1]->m_nDepth, 302);
       }},
      {"MotionTween", CellAt(0, 1), ID_MOTION_TWEEN, [this] { SetSpan(0, 6, {1, 5}); },
       [this] {
         for (int f = 1; f <= 6; ++f) EXPECT_EQ(view.GetCell(0, f).m_bTween, f < 5 ? 1 : 0) << f;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.NewDrawing();
    view.m_clipList.clear();
    c.setUp();
    host.dialogs.menuChoices.push_back(c.id);
    view.OnRButtonUp(c.at.x, c.at.y);
    EXPECT_TRUE(host.dialogs.menuChoices.empty());
    c.check();
  }
}

TEST_F(ContextMenu, a_dismissed_menu_changes_nothing_and_a_right_click_in_a_left_gesture_is_ignored) {
  AddPath(1, 0, 300, 300);
  view.OnRButtonUp(300, 300);  // dismissed: the script answers 0
  EXPECT_EQ(Content(1).size(), 1u);
  EXPECT_TRUE(view.m_clipList.empty());

  UseTool(TOOL_RECT);
  Press({400, 400});
  Move({420, 420});
  host.dialogs.menuChoices.push_back(ID_EDIT_CUT);
  const std::size_t menus = host.dialogs.menus.size();
  view.OnRButtonUp(420, 420);
  EXPECT_EQ(host.dialogs.menus.size(), menus);
  EXPECT_EQ(view.m_ptPress, FPoint(400, 400));
  Move({430, 430});  // the gesture goes on
  Release({430, 430});
  ASSERT_EQ(Content(1).size(), 2u);
  EXPECT_EQ(Content(1)[1]->GetBounds(), (CRect{370, 370, 430, 430}));
}

TEST_F(ContextMenu, the_work_area_menu_shows_with_every_item_also_where_nothing_can_be_edited) {
  SetSpan(0, 5, {1});
  view.SelectCell(0, 3);
  host.dialogs.menuChoices.push_back(ID_EDIT_COPY);
  view.OnRButtonUp(300, 300);
  ASSERT_EQ(host.dialogs.menus.size(), 1u);
  EXPECT_EQ(host.dialogs.menus[0].size(), 3u);
}

// --- double-click -----------------------------------------------------------

class DoubleClick : public GestureTest {
 protected:
  void SetUp() override {
    GestureTest::SetUp();
    SetSpan(0, 3, {1});
    text = AddText(1, 0, "hi");
    text->m_x = 300, text->m_y = 300;
    text->m_fFontSize = 10.7f;
    text->m_strFont = "Mono";
    view.UpdateFrames(0, 1);
  }
  // The dialog's answer: what it was shown goes to seen.
  void Answer(int result, TextEntryData reply) {
    host.dialogs.textEntries.push_back([this, result, reply](TextEntryData& d) {
      seen = d;
      TextEntryData out = reply;
      if (result == IDCANCEL) {  // the Font button's choice comes back even then
        out.text = d.text;
        out.lineCount = d.lineCount;
        out.maxLineLength = d.maxLineLength;
      }
      d = out;
      return result;
    });
  }
  CTextObject* text = nullptr;
  TextEntryData seen;
};

TEST_F(DoubleClick, on_a_text_edits_it_in_the_text_dialog_and_recomputes_its_box) {
  Answer(IDOK, {"one\r\nlonger", "Serif", 12, 2, 6});
  Click({305, 305});
  view.OnLButtonDblClk(305, 305);
  EXPECT_EQ(seen.text, "hi");
  EXPECT_EQ(seen.pointSize, 10);
  EXPECT_EQ(seen.face, "Mono");
  EXPECT_EQ(text->m_strText, "one\r\nlonger");
  EXPECT_EQ(text->m_fWidth, 72.0f);
  EXPECT_FLOAT_EQ(text->m_fHeight, float(24 * 3.6));
  EXPECT_EQ(text->m_fFontSize, 12.0f);
  EXPECT_EQ(text->m_strFont, "Serif");
  auto* copy = dynamic_cast<CTextObject*>(Content(3).at(0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->m_strText, "one\r\nlonger") << "the frames after show the edit at once";
  EXPECT_EQ(CountOf(OT_GROUP_HANDLE), 1);
  // The frame fits the new lines as drawn: the test window measures a line
  // of the 16-pixel font 0.6 x 16 a character across and 1.2 x 16 down, and
  // the second stands 3.6 x 12 below the first.
  const CRect frame{300, 300, 300 + 2 + 57, 300 + int(43.2 + 19)};
  EXPECT_EQ(view.m_ptGroup, FPoint(float(frame.left), float(frame.top)));
  EXPECT_EQ(view.GroupBounds(), frame) << "the group frame fits the new lines";
}

TEST_F(DoubleClick, cancel_keeps_the_text_and_ok_unchanged_takes_the_dialogs_line_metrics) {
  text->m_fWidth = 500;
  Answer(IDCANCEL, {"", "Serif", 30, 0, 0});
  view.OnLButtonDblClk(305, 305);
  EXPECT_EQ(text->m_strText, "hi");
  EXPECT_EQ(text->m_fWidth, 500.0f);
  EXPECT_EQ(text->m_fFontSize, 10.7f);
  EXPECT_EQ(text->m_strFont, "Mono");

  Answer(IDOK, {"hi", "Mono", 10, 1, 2});
  view.OnLButtonDblClk(305, 305);
  EXPECT_EQ(text->m_fWidth, 20.0f);
  EXPECT_FLOAT_EQ(text->m_fHeight, 36.0f);
  EXPECT_EQ(text->m_fFontSize, 10.0f);
}

TEST_F(DoubleClick, a_text_emptied_in_the_dialog_is_removed) {
  Click({305, 305});
  ASSERT_EQ(view.m_pMultiSel->size(), 1u);
  Answer(IDOK, {"", "Mono", 10, 1, 0});
  view.OnLButtonDblClk(305, 305);
  EXPECT_TRUE(Content(1).empty());
  EXPECT_TRUE(Content(3).empty());
  EXPECT_TRUE(view.m_pMultiSel->empty());
  EXPECT_EQ(AidCount(), 0);
}

TEST_F(DoubleClick, edits_nothing_with_other_tools_under_another_object_or_on_a_copy) {
  auto nothingAsked = [&](const char* what) {
    SCOPED_TRACE(what);
    Answer(IDOK, {"changed", "Serif", 12, 1, 7});
    view.OnLButtonDblClk(305, 305);
    EXPECT_EQ(host.dialogs.textEntries.size(), 1u) << "no dialog";
    host.dialogs.textEntries.clear();
    EXPECT_EQ(text->m_strText, "hi");
  };
  view.m_nTool = TOOL_RECT;
  nothingAsked("rectangle tool");
  view.m_nTool = TOOL_SUBSELECT;
  CPathObject* above = AddPath(1, 0, 305, 305);
  nothingAsked("a path on top");
  view.DeleteObject(List(1), above);

  view.SelectCell(0, 3);  // a copy made from frame 1
  nothingAsked("a copy");
  EXPECT_EQ(host.dialogs.statuses.back(), "Layer 1 has no keyframe at frame 3: insert one there to edit it.");
}

TEST_F(DoubleClick, on_a_stop_sets_its_colour_opaque_and_cancel_keeps_it) {
  CPathObject* path = AddPath(1, 0, 200, 400);
  path->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(200.0f, 400.0f));
  path->m_colors[3] = 0x80123456;  // half transparent, as a drawing may have it
  Click({195, 395});
  auto stopAt = [&](int index) {
    for (const auto& o : *view.m_pFrameList)
      if (o->m_type == OT_STOP_HANDLE && static_cast<CStopHandle&>(*o).m_nIndex == index)
        return At{int(o->m_x), int(o->m_y)};
    ADD_FAILURE() << "no stop " << index;
    return At{0, 0};
  };
  const At at = stopAt(3);

  view.OnLButtonDblClk(at.x, at.y);  // the script cancels
  ASSERT_EQ(host.dialogs.colorRequests.size(), 1u);
  EXPECT_EQ(host.dialogs.colorRequests[0], RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(path->m_colors[3], 0x80123456u);

  host.dialogs.colors.push_back(RGB(10, 20, 30));
  view.OnLButtonDblClk(at.x, at.y);
  EXPECT_EQ(path->m_colors[3], 0xFF0A141Eu);
  auto* copy = dynamic_cast<CPathObject*>(Content(3).at(1));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->m_colors[3], 0xFF0A141Eu) << "the frames after show the new colour";

  // The gradient is flat beyond its first stop: its end takes the colour at
  // once, in the keyframe and in the frames after it.
  host.dialogs.colors.push_back(RGB(40, 50, 60));
  const At first = stopAt(1);
  view.OnLButtonDblClk(first.x, first.y);
  EXPECT_EQ(path->m_colors[0], 0xFF28323Cu);
  copy = dynamic_cast<CPathObject*>(Content(3).at(1));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->m_colors[0], 0xFF28323Cu);
}

}  // namespace
