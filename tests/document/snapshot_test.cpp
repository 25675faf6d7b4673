// Snapshots decide the modified state and will carry undo: they must change
// with every change of the drawing, not with what only the view shows, and
// give back exactly the drawing they were taken of.
#include "document/objectcodec.h"
#include "tests/document/document_fixture.h"

namespace {

class Snapshot : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    SetSpan(0, 6, {1, 4});
    for (int f = 1; f < 4; ++f) view.GetCell(0, f).m_bTween = 1;
    path = AddPath(1, 0);
    path->ApplyGradientPreset(CPathObject::Gradient::Linear, FPoint(90.0f, 95.0f));
    text = AddText(4, 0, "two\r\nlines");
    auto im = std::make_unique<CImageObject>("pic.jpg");
    im->m_nDepth = 110;
    picture = InsertByDepth(List(4), std::move(im));
    SetSpan(1, 4, {1, 4});
    for (int l : {0, 1})
      for (int k : {1, 4}) {
        view.UpdateEmptyFlag(l, k);
        view.UpdateFrames(l, k);
      }
    before = TakeSnapshot(view);
  }
  bool Changed() { return !(TakeSnapshot(view) == before); }

  CPathObject* path = nullptr;
  CTextObject* text = nullptr;
  CImageObject* picture = nullptr;
  DocumentSnapshot before;
};

TEST_F(Snapshot, every_change_of_the_drawing_changes_it_and_undoing_it_restores_equality) {
  struct Case {
    const char* name;
    std::function<void()> change, undo;
  } cases[] = {
      {"path moved", [&] { path->m_x += 1; }, [&] { path->m_x -= 1; }},
      {"control point", [&] { path->m_ctrl[3].y += 0.5f; }, [&] { path->m_ctrl[3].y -= 0.5f; }},
      {"gradient stop colour", [&] { path->m_colors[5] ^= 1; }, [&] { path->m_colors[5] ^= 1; }},
      {"gradient centre", [&] { path->m_ptGradient.x += 1; }, [&] { path->m_ptGradient.x -= 1; }},
      {"fill colour", [&] { path->m_crFill ^= 0x10; }, [&] { path->m_crFill ^= 0x10; }},
      {"depth", [&] { path->m_nDepth += 1; }, [&] { path->m_nDepth -= 1; }},
      {"text", [&] { text->m_strText += "!"; }, [&] { text->m_strText.pop_back(); }},
      {"font", [&] { text->m_strFont = "Serif"; }, [&] { text->m_strFont.clear(); }},
      {"picture file", [&] { picture->m_strFile = "other.jpg"; }, [&] { picture->m_strFile = "pic.jpg"; }},
      {"picture scale", [&] { picture->m_fScale = 2; }, [&] { picture->m_fScale = 1; }},
      {"tween flag", [&] { view.GetCell(1, 2).m_bTween = 1; }, [&] { view.GetCell(1, 2).m_bTween = 0; }},
      {"movie rate", [&] { view.m_nRate = 30; }, [&] { view.m_nRate = 12; }},
      {"click-through address", [&] { view.m_strURL += "x"; }, [&] { view.m_strURL.pop_back(); }},
      {"swatch", [&] { view.m_crLineColor = 0; }, [&] { view.m_crLineColor = CZoltView::kDefaultLineColor; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    EXPECT_TRUE(Changed());
    c.undo();
    EXPECT_FALSE(Changed());
  }
}

TEST_F(Snapshot, what_only_the_view_shows_leaves_it_unchanged) {
  view.SelectCell(1, 3);
  view.m_nTool = TOOL_TEXT;
  view.m_pSelected = path;
  InsertByDepth(List(1), std::make_unique<CGroupHandle>());
  List(2).front()->m_x += 40;  // a generated copy: regenerated from its keyframe, never kept
  picture->m_nWidth = 77;      // the drawn size: follows from the picture
  view.Redraw();               // drawing makes the gradient's ends flat; they are already
  EXPECT_FALSE(Changed());
}

TEST_F(Snapshot, shown_again_it_gives_back_the_drawing_and_its_generated_frames) {
  std::string frames;
  for (const auto& list : view.m_frameLists)
    for (const auto& o : list) AppendObject(frames, *o);
  const auto cells = view.m_pCells;
  view.NewDrawing();
  ASSERT_TRUE(Changed());
  ShowDrawing(view, DrawingOf(before));
  EXPECT_FALSE(Changed());
  EXPECT_EQ(view.m_pCells, cells);
  std::string again;
  for (const auto& list : view.m_frameLists)
    for (const auto& o : list) AppendObject(again, *o);
  EXPECT_TRUE(again == frames);
}

TEST_F(Snapshot, a_new_drawing_is_a_fresh_editors_and_keeps_the_tool_and_the_object_clipboard) {
  view.m_nTool = TOOL_RECT;
  view.m_nMovieWidth = 999, view.m_nCompression = -1, view.m_crFillColor = 0;
  view.SelectCell(1, 4);
  view.m_pSelected = text;
  view.m_pMultiSel->push_back(path);
  view.m_clipList.push_back(std::make_unique<CTextObject>("copied"));
  view.OnFrameCopy();
  view.NewDrawing();
  TestHost other;
  CZoltView fresh{ViewServices{other.window, other.dialogs, other.shell}};
  EXPECT_TRUE(TakeSnapshot(view) == TakeSnapshot(fresh));
  for (const auto& list : view.m_frameLists) EXPECT_TRUE(list.empty());
  EXPECT_EQ(view.m_pSelected, nullptr);
  EXPECT_TRUE(view.m_pMultiSel->empty());
  EXPECT_EQ(view.m_nLayer, 0);
  EXPECT_EQ(view.m_nFrame, 1);
  EXPECT_EQ(view.m_pFrameList, &List(1));
  EXPECT_EQ(view.m_nCopyLayer, -1);
  EXPECT_EQ(view.m_nTool, TOOL_RECT);
  EXPECT_EQ(view.m_clipList.size(), 1u);
}

}  // namespace
