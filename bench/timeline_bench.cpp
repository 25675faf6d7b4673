// What a canvas release pays when the current keyframe starts a long tween:
// regenerating 497 frames of 100 paths each, measured against making the
// same number of plain path copies. A last run materialises all four layers
// and reports what the copies take in memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "scene/pathobject.h"
#include "platform/nullhost.h"
#include "view/zoltview.h"

namespace {

constexpr int kPaths = 100;
constexpr int kFirst = 1, kLast = 499;

// Keyframes at 1 and 499 on the layer, 100 ellipses (12 control points)
// each, moved, turned, scaled and reshaped between the two; tween on.
void MakeLongTween(CZoltView& view, int layer) {
  for (int f = kFirst; f <= kLast; ++f) {
    FrameCell& c = view.GetCell(layer, f);
    c = FrameCell{1, 0, 0, std::uint8_t(f < kLast), 1};
  }
  view.GetCell(layer, kFirst).m_bKeyframe = 1;
  view.GetCell(layer, kLast).m_bKeyframe = 1;
  view.GetCell(layer, kLast).m_bSpanEnd = 1;
  for (int frame : {kFirst, kLast}) {
    CObjectList& list = view.m_frameLists[std::size_t(frame)];
    const bool end = frame == kLast;
    for (int i = 0; i < kPaths; ++i) {
      auto p = std::make_unique<CPathObject>();
      p->m_x = float(220 + (i * 37) % 360 + (end ? 40 : 0));
      p->m_y = float(220 + (i * 53) % 260 + (end ? 25 : 0));
      p->m_fAngle = end ? 1.5f : 0.0f;
      p->m_fScale = end ? 1.5f : 1.0f;
      p->m_crLine = RGB(0, 0, 255), p->m_crFill = RGB(255, 255, 0);
      p->m_nDepth = layer * 100 + 2 + i % 98;
      p->UpdateTransform();
      p->SetControlPoints(ToolOutline(TOOL_ELLIPSE, 20 + i % 25 + (end ? 10 : 0), 15 + i % 20));
      InsertByDepth(list, std::move(p));
    }
  }
}

struct Editor {
  NullHost host;
  CZoltView view{ViewServices{host.window, host.dialogs, host.shell}};
};

const int kCopies = (kLast - kFirst - 1) * kPaths;

void BM_UpdateFramesTween(benchmark::State& state) {
  Editor e;
  MakeLongTween(e.view, 0);
  if (!state.range(0))
    for (int f = kFirst; f < kLast; ++f) e.view.GetCell(0, f).m_bTween = 0;
  for (auto _ : state) {
    e.view.UpdateFrames(0, kFirst);  // clears the copies of the previous round first
    benchmark::DoNotOptimize(e.view.m_frameLists[250].data());
  }
  state.SetItemsProcessed(state.iterations() * kCopies);
}
BENCHMARK(BM_UpdateFramesTween)->Arg(1)->ArgName("tween")->Arg(0)->Unit(benchmark::kMillisecond);

// The same copies made plainly: CopyPathObject of every in-between the tween
// made (so the outlines flattened are the same ones), into empty lists; the
// previous round is deleted untimed.
void BM_PlainCopyPathObject(benchmark::State& state) {
  Editor e;
  MakeLongTween(e.view, 0);
  e.view.UpdateFrames(0, kFirst);
  std::vector<CObjectList> lists(std::size_t(kLast - kFirst - 1));
  for (auto _ : state) {
    for (int g = kFirst + 1; g < kLast; ++g) {
      CObjectList& list = lists[std::size_t(g - kFirst - 1)];
      for (const auto& o : e.view.m_frameLists[std::size_t(g)])
        e.view.CopyPathObject(static_cast<const CPathObject&>(*o), list);
    }
    benchmark::DoNotOptimize(lists[250].data());
    state.PauseTiming();
    for (CObjectList& list : lists) list.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCopies);
}
BENCHMARK(BM_PlainCopyPathObject)->Unit(benchmark::kMillisecond);

std::size_t PathBytes(const CPathObject& p) {
  return sizeof(CPathObject) + p.m_ctrl.capacity() * sizeof(FPoint) + p.m_poly.capacity() * sizeof(CPoint);
}

long MaxRssKiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// All four layers with the long tween, every frame materialised.
void BM_MaterialiseFourLayers(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const long rssBefore = MaxRssKiB();
    auto e = std::make_unique<Editor>();
    for (int l = 0; l < 4; ++l) MakeLongTween(e->view, l);
    state.ResumeTiming();
    for (int l = 0; l < 4; ++l) e->view.UpdateFrames(l, kFirst);
    state.PauseTiming();
    std::size_t bytes = 0, objects = 0;
    for (const auto& list : e->view.m_frameLists) {
      bytes += list.capacity() * sizeof(list[0]);
      for (const auto& o : list) {
        bytes += PathBytes(static_cast<const CPathObject&>(*o));
        ++objects;
      }
    }
    state.counters["objects"] = double(objects);
    state.counters["counted_MiB"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["peak_rss_MiB"] = double(MaxRssKiB()) / 1024.0;
    state.counters["rss_growth_MiB"] = double(MaxRssKiB() - rssBefore) / 1024.0;
    e.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MaterialiseFourLayers)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
