// The undo history on the large drawing. An undo and a redo of a move at a
// tweened keyframe in the middle of a layer, and of a keyframe removed there
// (each regenerates the frames the change governs); recording a step after a
// move, as the main window does after each action (the snapshot and the
// comparison with the history's state); and the memory a thousand
// single-object moves, spread over the drawing's keyframes, keep: as the
// history counts it and as the heap grew.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <functional>

#include "bench/large_drawing.h"
#include "document/history.h"
#include "document/snapshot.h"

namespace {

// A drag of one object at a keyframe, as its release leaves the drawing (the
// other layers' frames, which the release regenerates too, stay as they are).
void MoveOne(CZoltView& view, int layer, int key, int index) {
  view.SelectCell(layer, key);
  CObjectList& list = view.m_frameLists[std::size_t(key)];
  int seen = 0;
  for (auto& o : list)
    if (o->m_nDepth / 100 == layer && seen++ == index) {
      o->m_x += 1;
      o->UpdateTransform();
      break;
    }
  view.UpdateFrames(layer, key);
  if (const int prev = view.PrevKeyframe(layer, key); prev >= 1) view.UpdateFrames(layer, prev);
}

// Times an undo or a redo of the step change makes on the large drawing; the
// other of the two runs between iterations, untimed.
void TimeUndoRedo(benchmark::State& state, const std::function<void(CZoltView&)>& change, bool timeUndo) {
  LargeDrawing& d = Large();
  DocumentHistory history;
  history.Reset(TakeSnapshot(d.view));
  change(d.view);
  if (!history.Record(TakeSnapshot(d.view), "Step", {d.view.m_nLayer, d.view.m_nFrame})) {
    state.SkipWithError("no step");
    return;
  }
  for (auto _ : state) {
    if (!timeUndo) history.Undo(d.view);
    const auto start = std::chrono::steady_clock::now();
    if (timeUndo)
      history.Undo(d.view);
    else
      history.Redo(d.view);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (timeUndo) history.Redo(d.view);
  }
  history.Undo(d.view);  // the drawing as it was for the next benchmark
}

void Move(CZoltView& view) { MoveOne(view, 2, 241, 7); }
void RemoveKey(CZoltView& view) {
  view.SelectCell(1, 251);
  view.OnCommand(ID_REMOVE_KEYFRAME);
}

void BM_UndoMove(benchmark::State& state) { TimeUndoRedo(state, Move, true); }
void BM_RedoMove(benchmark::State& state) { TimeUndoRedo(state, Move, false); }
void BM_UndoRemoveKeyframe(benchmark::State& state) { TimeUndoRedo(state, RemoveKey, true); }
void BM_RedoRemoveKeyframe(benchmark::State& state) { TimeUndoRedo(state, RemoveKey, false); }
BENCHMARK(BM_UndoMove)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoMove)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRemoveKeyframe)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoRemoveKeyframe)->UseManualTime()->Unit(benchmark::kMillisecond);

// What the main window adds to each action: the snapshot and the step.
void BM_RecordMoveStep(benchmark::State& state) {
  LargeDrawing& d = Large();
  DocumentHistory history;
  history.Reset(TakeSnapshot(d.view));
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    MoveOne(d.view, i % kLargeLayers, 1 + kLargeKeyframeEvery * (i % 50), i % kLargeObjectsPerLayer);
    ++i;
    state.ResumeTiming();
    benchmark::DoNotOptimize(history.Record(TakeSnapshot(d.view), "Move", {d.view.m_nLayer, d.view.m_nFrame}));
  }
  while (history.Undo(d.view)) {
  }
}
BENCHMARK(BM_RecordMoveStep)->Unit(benchmark::kMillisecond);

// The time is that of the thousand recordings alone.
void BM_HistoryOfAThousandMoves(benchmark::State& state) {
  LargeDrawing& d = Large();
  for (auto _ : state) {
    auto history = std::make_unique<DocumentHistory>();
    history->Reset(TakeSnapshot(d.view));
    const std::size_t drawing = history->Bytes();
    const std::size_t heapBefore = mallinfo2().uordblks;
    std::chrono::duration<double> recording{0};
    for (int i = 0; i < 1000; ++i) {
      MoveOne(d.view, i % kLargeLayers, 1 + kLargeKeyframeEvery * (i % 50), i % kLargeObjectsPerLayer);
      const auto start = std::chrono::steady_clock::now();
      history->Record(TakeSnapshot(d.view), "Move", {d.view.m_nLayer, d.view.m_nFrame});
      recording += std::chrono::steady_clock::now() - start;
    }
    state.SetIterationTime(recording.count());
    state.counters["steps"] = double(history->StepCount());
    state.counters["history_MB"] = double(history->Bytes() - drawing) / 1e6;
    state.counters["heap_growth_MB"] = double(mallinfo2().uordblks - heapBefore) / 1e6;
    state.counters["drawing_state_MB"] = double(drawing) / 1e6;
  }
}
// The last benchmark: it leaves the drawing moved.
BENCHMARK(BM_HistoryOfAThousandMoves)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
