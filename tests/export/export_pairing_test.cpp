// The export pairs each keyframe's objects with the next keyframe's in one
// walk of each list. What it writes must be what pairing every object by a
// walk of its own wrote, byte for byte, on a drawing that meets every case of
// the pairing: tweens with and without partners, partners of other kinds,
// morphs, layers sharing lists, keyframes without tween, pictures and texts.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "export/tweenslot.h"
#include "tests/export/export_fixture.h"

namespace {

namespace fs = std::filesystem;

class ExportPairing : public ExportTest {
 protected:
  static void SetUpTestSuite() {
    EnsureGuiApplication();  // Qt writes and reads the pictures
  }
  void SetUp() override {
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    picture = (dir / "p.jpg").string();
    ASSERT_TRUE(img.save(QString::fromStdString(picture), "JPG"));
  }

  CPathObject* Path(int frame, int layer, float x, float y, int tool = TOOL_RECT, int a = 10, int b = 10) {
    CPathObject* p = AddPath(frame, layer, x, y);
    p->SetControlPoints(ToolOutline(tool, a, b));
    return p;
  }
  CImageObject* Picture(int frame, int layer, const std::string& file, float x, float y) {
    auto im = std::make_unique<CImageObject>(file);
    im->m_nDepth = NextDepth(List(frame), layer);
    im->m_x = x, im->m_y = y;
    return InsertByDepth(List(frame), std::move(im));
  }

  void VariedDrawing() {
    // Layer 0: tween 1 -> 6 with three objects at the start and two at the
    // end; 6 -> 12 no tween; span to 15.
    Keys(0, 15, {1, 6, 12});
    for (int f = 1; f < 6; ++f) view.GetCell(0, f).m_bTween = 1;
    CPathObject* a = Path(1, 0, 220, 230, TOOL_ELLIPSE, 20, 12);
    a->m_fAngle = 0.3f, a->m_fScale = 1.5f, a->UpdateTransform(), a->RebuildOutline();
    a->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(225.0f, 228.0f));
    AddText(1, 0, "one\r\ntwo")->m_fFontSize = 12;
    Path(1, 0, 300, 300);
    CPathObject* a2 = Path(6, 0, 260, 250, TOOL_ELLIPSE, 25, 12);  // a morph
    a2->m_fAngle = 1.0f, a2->m_fScale = 2.0f, a2->UpdateTransform(), a2->RebuildOutline();
    CTextObject* t2 = AddText(6, 0, "three");
    t2->m_fFontSize = 20, t2->m_x = 240, t2->m_y = 260;
    Path(12, 0, 330, 310, TOOL_OVAL, 14, 9);
    Picture(12, 0, picture, 210, 220);

    // Layer 1: tween 1 -> 9 with partners of other kinds and a longer end.
    Keys(1, 9, {1, 9}, true);
    AddText(1, 1, "t")->m_x = 250;
    Path(1, 1, 260, 270, TOOL_ELLIPSE, 8, 8);
    Picture(1, 1, picture, 230, 240)->m_fScale = 0.5f;
    Path(9, 1, 280, 290, TOOL_RECT, 8, 8);  // the text meets a path
    AddText(9, 1, "u");                      // the path meets a text
    Picture(9, 1, picture, 330, 250)->m_fAngle = 0.7f;
    Path(9, 1, 350, 350);                    // no partner at the start

    // Layer 2: two tweens in a row, shared lists with the other layers, a
    // missing picture and an empty keyframe in the middle.
    Keys(2, 14, {1, 5, 8, 14});
    for (int f = 1; f < 8; ++f) view.GetCell(2, f).m_bTween = 1;
    Path(1, 2, 210, 210, TOOL_OVAL, 10, 6);
    Picture(1, 2, (dir / "absent.jpg").string(), 240, 240);
    CPathObject* c5 = Path(5, 2, 250, 230, TOOL_OVAL, 16, 6);
    c5->ApplyGradientPreset(CPathObject::Gradient::Linear, FPoint(255.0f, 232.0f));
    Path(5, 2, 270, 280);
    Path(14, 2, 300, 300, TOOL_ELLIPSE, 5, 5);

    // Layer 3: a tween into a keyframe with the same outlines moved.
    Keys(3, 10, {1, 10}, true);
    for (int i = 0; i < 5; ++i) {
      Path(1, 3, 210 + 30 * float(i), 260, TOOL_RECT, 6 + i, 6);
      CPathObject* q = Path(10, 3, 220 + 30 * float(i), 280, TOOL_RECT, 6 + i, 6);
      q->m_fScale = 1.0f + 0.25f * float(i), q->UpdateTransform(), q->RebuildOutline();
    }
    for (int l = 0; l < 4; ++l)
      for (int k = 1; k <= 14; ++k)
        if (view.GetCell(l, k).m_bKeyframe) view.UpdateEmptyFlag(l, k);
  }

  ScratchDir scratch{"zolt_pairing"};
  const fs::path dir = scratch.path;
  std::string picture;
};

// The driver as it was: every object looks up its partner with a walk of
// the next keyframe's list, at the keyframe and again at every tween frame.
Result<std::unique_ptr<swf::SWFMovieClip>> LayerClipPairedOneByOne(CZoltView& view, int layer,
                                                                   ExportSession& session) {
  auto clip = swf::SWFMovieClip::create();
  std::vector<swf::SWFDisplayItem*> items;
  std::vector<TweenSlotState> shown;
  std::size_t n = 0;
  for (int f = 1; f <= view.LastUsedFrame(); ++f) {
    const FrameCell& cell = view.GetCell(layer, f);
    if (cell.m_bKeyframe) {
      for (std::size_t i = 0; i < n; ++i)
        if (items[i]) {
          items[i]->remove();
          items[i] = nullptr;
        }
      n = 0;
      shown.clear();
      for (const auto& o : view.m_frameLists[std::size_t(f)]) {
        if (o->m_nDepth / 100 != layer) continue;
        const CSceneObject* p =
            cell.m_bTween ? FindNthOnLayer(view, int(n), layer, view.NextKeyframe(layer, f)) : nullptr;
        if (Status s = ExportObject(view, *o, int(n), p, f, items, *clip, session); !s) return s;
        shown.emplace_back();
        ++n;
      }
    } else {
      const int prev = view.PrevKeyframe(layer, f);
      const int next = view.NextKeyframe(layer, f);
      if (prev >= 0 && view.GetCell(layer, prev).m_bTween && next >= 0) {
        const float t = float(f - prev) / float(next - prev);
        std::size_t i = 0;
        for (const auto& o : view.m_frameLists[std::size_t(prev)]) {
          if (o->m_nDepth / 100 != layer) continue;
          const std::size_t index = i++;
          const CSceneObject* p = FindNthOnLayer(view, int(index), layer, next);
          if (!p || index >= items.size() || !items[index]) continue;
          if (Status s = TweenSlot(view, TweenPair{o.get(), p}, prev, t, *items[index], shown[index], *clip, session); !s)
            return s;
        }
      }
    }
    clip->nextFrame();
  }
  return clip;
}

TEST_F(ExportPairing, layer_clips_are_byte_identical_to_pairing_each_object_by_a_walk_of_its_own) {
  VariedDrawing();
  swf::SWFMovie once(6), oneByOne(6);
  for (int layer = 0; layer < 4; ++layer) {
    ExportSession a, b;
    auto clip = BuildLayerClip(view, layer, a);
    auto reference = LayerClipPairedOneByOne(view, layer, b);
    ASSERT_TRUE(clip && reference) << clip.error() << reference.error();
    once.add(std::move(*clip));
    oneByOne.add(std::move(*reference));
  }
  auto bytes = once.saveToMemory(-1);
  auto expected = oneByOne.saveToMemory(-1);
  ASSERT_TRUE(bytes.ok() && expected.ok()) << bytes.error() << expected.error();
  EXPECT_GT(expected->size(), 4000u);  // the drawing is all there
  EXPECT_TRUE(*bytes == *expected);
  // Both morphs and all four pictures' placements made it in.
  json movie = swftools::parseBytes(*bytes);
  EXPECT_EQ(TagsNamed(Tags(movie), "DefineMorphShape").size(), 2u);
  EXPECT_EQ(TagsNamed(Tags(movie), "DefineBitsJPEG2").size(), 3u);
}

}  // namespace
