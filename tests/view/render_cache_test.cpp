// The redraw keeps drawing results between redraws; what it shows must be
// exactly what drawing everything anew shows, before and after every kind of
// edit.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <chrono>
#include <filesystem>
#include <functional>

#include "platform/qt/qtdc.h"
#include "platform/qt/qtgraphics.h"
#include "platform/qt/rendercache.h"
#include "scene/handles.h"
#include "scene/imageobject.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"
#include "tests/support/flatjpeg.h"
#include "tests/support/view_fixture.h"
#include "tests/view/render_fixture.h"
#include "timeline/objectcopies.h"

namespace {

// The picture cache's clock, turned forward by the tests.
std::chrono::steady_clock::time_point g_now{};

class CachedRedraw : public RenderedView {
 protected:
  static void SetUpTestSuite() {
    RenderedView::SetUpTestSuite();
    SharedPictureCache().SetClock([] { return g_now; });
  }
  static void TearDownTestSuite() { SharedPictureCache().SetClock(std::chrono::steady_clock::now); }

  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("zolt_cached_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    SharedRenderCache().SetEnabled(true);
  }
  void TearDown() override {
    SharedRenderCache().SetEnabled(true);
    std::filesystem::remove_all(dir);
  }

  // What the window shows after a redraw, with kept results and the kept
  // picture of the frame, or drawing everything anew.
  QImage Drawn(bool cached) {
    SharedRenderCache().SetEnabled(cached);
    view.m_bKeepDrawing = cached;
    view.Redraw();
    SharedRenderCache().SetEnabled(true);
    view.m_bKeepDrawing = true;
    return window.Surface().copy();
  }
  // Asserts that redrawing with kept results shows what drawing anew shows.
  void ExpectCachedMatchesUncached(const std::string& when) {
    const QImage cached = Drawn(true), fresh = Drawn(false);
    ASSERT_EQ(cached.size(), fresh.size());
    int differ = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < cached.height(); ++y)
      for (int x = 0; x < cached.width(); ++x)
        if (cached.pixel(x, y) != fresh.pixel(x, y) && differ++ == 0) firstX = x, firstY = y;
    EXPECT_EQ(differ, 0) << when << ": first at " << firstX << "," << firstY;
  }

  std::string WritePicture(const char* name, const QImage& image, const char* format) {
    const std::string path = (dir / name).string();
    EXPECT_TRUE(image.save(QString::fromStdString(path), format));
    return path;
  }
  static QImage Pattern(int w, int h, int seed, bool alpha) {
    QImage img(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        img.setPixel(x, y, qRgba((x * 9 + seed * 40) % 256, (y * 7) % 256, ((x ^ y) * 3) % 256,
                                 alpha ? (x * 255 / std::max(1, w - 1)) : 255));
    return img;
  }

  CPathObject* Path(int tool, float x, float y, int a, int b, COLORREF line, COLORREF fill) {
    return AddShape(tool, x, y, a, b, line, fill);
  }
  static void Turn(CPathObject& p, float angle, float scale) {
    p.m_fAngle = angle, p.m_fScale = scale;
    p.UpdateTransform();
    p.RebuildOutline();
  }
  CTextObject* Text(const char* text, float x, float y, const char* face, float size, COLORREF colour) {
    auto t = std::make_unique<CTextObject>(text);
    t->m_x = x, t->m_y = y;
    t->m_strFont = face, t->m_fFontSize = size, t->m_crLine = colour;
    t->m_fWidth = 100, t->m_fHeight = 40;
    t->m_nDepth = NextDepth(*view.m_pFrameList, 1);
    return InsertByDepth(*view.m_pFrameList, std::move(t));
  }
  CImageObject* Image(const std::string& path, float x, float y, float angle, float scale) {
    auto img = std::make_unique<CImageObject>(path);
    img->m_x = x, img->m_y = y, img->m_fAngle = angle, img->m_fScale = scale;
    img->m_nDepth = NextDepth(*view.m_pFrameList, 0);
    return InsertByDepth(*view.m_pFrameList, std::move(img));
  }

  // Solid and gradient paths turned and scaled, crossing each other, the
  // canvas edge, the panels and the window's edge; texts in several faces
  // and sizes over them; pictures opaque and translucent, turned, scaled and
  // at fractional positions; a selection's handles and guide lines.
  void BuildVariedFrame() {
    // Small shapes beneath the rest, off the canvas: a frame of this many
    // objects has its picture kept from one redraw to the next.
    for (int i = 0; i < 40; ++i)
      Path(TOOL_RECT, 720.0f + 14 * (i % 10), 520.0f + 14 * (i / 10), 5, 5, RGB(0, 0, 0), RGB(20 * (i % 10), 90, 200));
    const std::string photo = WritePicture("photo.jpg", Pattern(120, 80, 1, false), "JPG");
    const std::string glass = WritePicture("glass.png", Pattern(90, 60, 2, true), "PNG");
    pictures = {Image(photo, 210, 210, 0, 1), Image(photo, 300.5f, 330.25f, 0.7f, 0.6f),
                Image(glass, 420, 260, -0.4f, 1.7f), Image(photo, 1150, 650, 0.2f, 2.0f)};
    solid = Path(TOOL_RECT, 260, 300, 40, 25, RGB(0, 0, 255), RGB(255, 0, 0));
    Path(TOOL_ELLIPSE, 300, 290, 35, 30, RGB(0, 0, 0), RGB(0, 200, 0));
    Turn(*Path(TOOL_OVAL, 520, 420, 60, 20, RGB(255, 0, 0), RGB(255, 0, 255)), 0.9f, 1.3f);
    Path(TOOL_RECT, 1190, 400, 30, 30, RGB(9, 9, 9), RGB(90, 90, 90));  // past the window's edge
    radial = Path(TOOL_ELLIPSE, 380.5f, 350.5f, 90, 60, RGB(0, 0, 0), 0);
    radial->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(390.0f, 340.0f));
    linear = Path(TOOL_RECT, 480, 300, 80, 40, RGB(20, 40, 60), 0);
    linear->ApplyGradientPreset(CPathObject::Gradient::Linear, FPoint(470.0f, 310.0f));
    Turn(*linear, 0.35f, 0.8f);
    CPathObject* tinted = Path(TOOL_OVAL, 330, 430, 70, 30, RGB(255, 255, 255), 0);
    tinted->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(320.0f, 430.0f));
    for (int i = 1; i <= 8; ++i) tinted->m_colors[i] = (ARGB(40 + 25 * i) << 24) | (0x00FF4020u >> (i % 3));
    CPathObject* high = Path(TOOL_ELLIPSE, 640, 110, 50, 40, RGB(0, 0, 0), 0);  // under the timeline
    high->ApplyGradientPreset(CPathObject::Gradient::Linear, FPoint(640.0f, 110.0f));
    text = Text("Banner text\r\nsecond line", 250, 280, "Arial", 12, RGB(0, 0, 128));
    Text("Big", 420, 330, "DejaVu Serif", 28, RGB(200, 0, 0));
    Text("x", 560, 470, "", 8, RGB(0, 120, 0));
    // A selection's aids.
    for (int i = 0; i < 4; ++i) {
      auto h = std::make_unique<CPointHandle>(solid, 3 * i, 4);
      h->m_x = 220.0f + 20 * i, h->m_y = 275.0f;
      InsertByDepth(*view.m_pFrameList, std::move(h));
    }
    auto line = std::make_unique<CGuideLine>(nullptr, nullptr, OT_FRAME_LINE);
    line->SetLine(215, 270, 305, 331);
    InsertByDepth(*view.m_pFrameList, std::move(line));
  }

  // Frames 1 to 3 of layers 0 and 1, every object of frame 1 tweened to a
  // moved copy at frame 3.
  void TweenToMovedCopies() {
    for (int layer : {0, 1}) SetSpan(view, layer, 3, {1, 3});
    for (const auto& o : view.m_frameLists[1]) {
      std::unique_ptr<CSceneObject> copy = o->Copy();
      if (!copy) continue;
      copy->MoveBy(25, 10);
      InsertByDepth(view.m_frameLists[3], std::move(copy));
    }
    for (int layer : {0, 1}) {
      view.GetCell(layer, 1).m_bTween = view.GetCell(layer, 2).m_bTween = 1;
      view.UpdateFrames(layer, 1);
    }
  }

  std::filesystem::path dir;
  std::vector<CImageObject*> pictures;
  CPathObject *solid = nullptr, *radial = nullptr, *linear = nullptr;
  CTextObject* text = nullptr;
};

TEST_F(CachedRedraw, kept_results_show_exactly_what_drawing_anew_shows) {
  BuildVariedFrame();
  const std::size_t layers = SharedRenderCache().LayerCount(), memos = SharedRenderCache().MemoCount();
  ExpectCachedMatchesUncached("first drawing");
  ExpectCachedMatchesUncached("second drawing, which keeps its results");
  EXPECT_GT(SharedRenderCache().LayerCount(), layers);
  EXPECT_GT(SharedRenderCache().MemoCount(), memos);
  ExpectCachedMatchesUncached("drawn from kept results");
  // A drag step: one shape moves under others, which then meet new pixels.
  for (int step = 0; step < 3; ++step) {
    radial->MoveBy(3, -2);
    ExpectCachedMatchesUncached("after a move");
    ExpectCachedMatchesUncached("after a move, drawn again");
  }
  EXPECT_TRUE(window.Surface().save(ZOLT_PNG_DIR "/editor_cached_frame.png"));
}

TEST_F(CachedRedraw, a_drag_starts_each_step_from_the_kept_picture_of_what_lies_beneath_the_dragged_shape) {
  BuildVariedFrame();
  const CObjectList& list = *view.m_pFrameList;
  const auto indexOf = [&](const CSceneObject* o) {
    std::size_t i = 0;
    while (i < list.size() && list[i].get() != o) ++i;
    return i;
  };
  ExpectCachedMatchesUncached("first drawing");
  for (int step = 0; step < 4; ++step) {
    linear->MoveBy(2, 1);
    ExpectCachedMatchesUncached("a drag step");
    EXPECT_EQ(view.KeptObjects(), indexOf(linear)) << "kept up to the dragged shape";
  }
  // Something beneath it changes during the drag: drawn anew from the canvas.
  solid->m_crFill = RGB(10, 200, 10);
  linear->MoveBy(2, 1);
  ExpectCachedMatchesUncached("a change beneath the dragged shape");
  linear->MoveBy(2, 1);
  ExpectCachedMatchesUncached("the next step");
  // The canvas itself changes.
  view.m_crBackground = RGB(250, 240, 200);
  ExpectCachedMatchesUncached("a new background");
  ExpectCachedMatchesUncached("nothing changed since");
  EXPECT_EQ(view.KeptObjects(), list.size()) << "an unchanged frame is kept whole";
  ExpectCachedMatchesUncached("drawn from the whole kept frame");
  // An object removed from the top, and one added.
  view.m_pFrameList->pop_back();
  ExpectCachedMatchesUncached("the top object removed");
  Path(TOOL_RECT, 300, 300, 20, 20, RGB(1, 2, 3), RGB(200, 100, 50));
  ExpectCachedMatchesUncached("a shape added");
}

TEST_F(CachedRedraw, played_frames_from_the_kept_picture_show_exactly_what_drawing_anew_shows) {
  BuildVariedFrame();
  // Frames 1 to 3: layer 0 stands, layer 1's texts move from keyframe 1 to 3.
  SetSpan(view, 0, 3, {1});
  SetSpan(view, 1, 3, {1, 3});
  for (const auto& o : view.m_frameLists[1]) {
    if (o->m_type != OT_TEXT) continue;
    auto moved = o->Copy();
    moved->MoveBy(30, 12);
    InsertByDepth(view.m_frameLists[3], std::move(moved));
  }
  view.GetCell(1, 1).m_bTween = view.GetCell(1, 2).m_bTween = 1;
  for (int layer : {0, 1}) view.UpdateFrames(layer, 1);
  view.m_nRate = 12;
  view.OnCommand(ID_VIEW_PLAY);
  ASSERT_TRUE(view.IsPlaying());
  for (int step = 0; step < 9; ++step) {  // three rounds of the loop
    timer.Advance(84);
    ExpectCachedMatchesUncached("played frame " + std::to_string(view.ShownFrame()));
  }
  EXPECT_GE(view.KeptObjects(), 40u) << "the standing layer is kept";
  EXPECT_EQ(view.PlayedFrames().size(), 3u) << "each frame's picture is kept once";
  EXPECT_GE(view.PlayedFrames().Hits(), 6u) << "frames that came round were shown from their pictures";

  // A picture's file changes while playing: the frames that show it come
  // round with another picture, and are drawn anew.
  const std::size_t kept = view.PlayedFrames().size();
  WritePicture("photo.jpg", Pattern(120, 80, 5, false), "JPG");
  g_now += 2 * kPictureRecheck;
  for (int step = 0; step < 6; ++step) {
    timer.Advance(84);
    ExpectCachedMatchesUncached("played frame " + std::to_string(view.ShownFrame()) + " with the new picture");
  }
  EXPECT_EQ(view.PlayedFrames().size(), kept + 3);

  view.OnCommand(ID_VIEW_PLAY);
  EXPECT_FALSE(view.IsPlaying());
  EXPECT_EQ(view.PlayedFrames().size(), 0u) << "their memory goes when playback stops";
}

TEST_F(CachedRedraw, stopping_playback_leaves_the_kept_results_as_before_it_and_a_new_drawing_leaves_none) {
  SharedRenderCache().Clear();
  BuildVariedFrame();
  TweenToMovedCopies();
  for (int i = 0; i < 3; ++i) Drawn(true);  // frame 1 drawn, and its results kept
  const std::size_t layers = SharedRenderCache().LayerCount(), memos = SharedRenderCache().MemoCount();
  const std::size_t surfaces = window.MemorySurfaceCount();
  ASSERT_GT(layers + memos, 0u);

  // The played frames' own pictures are not kept: every frame that comes
  // round is drawn again, from the results kept of its calls.
  view.PlayedFrames().SetBudget(0);
  view.m_nRate = 12;
  view.OnCommand(ID_VIEW_PLAY);
  for (int step = 0; step < 9; ++step) timer.Advance(84);  // three rounds of the loop
  EXPECT_TRUE(SharedRenderCache().Passing());
  EXPECT_GT(SharedRenderCache().LayerCount() + SharedRenderCache().MemoCount(), layers + memos)
      << "the frames that came round were drawn from kept results";
  view.OnCommand(ID_VIEW_PLAY);
  ASSERT_FALSE(view.IsPlaying());
  EXPECT_FALSE(SharedRenderCache().Passing());
  EXPECT_EQ(SharedRenderCache().LayerCount(), layers);
  EXPECT_EQ(SharedRenderCache().MemoCount(), memos);
  EXPECT_LE(window.MemorySurfaceCount(), surfaces) << "the played frames' canvas went back";
  ExpectCachedMatchesUncached("frame 1 after playback");

  // Nothing of the drawing outlives it: kept results, the kept picture, the
  // decoded pictures it showed.
  std::weak_ptr<const Picture> photo = SharedPictureCache().Get(pictures[0]->m_strFile);
  ASSERT_FALSE(photo.expired());
  view.NewDrawing();
  EXPECT_EQ(SharedRenderCache().LayerCount() + SharedRenderCache().MemoCount(), 0u);
  EXPECT_EQ(view.KeptObjects(), 0u);
  EXPECT_TRUE(photo.expired());
  view.Redraw();
  EXPECT_EQ(At(300, 300), Rgb(255, 255, 255)) << "the new drawing's blank canvas shows";
}

TEST_F(CachedRedraw, with_the_onion_skin_a_redraw_starts_from_the_kept_picture_and_shows_what_drawing_anew_shows) {
  BuildVariedFrame();
  TweenToMovedCopies();
  view.SelectCell(0, 2);
  view.OnOnionSkin();
  ASSERT_TRUE(view.OnionSkin());
  ExpectCachedMatchesUncached("first drawing");
  ExpectCachedMatchesUncached("drawn again");
  EXPECT_EQ(view.KeptObjects(), view.m_pFrameList->size()) << "kept whole, with the onion skin beneath";

  // A drag in the current frame starts from what lies beneath the shape,
  // one high enough for keeping to pay.
  const CObjectList& list = *view.m_pFrameList;
  const std::size_t middle = list.size() - 6;
  CSceneObject* dragged = list[middle].get();
  for (int step = 0; step < 3; ++step) {
    dragged->MoveBy(2, 1);
    ExpectCachedMatchesUncached("a drag step");
    EXPECT_EQ(view.KeptObjects(), middle);
  }
  // A neighbouring frame changes: its faint picture shows the change.
  for (const auto& o : view.m_frameLists[3])
    if (o->m_type == OT_PATH) static_cast<CPathObject&>(*o).m_crFill = RGB(0, 90, 0);
  ExpectCachedMatchesUncached("the frame after recoloured");
  view.OnOnionSkin();
  ExpectCachedMatchesUncached("the onion skin turned off");
}

struct Edit {
  const char* what;
  std::function<void()> apply;
};

TEST_F(CachedRedraw, every_edit_of_an_object_shows_at_the_next_redraw) {
  BuildVariedFrame();
  const std::string photo2 = WritePicture("photo2.jpg", Pattern(120, 80, 5, false), "JPG");
  const Edit edits[] = {
      {"outline", [this] { solid->SetControlPoints(ToolOutline(TOOL_ELLIPSE, 40, 25)); }},
      {"position", [this] { solid->MoveBy(5, 4); }},
      {"angle", [this] { Turn(*linear, 0.6f, linear->m_fScale); }},
      {"scale", [this] { Turn(*radial, radial->m_fAngle, 0.7f); }},
      {"line colour", [this] { radial->m_crLine = RGB(255, 0, 0); }},
      {"fill colour", [this] { solid->m_crFill = RGB(0, 255, 255); }},
      {"gradient stop colour", [this] { radial->m_colors[5] = 0xFF123456; }},
      {"gradient stop position", [this] { linear->m_positions[4] = 0.7f; }},
      {"gradient centre", [this] { radial->m_ptGradient.x += 12; }},
      {"gradient kind", [this] { radial->m_bLinear = true; }},
      {"text", [this] { text->m_strText = "Banner test\r\nsecond line"; }},
      {"text colour", [this] { text->m_crLine = RGB(255, 0, 0); }},
      {"text size", [this] { text->m_fFontSize = 13; }},
      {"text face", [this] { text->m_strFont = "DejaVu Serif"; }},
      {"text position", [this] { text->MoveBy(0, 1); }},
      {"picture position", [this] { pictures[1]->MoveBy(-4, 0); }},
      {"picture angle", [this] { pictures[1]->m_fAngle = 0.75f; }},
      {"picture scale", [this] { pictures[2]->m_fScale = 1.2f; }},
      {"picture file", [&] { pictures[0]->m_strFile = photo2; }},
      {"picture file contents",
       [this] {
         WritePicture("photo.jpg", Pattern(120, 80, 3, false), "JPG");
         g_now += kPictureRecheck;  // the next look at the file
       }},
  };
  Drawn(true);
  QImage before = Drawn(true);
  for (const Edit& e : edits) {
    e.apply();
    // Drawn at once, again (keeping results), and from what was kept.
    const QImage after[3] = {Drawn(true), Drawn(true), Drawn(true)};
    EXPECT_NE(after[0], before) << e.what << " does not show";
    const QImage fresh = Drawn(false);
    for (const QImage& a : after) EXPECT_EQ(a, fresh) << e.what << ": kept results differ from drawing anew";
    before = after[2];
  }
}

TEST_F(CachedRedraw, a_picture_file_changed_on_disk_shows_once_the_last_look_is_old_enough) {
  const std::string path = WritePicture("changing.jpg", Pattern(100, 60, 1, false), "JPG");
  Image(path, 250, 250, 0, 1);
  const QImage first = Drawn(true);
  WritePicture("changing.jpg", Pattern(100, 60, 4, false), "JPG");
  g_now += kPictureRecheck / 2;
  EXPECT_EQ(Drawn(true), first) << "a drag or playback step does not look at the file";
  g_now += kPictureRecheck / 2;
  EXPECT_NE(Drawn(true), first);
}

TEST_F(CachedRedraw, a_picture_too_big_to_keep_whole_shows_at_its_own_size) {
  // 10000 x 10000 pixels need 400 MB decoded, past Qt's default limit of
  // 128 MB: the picture is kept at a reduced resolution, drawn scaled up.
  const std::string path = (dir / "huge.jpg").string();
  const int half = 10000 / 16 / 2;
  ASSERT_TRUE(WriteFlatJpeg(path, 10000, 10000, [&](int cx, int cy) -> std::uint32_t {
    return cx < half ? (cy < half ? 0xFF0000 : 0x00FF00) : (cy < half ? 0x0000FF : 0xFFFF00);
  }));
  CImageObject* img = Image(path, 210, 210, 0, 0.028f);
  view.Redraw();
  EXPECT_EQ(img->m_nWidth, 280);
  EXPECT_EQ(img->m_nHeight, 280);
  EXPECT_EQ(img->GetBounds(), (CRect{210, 210, 490, 490}));
  auto picture = SharedPictureCache().Get(path);
  ASSERT_NE(picture, nullptr);
  const QImage& kept = dynamic_cast<const QtPicture&>(*picture).Image();
  EXPECT_LE((long long)kept.width() * kept.height(), kMaxPicturePixels);
  auto near = [](QRgb c, QRgb want) {
    return std::abs(qRed(c) - qRed(want)) <= 6 && std::abs(qGreen(c) - qGreen(want)) <= 6 &&
           std::abs(qBlue(c) - qBlue(want)) <= 6;
  };
  EXPECT_TRUE(near(At(280, 280), Rgb(255, 0, 0)));
  EXPECT_TRUE(near(At(420, 280), Rgb(0, 0, 255)));
  EXPECT_TRUE(near(At(280, 420), Rgb(0, 255, 0)));
  EXPECT_TRUE(near(At(420, 420), Rgb(255, 255, 0)));
  EXPECT_EQ(At(495, 350), Rgb(255, 255, 255)) << "nothing beyond the picture's size";
}

// Coordinates near the ends of the int range, and lines of text far below
// the first at a huge size, overflow nothing and draw nothing on the window.
TEST_F(CachedRedraw, far_objects_are_drawn_without_overflow) {
  auto gradient = [&](std::vector<CPoint> poly) {
    auto p = std::make_unique<CPathObject>();
    p->m_nStops = 9;
    p->m_poly = std::move(poly);
    return InsertByDepth(*view.m_pFrameList, std::move(p));
  };
  gradient({{INT_MIN, INT_MAX}, {INT_MAX, INT_MAX}, {0, INT_MAX - 10}});
  CPathObject* solidFar = gradient({{INT_MAX, 0}, {INT_MAX, INT_MAX}, {INT_MAX - 5, INT_MAX}});
  solidFar->m_nStops = 0;
  std::string lines;
  for (int i = 0; i < 700; ++i) lines += "line\r\n";
  Text(lines.c_str(), 1190, 600, "Arial", 1e6f, RGB(0, 0, 0));  // its huge glyphs go off to the right
  Text("far", 3e9f, 3e9f, "Arial", 12, RGB(0, 0, 0));
  auto handle = std::make_unique<CPointHandle>(nullptr, 0, 4);
  handle->m_x = 3e9f, handle->m_y = -3e9f;
  InsertByDepth(*view.m_pFrameList, std::move(handle));
  view.Redraw();
  EXPECT_EQ(At(150, 150), Rgb(125, 125, 125));
  EXPECT_EQ(At(400, 350), Rgb(255, 255, 255));
}

}  // namespace
