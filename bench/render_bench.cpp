// The cost of what every pointer move and every change pays: flattening the
// outline of the shape being drawn, and recomposing the whole window.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <functional>
#include <utility>
#include <string>
#include <unistd.h>

#include "platform/drawkey.h"
#include "platform/qt/qtservices.h"
#include "platform/qt/rendercache.h"
#include "platform/qt/qtsurfacewindow.h"
#include "scene/imageobject.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"
#include "platform/timer.h"
#include "tests/support/fake_timer.h"
#include "timeline/objectcopies.h"
#include "view/playback.h"
#include "view/zoltview.h"

namespace {

void BM_RebuildOutline(benchmark::State& state) {
  CPathObject p;
  p.m_x = 400, p.m_y = 350;
  p.SetControlPoints(ToolOutline(TOOL_ELLIPSE, 200, 200));
  for (auto _ : state) {
    p.RebuildOutline();
    benchmark::DoNotOptimize(p.m_poly.data());
  }
  state.counters["points"] = double(p.m_poly.size());
}
BENCHMARK(BM_RebuildOutline);

// A view on an off-screen window, drawn once so that the depth box and the
// panel pictures exist.
struct Editor {
  QtSurfaceWindow window;
  QtDialogs dialogs;
  QtShell shell;
  CZoltView view{ViewServices{window, dialogs, shell}};
};

const int kTools[] = {TOOL_ELLIPSE, TOOL_RECT, TOOL_OVAL};

CPathObject* AddPath(CObjectList& list, int i, bool gradient) {
  auto p = std::make_unique<CPathObject>();
  p->m_x = float(220 + (i * 37) % 360), p->m_y = float(220 + (i * 53) % 260);
  p->m_crLine = RGB(0, 0, 255), p->m_crFill = RGB(255, 255, 0);
  p->m_nDepth = NextDepth(list, i % 4);
  p->SetControlPoints(ToolOutline(kTools[i % 3], 20 + i % 25, 15 + i % 20));
  if (gradient) {
    auto kind = i % 2 ? CPathObject::Gradient::Linear : CPathObject::Gradient::Radial;
    p->ApplyGradientPreset(kind, FPoint(p->m_x + 5, p->m_y));
  }
  return InsertByDepth(list, std::move(p));
}

void AddText(CObjectList& list, int i) {
  auto t = std::make_unique<CTextObject>("Banner text\r\nsecond line");
  t->m_x = float(210 + (i * 41) % 300), t->m_y = float(210 + (i * 29) % 250);
  t->m_strFont = "Arial";
  t->m_fFontSize = float(8 + i % 10);
  t->m_fWidth = 110, t->m_fHeight = 72;
  t->m_crLine = RGB(i * 5 % 256, 0, 128);
  t->m_nDepth = NextDepth(list, i % 4);
  InsertByDepth(list, std::move(t));
}

std::filesystem::path PictureFolder() {
  return std::filesystem::temp_directory_path() / ("zolt_render_bench_" + std::to_string(::getpid()));
}

// Ten 800 x 600 JPEG files with a busy pattern, removed at exit.
const std::vector<std::string>& PictureFiles() {
  static const std::vector<std::string> files = [] {
    const auto dir = PictureFolder();
    std::filesystem::create_directories(dir);
    std::vector<std::string> out;
    for (int k = 0; k < 10; ++k) {
      QImage img(800, 600, QImage::Format_RGB32);
      for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) img.setPixel(x, y, qRgb((x * 7 + k * 30) % 256, (y * 5) % 256, (x ^ y) % 256));
      std::string path = (dir / ("picture" + std::to_string(k) + ".jpg")).string();
      img.save(QString::fromStdString(path), "JPG", 85);
      out.push_back(path);
    }
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(PictureFolder(), ec);
    });
    return out;
  }();
  return files;
}

// Pictures are placed scaled down to banner size, every other one turned.
void AddPicture(CObjectList& list, int i) {
  auto img = std::make_unique<CImageObject>(PictureFiles()[std::size_t(i % 10)]);
  img->m_x = float(200 + (i * 43) % 200), img->m_y = float(200 + (i * 31) % 150);
  img->m_fScale = 0.25f + 0.03f * float(i % 10);
  img->m_fAngle = i % 2 ? 0.2f * float(1 + i % 3) : 0.0f;
  img->m_nDepth = NextDepth(list, i % 4);
  InsertByDepth(list, std::move(img));
}

// The typical frame scaled to `objects`: three quarters gradient-filled
// paths, a fifth texts, one in twenty a picture (200 objects: 150 paths, 40
// texts, 10 pictures of 800 x 600).
CPathObject* FillTypicalFrame(CZoltView& view, int objects) {
  CObjectList& list = *view.m_pFrameList;
  const int paths = objects * 3 / 4, texts = objects / 5, pictures = objects - paths - texts;
  CPathObject* middle = nullptr;
  for (int i = 0; i < paths; ++i) {
    CPathObject* p = AddPath(list, i, true);
    if (i == paths / 2) middle = p;
  }
  for (int i = 0; i < texts; ++i) AddText(list, i);
  for (int i = 0; i < pictures; ++i) AddPicture(list, i);
  return middle;
}

// The redraw of an unchanged frame: from the kept picture of the frame, or
// (second argument 1) drawing every object again from kept results, as after
// a change to the lowest object.
void BM_RedrawTypicalFrame(benchmark::State& state) {
  Editor e;
  FillTypicalFrame(e.view, int(state.range(0)));
  e.view.m_bKeepDrawing = state.range(1) == 0;
  e.view.Redraw();
  for (auto _ : state) e.view.Redraw();
  state.SetLabel(state.range(1) ? "every object drawn" : "kept picture");
}
BENCHMARK(BM_RedrawTypicalFrame)
    ->Args({50, 0})
    ->Args({100, 0})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Unit(benchmark::kMillisecond);

// Spelling out the calls of the 200-object frame, which every redraw does to
// find what it can take from the kept picture.
void BM_KeyOfFrame(benchmark::State& state) {
  Editor e;
  FillTypicalFrame(e.view, 200);
  e.view.Redraw();
  auto dc = e.window.CreateMemoryDC(1200, 700);
  for (auto _ : state) {
    CDrawKeyDC key(*dc);
    for (const auto& o : *e.view.m_pFrameList) e.view.DrawObject(&key, *o);
    benchmark::DoNotOptimize(key.Key());
  }
}
BENCHMARK(BM_KeyOfFrame)->Unit(benchmark::kMillisecond);

void BM_RedrawEmptyFrame(benchmark::State& state) {
  Editor e;
  e.view.Redraw();
  for (auto _ : state) e.view.Redraw();
}
BENCHMARK(BM_RedrawEmptyFrame)->Unit(benchmark::kMillisecond);

// One step of dragging a selected path: the path moves by a pixel and the
// window is redrawn. The path goes to and fro along rows, a row lower each
// time, so that it does not come back to a place it was drawn at (a kept
// result of its own would flatter the figure). The select tool's real drag
// handler also rebuilds the selection's handles; this measures the move and
// the redraw.
void BM_DragStep(benchmark::State& state) {
  Editor e;
  CPathObject* dragged = FillTypicalFrame(e.view, int(state.range(0)));
  e.view.m_pSelected = dragged;
  e.view.Redraw();
  int step = 0, dx = 1;
  for (auto _ : state) {
    if (++step % 100 == 0) {
      dragged->MoveBy(0, 1);
      dx = -dx;
    } else {
      dragged->MoveBy(dx, 0);
    }
    e.view.Redraw();
  }
}
BENCHMARK(BM_DragStep)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// Each kind of object alone, 50 of it, to show where the time goes.
void BM_RedrawOneKind(benchmark::State& state) {
  Editor e;
  CObjectList& list = *e.view.m_pFrameList;
  const int kind = int(state.range(0));
  for (int i = 0; i < 50; ++i) {
    if (kind == 0) AddPath(list, i, false);
    if (kind == 1) AddPath(list, i, true);
    if (kind == 2) AddText(list, i);
    if (kind == 3) AddPicture(list, i);
  }
  e.view.Redraw();
  for (auto _ : state) e.view.Redraw();
  static const char* names[] = {"50 solid paths", "50 gradient paths", "50 texts", "50 pictures"};
  state.SetLabel(names[kind]);
}
BENCHMARK(BM_RedrawOneKind)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// An editor that plays on a clock moved by the benchmark, one frame at a time.
struct Player {
  QtSurfaceWindow window;
  QtDialogs dialogs;
  QtShell shell;
  FakeTimer timer;
  CZoltView view{ViewServices{window, dialogs, shell, nullptr, &timer}};
  std::int64_t start = timer.now, step = 0;

  // Moves the clock to the next frame's time and runs what falls due.
  void NextFrame(int rate) { timer.Advance(start + CPlayback::StepStart(++step, rate) - timer.now); }
};

// A 24-frame movie made of the typical frame: standing (the frames after
// keyframe 1 are its copies) or, with `moving`, every object tweened from
// keyframe 1 to a moved copy at keyframe 24.
void MakeMovie(CZoltView& view, int objects, bool moving) {
  FillTypicalFrame(view, objects);
  for (int L = 0; L < 4; ++L) {
    for (int f = 1; f <= 24; ++f) view.GetCell(L, f) = FrameCell{1, f == 1 || (moving && f == 24), f == 24, 0, 0};
    if (!moving) continue;
    for (const auto& o : view.m_frameLists[1]) {
      if (o->m_nDepth / 100 != L) continue;
      std::unique_ptr<CSceneObject> copy = o->Copy();
      copy->MoveBy(60, 30);
      InsertByDepth(view.m_frameLists[24], std::move(copy));
    }
    for (int f = 1; f < 24; ++f) view.GetCell(L, f).m_bTween = 1;
  }
  for (int L = 0; L < 4; ++L) view.UpdateFrames(L, 1);
}

// One frame of playback at 24 frames a second, as the timer shows it: the
// whole window recomposed with the played frame. The movie loops, so after
// its first round every frame has been drawn before. With the third argument
// 0 the played frames' pictures are not kept, as for the frames of a loop too
// long for their budget: each is drawn from the kept results of its calls.
void BM_PlaybackFrame(benchmark::State& state) {
  SharedRenderCache().Clear();
  Player e;
  MakeMovie(e.view, int(state.range(0)), state.range(1) != 0);
  e.view.m_nRate = 24;
  e.view.Redraw();
  if (state.range(2) == 0) e.view.PlayedFrames().SetBudget(0);
  e.view.OnPlay();
  for (int i = 0; i < 48; ++i) e.NextFrame(24);  // two rounds
  for (auto _ : state) e.NextFrame(24);
  // What the kept results and pictures of the whole loop take.
  const std::size_t kept =
      SharedRenderCache().LayerBytes() + SharedRenderCache().MemoBytes() + e.view.PlayedFrames().Bytes();
  state.counters["keptMB"] = double(kept) / 1e6;
  state.SetLabel(std::string(state.range(1) ? "tweened" : "standing") +
                 (state.range(2) ? "" : ", played frames not kept"));
}
BENCHMARK(BM_PlaybackFrame)
    ->Args({200, 0, 1})
    ->Args({200, 0, 0})
    ->Args({200, 1, 1})
    ->Args({200, 1, 0})
    ->Unit(benchmark::kMillisecond);

// The redraw of a frame of those movies with the onion skin on: the frames
// before and after it hold the same 200 objects, standing or moved.
void BM_RedrawWithOnionSkin(benchmark::State& state) {
  Player e;
  MakeMovie(e.view, int(state.range(0)), state.range(1) != 0);
  e.view.SelectCell(0, 12);
  e.view.SetOnionSkin(state.range(2) != 0);
  e.view.Redraw();
  for (auto _ : state) e.view.Redraw();
  state.SetLabel(std::string(state.range(1) ? "tweened" : "standing") + (state.range(2) ? ", onion skin" : ""));
}
BENCHMARK(BM_RedrawWithOnionSkin)
    ->Args({200, 0, 0})
    ->Args({200, 0, 1})
    ->Args({200, 1, 0})
    ->Args({200, 1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
