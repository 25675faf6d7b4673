// One case for each kind of user action, done through the view's own entry
// points with a step recorded after each input as the main window records
// one: each makes exactly one step, named after it; undo gives back the
// drawing and every frame as they were and drops the selection, redo gives
// back the drawing and every frame as the action left them.
#include <functional>

#include "tests/support/history_checks.h"
#include "tests/view/gesture_fixture.h"
#include "timeline/objectcopies.h"

namespace {

struct StepCase {
  const char* name;  // the step's name, as Edit shows it
  std::function<void()> act;
};

class HistorySteps : public GestureTest {
 protected:
  // Layer 0: keyframes 1 and 5, span to 8, a plain path, a path with a
  // radial gradient and a text at frame 1, a path at frame 5; layer 1:
  // keyframe 1, span to 4, a path.
  void SetUp() override {
    GestureTest::SetUp();
    SetSpan(0, 8, {1, 5});
    SetSpan(1, 4, {1});
    AddPath(1, 0, 300, 300);
    AddPath(1, 0, 200, 450)->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(200, 450));
    CTextObject* text = AddText(1, 0, "hi");
    text->m_x = 500, text->m_y = 300;
    AddPath(5, 0, 400, 200);
    AddPath(1, 1, 600, 500);
    for (int l : {0, 1})
      for (int k : {1, 5})
        if (view.GetCell(l, k).m_bKeyframe) view.UpdateEmptyFlag(l, k), view.UpdateFrames(l, k);
    view.SelectCell(0, 1);
    picture = TempPath("steps.jpg");
    WriteFakeJpeg(picture, 40, 30);
    rec.Start();
  }

  // What the window hands the view, each followed by the main window's check.
  void Input(const std::function<void()>& event) {
    event();
    rec.Record();
  }
  void Gesture(const std::vector<At>& points) {
    Press(points.front());
    for (At p : points) Move(p);
    Input([&] { Release(points.back()); });
  }
  void Tool(int tool) { Input([&] { UseTool(tool); }); }
  void ClickAt(At p) { Gesture({p}); }
  void Command(int id) {
    Input([&] { view.OnCommand(id); });
  }
  // A timeline cell picked as a click picks it.
  void Cell(int layer, int frame) {
    Input([&] { view.SelectCell(layer, frame); });
  }
  // The select tool, a click on p, and then a drag of the handle of type
  // handle (the first of its type) to where its offset takes it.
  void DragHandle(At p, int handle, int dx, int dy) {
    Tool(TOOL_SELECT);
    ClickAt(p);
    const CSceneObject* h = First<CSceneObject>(handle);
    ASSERT_NE(h, nullptr);
    const At from{int(h->m_x), int(h->m_y)};
    Gesture(Line(from, {from.x + dx, from.y + dy}, 4));
  }

  // Every frame's content, as bytes. A gradient's end colours are left out:
  // drawing a path sets them from its end stops, so they differ between a
  // frame shown and one not yet shown.
  std::string Frames() const {
    std::string bytes;
    for (int f = 1; f < CZoltView::kFrameCount; ++f) {
      bytes += "|";
      for (const auto& o : view.m_frameLists[std::size_t(f)]) {
        if (!IsContentType(o->m_type)) continue;
        std::unique_ptr<CSceneObject> copy = o->Copy();
        if (auto* path = dynamic_cast<CPathObject*>(copy.get())) path->m_colors[0] = path->m_colors[9] = 0;
        AppendObject(bytes, *copy);
      }
    }
    return bytes;
  }
  // The drawing's snapshot; the swatches are not the history's.
  DocumentSnapshot Drawing() const {
    DocumentSnapshot s = TakeSnapshot(view);
    s.settings.lineColor = s.settings.fillColor = 0;
    return s;
  }
  bool AnyAid() const {
    for (const auto& list : view.m_frameLists)
      for (const auto& o : list)
        if (IsAidType(o->m_type)) return true;
    return false;
  }

  // Each case, from the fixture's drawing, makes one step of its name that
  // undo and redo take back and give again, frames and all.
  void ExpectOneStepEach(const std::vector<StepCase>& cases) {
    const DocumentSnapshot start = Drawing();
    const std::string startFrames = Frames();
    for (const StepCase& c : cases) {
      SCOPED_TRACE(c.name);
      c.act();
      ASSERT_EQ(rec.history.StepCount(), 1u);
      EXPECT_EQ(rec.history.UndoName(), c.name);
      const DocumentSnapshot after = Drawing();
      const std::string afterFrames = Frames();
      const int layer = view.m_nLayer, frame = view.m_nFrame;

      view.SelectCell(3, 20);  // looking elsewhere
      ASSERT_TRUE(rec.history.Undo(view));
      EXPECT_FALSE(after == start);
      EXPECT_TRUE(Drawing() == start);
      EXPECT_TRUE(Frames() == startFrames);
      EXPECT_EQ(view.m_pSelected, nullptr);
      EXPECT_TRUE(view.m_pMultiSel->empty());
      EXPECT_FALSE(AnyAid());
      EXPECT_EQ(view.m_nLayer, layer);
      EXPECT_EQ(view.m_nFrame, frame);
      EXPECT_EQ(view.m_pFrameList, &view.m_frameLists[std::size_t(frame)]) << "the step's frame is shown";

      ASSERT_TRUE(rec.history.Redo(view));
      EXPECT_TRUE(Drawing() == after);
      EXPECT_TRUE(Frames() == afterFrames);
      EXPECT_FALSE(AnyAid());

      // Back to the start for the next case, with a history of its own.
      rec.history.Undo(view);
      view.m_crLineColor = CZoltView::kDefaultLineColor, view.m_crFillColor = CZoltView::kDefaultFillColor;
      view.m_nTool = TOOL_SELECT;
      view.SelectCell(0, 1);
      rec.Start();
    }
  }

  HistoryRecorder rec{view};
  std::string picture;
};


TEST_F(HistorySteps, each_kind_of_action_is_one_step_undone_and_redone_with_its_frames) {
  auto textAnswer = [](const std::string& text) {
    return [text](TextEntryData& d) {
      d.text = text, d.lineCount = 1, d.maxLineLength = int(text.size()), d.pointSize = 12;
      return IDOK;
    };
  };
  const std::vector<StepCase> cases{
      {"Draw Rectangle", [this] { Tool(TOOL_RECT), Gesture(Line({150, 150}, {190, 170}, 4)); }},
      {"Draw Oval", [this] { Tool(TOOL_OVAL), Gesture(Line({150, 150}, {170, 190}, 4)); }},
      {"Draw Freehand",
       [this] { Tool(TOOL_PENCIL), Gesture({{150, 150}, {230, 160}, {240, 240}, {160, 230}}); }},
      {"Place Text",
       [&] {
         host.dialogs.textEntries.push_back(textAnswer("new"));
         Tool(TOOL_TEXT), ClickAt({150, 150});
       }},
      {"Place Picture",
       [this] {
         host.dialogs.files.push_back(picture);
         Tool(TOOL_IMAGE), ClickAt({150, 150});
       }},
      {"Move", [this] { Tool(TOOL_SELECT), Gesture(Line({305, 305}, {345, 325}, 5)); }},
      {"Move Point", [this] { DragHandle({305, 305}, OT_POINT_HANDLE, 15, 25); }},
      {"Rotate", [this] { DragHandle({305, 305}, OT_ROTATE_HANDLE, -30, 20); }},
      {"Rotate Group",
       [this] {
         Tool(TOOL_SELECT), Gesture({{280, 280}, {530, 340}});  // a band round the path and the text
         const CSceneObject* h = First<CSceneObject>(OT_GROUP_HANDLE);
         ASSERT_NE(h, nullptr);
         Gesture(Line({int(h->m_x), int(h->m_y)}, {int(h->m_x) + 40, int(h->m_y) + 30}, 4));
       }},
      {"Move Gradient Centre", [this] { DragHandle({205, 455}, OT_GRADIENT_HANDLE, 6, -4); }},
      {"Erase", [this] { Tool(TOOL_ERASER), Gesture(Line({305, 305}, {505, 305}, 8)); }},
      {"Recolour Outline",
       [this] {
         Input([&] { view.m_crLineColor = RGB(200, 0, 0); });  // a swatch: no step
         Tool(TOOL_BUCKET), ClickAt({305, 305});
       }},
      {"Recolour Fill",
       [this] {
         Input([&] { view.m_crFillColor = RGB(0, 200, 0); });
         Tool(TOOL_INK), ClickAt({305, 305});
       }},
      {"Radial Gradient", [this] { Tool(TOOL_RADIAL), ClickAt({305, 305}); }},
      {"Linear Gradient", [this] { Tool(TOOL_LINEAR), ClickAt({305, 305}); }},
      {"Cut", [this] { Tool(TOOL_SELECT), ClickAt({305, 305}), Command(ID_EDIT_CUT); }},
      {"Paste",
       [this] {
         Tool(TOOL_SELECT), ClickAt({305, 305}), Command(ID_EDIT_COPY);  // a copy is no step
         host.dialogs.menuChoices.push_back(ID_EDIT_PASTE);
         Input([&] { view.OnRButtonUp(700, 400); });
       }},
      {"Insert Keyframe", [this] { Cell(0, 3), Command(ID_INSERT_KEYFRAME); }},
      {"Insert Keyframe", [this] { Cell(1, 9), Command(ID_INSERT_KEYFRAME); }},  // past the span
      {"Remove Keyframe", [this] { Cell(0, 5), Command(ID_REMOVE_KEYFRAME); }},
      {"Clear Keyframe", [this] { Cell(0, 1), Command(ID_CLEAR_KEYFRAME); }},
      {"Motion Tween", [this] { Cell(0, 1), Command(ID_MOTION_TWEEN); }},
      // A frame's Cut only marks it: the paste moves it.
      {"Paste Frame", [this] { Cell(1, 1), Command(ID_FRAME_CUT), Cell(2, 3), Command(ID_FRAME_PASTE); }},
      {"Paste Frame",
       [this] { Cell(1, 1), Command(ID_FRAME_COPY), Cell(0, 5), Command(ID_FRAME_PASTE); }},
      {"Change Depth",
       [this] {
         Tool(TOOL_SELECT), ClickAt({305, 305});
         Input([&] { host.window.depthBox->SetPos(130); });  // onto layer 1
       }},
      {"Edit Text",
       [&] {
         Tool(TOOL_SELECT), ClickAt({505, 305});
         host.dialogs.textEntries.push_back(textAnswer("edited"));
         Input([&] { view.OnLButtonDblClk(505, 305); });
       }},
      {"Stop Colour",
       [this] {
         Tool(TOOL_SELECT), ClickAt({195, 445});
         const CSceneObject* stop = First<CSceneObject>(OT_STOP_HANDLE);
         ASSERT_NE(stop, nullptr);
         host.dialogs.colors.push_back(RGB(10, 20, 30));
         const At at{int(stop->m_x), int(stop->m_y)};
         Press(at), Input([&] { Release(at); });
         Input([&] { view.OnLButtonDblClk(at.x, at.y); });
       }},
      {"Options",
       [this] {
         host.dialogs.options.push_back([](OptionsData& d) {
           d.rate = 25, d.url = "https://example.com/";
           return IDOK;
         });
         Command(ID_SWF_OPTIONS);
       }},
  };
  ExpectOneStepEach(cases);
}

// The easing of the tween through a cell, from the cells' menu or the custom
// dialog, and the selection's opacity set in the box.
TEST_F(HistorySteps, an_easing_chosen_and_an_opacity_set_are_one_step_each) {
  for (int f = 1; f < 5; ++f) view.GetCell(0, f).m_bTween = 1;
  view.UpdateFrames(0, 1);
  rec.Start();
  const std::vector<StepCase> cases{
      {"Easing",
       [this] {
         Cell(0, 3);
         host.dialogs.menuChoices.push_back(ID_EASE_IN);
         const auto at = TimelineCellOf(0, 3);
         Input([&] { view.OnRButtonUp(at.x, at.y); });
       }},
      {"Easing",
       [this] {
         host.dialogs.easingCurves.push_back(EasingPoints{0.2f, -0.3f, 0.6f, 1.4f});
         Cell(0, 2), Command(ID_EASE_CUSTOM);
       }},
      {"Change Opacity",
       [this] {
         Tool(TOOL_SELECT), ClickAt({305, 305});
         Input([&] { host.window.opacityBox->SetPos(40); });
       }},
  };
  ExpectOneStepEach(cases);
}

}  // namespace
