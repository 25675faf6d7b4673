// Frame-list queries over a crowded frame: hit testing under the pointer and
// handing out the next depth, both run on every press.
#include <benchmark/benchmark.h>

#include "scene/pathobject.h"
#include "scene/textobject.h"

namespace {

// Spreads count objects evenly over four layers, every third one a text and the others ellipses.
// Depths run from 2 to 99 within a layer and then repeat: objects 0 and 392 both get depth 2. With
// 1000 objects each layer holds 250, so every one of those depths is already taken.
CObjectList CrowdedFrame(int count) {
  CObjectList list;
  for (int i = 0; i < count; ++i) {
    int layer = i % 4;
    if (i % 3 == 0) {
      auto t = std::make_unique<CTextObject>("label");
      t->m_x = float(200 + (i * 37) % 400), t->m_y = float(200 + (i * 53) % 300);
      t->m_fWidth = 50, t->m_fHeight = 36;
      t->m_nDepth = layer * 100 + 2 + (i / 4) % 98;
      InsertByDepth(list, std::move(t));
    } else {
      auto p = std::make_unique<CPathObject>();
      p->m_x = float(200 + (i * 37) % 400), p->m_y = float(200 + (i * 53) % 300);
      p->SetControlPoints(ToolOutline(TOOL_ELLIPSE, 20, 15));
      p->m_nDepth = layer * 100 + 2 + (i / 4) % 98;
      InsertByDepth(list, std::move(p));
    }
  }
  return list;
}

void BM_HitTestList(benchmark::State& state) {
  CObjectList list = CrowdedFrame(int(state.range(0)));
  float x = 400, y = 350;
  for (auto _ : state) {
    auto hits = HitTestList(list, x, y);
    benchmark::DoNotOptimize(hits.data());
    // Moves the point so that successive tests hit different objects: x climbs by 7 to 595, then
    // restarts at 210, while y stays at 350.
    x = x > 590 ? 210 : x + 7;
  }
  // Counts list objects rather than calls, so the reported rate is per object in the list.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HitTestList)->Arg(1000);

void BM_NextDepth(benchmark::State& state) {
  CObjectList list = CrowdedFrame(int(state.range(0)));
  int layer = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NextDepth(list, layer));
    // Steps through layers 0 to 3 and round again; the list itself never changes.
    layer = (layer + 1) & 3;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NextDepth)->Arg(1000);

}  // namespace
