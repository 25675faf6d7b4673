// Export of a busy movie: 4 layers, 100 paths in every keyframe, keyframes
// every 20 frames up to frame 499, tweens on. Reports the time, the file
// size and the share of the time that zlib itself takes. Then building the
// movie alone (no saving) with 25 to 200 paths per layer, to show how it
// grows with the objects of a layer.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>

#include "export/exportsession.h"
#include "export/swfexport.h"
#include "scene/pathobject.h"
#include "swf/swf.h"
#include "platform/nullhost.h"
#include "view/zoltview.h"

namespace {

struct BusyMovie {
  NullHost host;
  CZoltView view{ViewServices{host.window, host.dialogs, host.shell}};
  explicit BusyMovie(int paths = 100) {
    for (int layer = 0; layer < 4; ++layer) {
      for (int f = 1; f <= 499; ++f) view.GetCell(layer, f) = FrameCell{1, 0, 0, 1, 1};
      view.GetCell(layer, 499).m_bSpanEnd = 1;
      for (int k = 1; k <= 499; k += 20) {
        view.GetCell(layer, k).m_bKeyframe = 1;
        view.GetCell(layer, k).m_bEmpty = 0;
        for (int i = 0; i < paths; ++i) {
          auto p = std::make_unique<CPathObject>();
          p->m_nDepth = layer * 100 + 2 + i % 97;
          p->m_x = float(200 + (i * 7 + k) % 400), p->m_y = float(200 + (i * 13 + k * 3) % 300);
          p->m_fAngle = float(k) * 0.01f, p->m_fScale = 1.0f + float(i % 5) * 0.1f;
          p->m_crFill = RGB(i, k % 256, layer * 60), p->m_crLine = RGB(0, 0, 0);
          p->UpdateTransform();
          FPointArray pts = ToolOutline(TOOL_ELLIPSE, 10 + i % 20, 8 + i % 15);
          if (i % 10 == 0) pts[1].x += float(k % 7);  // some outlines change: morphs
          p->SetControlPoints(std::move(pts));
          InsertByDepth(view.m_frameLists[std::size_t(k)], std::move(p));
        }
      }
      for (int f = 481; f <= 499; ++f) view.GetCell(layer, f).m_bTween = 0;  // none after the last key
    }
  }
};

BusyMovie& Movie() {
  static BusyMovie m;
  return m;
}

void BM_ExportBusyMovie(benchmark::State& state) {
  const int level = int(state.range(0));
  std::size_t size = 0;
  double zlibSeconds = 0, totalSeconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    ExportSession session;
    auto movie = BuildMovie(Movie().view, session);
    auto bytes = (*movie)->saveToMemory(level);
    totalSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    size = bytes->size();
    if (level >= 0) {
      // zlib alone on the same uncompressed body
      auto plain = (*movie)->saveToMemory(-1);
      std::vector<Bytef> out(compressBound(uLong(plain->size())));
      uLongf outLen = uLongf(out.size());
      auto z0 = std::chrono::steady_clock::now();
      compress2(out.data(), &outLen, plain->data() + 8, uLong(plain->size() - 8), level);
      zlibSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - z0).count();
    }
  }
  state.counters["bytes"] = double(size);
  state.counters["zlib_share"] = totalSeconds > 0 ? zlibSeconds / totalSeconds : 0;
}
BENCHMARK(BM_ExportBusyMovie)->Arg(9)->Arg(-1)->Unit(benchmark::kMillisecond);

void BM_BuildMovie(benchmark::State& state) {
  BusyMovie m(int(state.range(0)));
  for (auto _ : state) {
    ExportSession session;
    auto movie = BuildMovie(m.view, session);
    benchmark::DoNotOptimize(movie->get());
  }
  state.counters["paths_per_layer"] = double(state.range(0));
}
BENCHMARK(BM_BuildMovie)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
