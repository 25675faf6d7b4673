// What the hand waits for while it drags: one select-tool move on a busy
// frame (the move and the full redraw), one sample of a pen stroke (which
// draws only its new piece), and fitting arcs to a long stroke at release.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>
#include <cmath>

#include "platform/qt/qtservices.h"
#include "platform/qt/qtsurfacewindow.h"
#include "scene/imageobject.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"
#include "view/strokefit.h"
#include "view/zoltview.h"

namespace {

// Counts the full redraws: each composes on a fresh memory context.
class CountingWindow : public QtSurfaceWindow {
 public:
  std::unique_ptr<CDC> CreateMemoryDC(int w, int h) override {
    if (w == 1200 && h == 700) ++pictures;
    return QtSurfaceWindow::CreateMemoryDC(w, h);
  }
  long pictures = 0;
};

struct Editor {
  CountingWindow window;
  QtDialogs dialogs;
  QtShell shell;
  CZoltView view{ViewServices{window, dialogs, shell}};
  QTemporaryDir dir;
};

// 200 objects over the canvas and the four layers: 150 gradient paths,
// 40 texts and 10 pictures.
void BusyFrame(Editor& e) {
  CObjectList& list = *e.view.m_pFrameList;
  const int tools[] = {TOOL_ELLIPSE, TOOL_RECT, TOOL_OVAL};
  for (int i = 0; i < 150; ++i) {
    auto p = std::make_unique<CPathObject>();
    p->m_x = float(230 + (i * 41) % 340), p->m_y = float(230 + (i * 59) % 240);
    p->m_crLine = RGB(0, 0, 255), p->m_crFill = RGB(255, 255, 0);
    p->m_nDepth = NextDepth(list, i % 4);
    p->SetControlPoints(ToolOutline(tools[i % 3], 15 + i % 30, 12 + i % 18));
    p->ApplyGradientPreset(i % 2 ? CPathObject::Gradient::Linear : CPathObject::Gradient::Radial,
                           FPoint(p->m_x + 4, p->m_y - 3));
    InsertByDepth(list, std::move(p));
  }
  for (int i = 0; i < 40; ++i) {
    auto t = std::make_unique<CTextObject>("Sale now\r\nclick here");
    t->m_x = float(210 + (i * 37) % 320), t->m_y = float(215 + (i * 23) % 250);
    t->m_strFont = "Arial";
    t->m_fFontSize = float(8 + i % 12);
    t->m_fWidth = 90, t->m_fHeight = 72;
    t->m_nDepth = NextDepth(list, i % 4);
    InsertByDepth(list, std::move(t));
  }
  for (int i = 0; i < 10; ++i) {
    QImage picture(60 + 7 * i, 40 + 5 * i, QImage::Format_RGB32);
    picture.fill(QColor(40 * i % 255, 120, 200));
    const QString path = e.dir.filePath(QString("pic%1.jpg").arg(i));
    picture.save(path, "JPEG");
    auto im = std::make_unique<CImageObject>(path.toStdString());
    im->m_x = float(220 + 35 * i), im->m_y = float(240 + 20 * (i % 5));
    im->m_nDepth = NextDepth(list, i % 4);
    InsertByDepth(list, std::move(im));
  }
}

void BM_SelectDragStep(benchmark::State& state) {
  Editor e;
  BusyFrame(e);
  e.view.Redraw();
  // Press on a path beside its centre where it is the topmost object.
  int x = 0, y = 0;
  for (const auto& o : *e.view.m_pFrameList) {
    if (o->m_type != OT_PATH) continue;
    const CObjectRefs hits = HitTestList(*e.view.m_pFrameList, o->m_x + 6, o->m_y + 4);
    if (!hits.empty() && hits.front() == o.get()) x = int(o->m_x) + 6, y = int(o->m_y) + 4;
  }
  e.view.OnLButtonDown(x, y);
  if (!e.view.m_pDragTarget || e.view.m_pDragTarget->m_type != OT_PATH)
    state.SkipWithError("the press did not pick a path");
  e.window.pictures = 0;
  int step = 0;
  for (auto _ : state) {
    ++step;
    e.view.OnMouseMove(x + (step & 1), y);
  }
  state.counters["redraws_per_step"] = double(e.window.pictures) / double(step);
  e.view.OnLButtonUp(x, y);
}
BENCHMARK(BM_SelectDragStep)->Unit(benchmark::kMillisecond);

void BM_PenStrokeSample(benchmark::State& state) {
  Editor e;
  BusyFrame(e);
  e.view.Redraw();
  e.view.m_nTool = TOOL_PEN;
  e.view.OnLButtonDown(300, 300);
  e.window.pictures = 0;
  int step = 0;
  for (auto _ : state) {
    ++step;
    // Round and round a circle, each sample 4 pixels from the last.
    const double t = step * 4.0 / 100.0;
    e.view.OnMouseMove(400 + int(std::lround(100 * std::cos(t))), 350 + int(std::lround(100 * std::sin(t))));
    if (e.view.m_strokePoints.size() > 4000) {
      state.PauseTiming();
      e.view.m_strokePoints.resize(1);
      state.ResumeTiming();
    }
  }
  state.counters["redraws_per_sample"] = double(e.window.pictures) / double(step);
}
BENCHMARK(BM_PenStrokeSample)->Unit(benchmark::kMicrosecond);

void BM_FitArcs(benchmark::State& state) {
  // A 2,000-sample hand stroke: a wavering loop drawn round three times.
  FPointArray stroke;
  for (int i = 0; i < 2000; ++i) {
    const double t = i * 3.0 * 2 * 3.14159265 / 2000;
    const double r = 120 + 25 * std::sin(5 * t) + 0.01 * i;
    stroke.push_back(FPoint(float(std::lround(400 + r * std::cos(t))), float(std::lround(350 + r * std::sin(t)))));
  }
  std::size_t points = 0;
  for (auto _ : state) {
    FPointArray q = FitArcs(stroke);
    points = q.size();
    benchmark::DoNotOptimize(q.data());
  }
  state.counters["control_points"] = double(points);
}
BENCHMARK(BM_FitArcs)->Unit(benchmark::kMicrosecond);

}  // namespace
