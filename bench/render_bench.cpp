// The cost of what every pointer move and every change pays: flattening the
// outline of the shape being drawn, and recomposing the whole window.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "platform/qt/qtservices.h"
#include "platform/qt/qtsurfacewindow.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"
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

// A busy frame: 200 paths spread over the canvas and all four layers, every
// gradientEvery-th of them gradient-filled (radial and linear in turn), and
// 20 texts.
void FillFrame(CZoltView& view, int gradientEvery) {
  CObjectList& list = *view.m_pFrameList;
  for (int i = 0; i < 200; ++i) {
    auto p = std::make_unique<CPathObject>();
    p->m_x = float(220 + (i * 37) % 360), p->m_y = float(220 + (i * 53) % 260);
    p->m_crLine = RGB(0, 0, 255), p->m_crFill = RGB(255, 255, 0);
    p->m_nDepth = NextDepth(list, i % 4);
    const int tools[] = {TOOL_ELLIPSE, TOOL_RECT, TOOL_OVAL};
    p->SetControlPoints(ToolOutline(tools[i % 3], 20 + i % 25, 15 + i % 20));
    if (gradientEvery > 0 && i % gradientEvery == 0) {
      auto kind = (i / gradientEvery) % 2 ? CPathObject::Gradient::Linear : CPathObject::Gradient::Radial;
      p->ApplyGradientPreset(kind, FPoint(p->m_x + 5, p->m_y));
    }
    InsertByDepth(list, std::move(p));
  }
  for (int i = 0; i < 20; ++i) {
    auto t = std::make_unique<CTextObject>("Banner text\r\nsecond line");
    t->m_x = float(210 + (i * 41) % 300), t->m_y = float(210 + (i * 29) % 250);
    t->m_strFont = "Arial";
    t->m_fFontSize = float(8 + i % 10);
    t->m_fWidth = 110, t->m_fHeight = 72;
    t->m_nDepth = NextDepth(list, i % 4);
    InsertByDepth(list, std::move(t));
  }
}

void BM_Redraw(benchmark::State& state) {
  QtSurfaceWindow window;
  QtDialogs dialogs;
  QtShell shell;
  CZoltView view(ViewServices{window, dialogs, shell});
  FillFrame(view, int(state.range(0)));
  view.Redraw();  // makes the depth box and the panel pictures
  for (auto _ : state) view.Redraw();
}
// 2: half of the paths gradient-filled; 0: all solid, for comparison.
BENCHMARK(BM_Redraw)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
