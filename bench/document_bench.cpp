// Measures saving the large drawing (the whole write, to a file), opening it
// (reading, checking, showing, regenerating the frames between keyframes)
// and taking its snapshot; reports the file's size against the movie
// exported at compression -1. The recovery copy's two parts: what the
// window's thread does (copying the last snapshot) and what the copy's own
// thread does (writing the file from it).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/large_drawing.h"
#include "document/fatfile.h"
#include "document/snapshot.h"
#include "export/exportsession.h"
#include "export/swfexport.h"
#include "swf/swf.h"

namespace {

void BM_SaveLargeDrawing(benchmark::State& state) {
  LargeDrawing& d = Large();
  const std::string target = d.dir.filePath("saved.fat").toStdString();
  for (auto _ : state)
    if (!SaveFatFile(d.view, target)) state.SkipWithError("save failed");
  state.counters["file_bytes"] = double(std::filesystem::file_size(target));
  ExportSession session;
  auto movie = BuildMovie(d.view, session);
  auto swf = (*movie)->saveToMemory(-1);
  state.counters["swf_bytes_at_-1"] = double(swf->size());
}
BENCHMARK(BM_SaveLargeDrawing)->Unit(benchmark::kMillisecond);

void BM_OpenLargeDrawing(benchmark::State& state) {
  LargeDrawing& d = Large();
  NullHost host;
  CZoltView view{ViewServices{host.window, host.dialogs, host.shell}};
  for (auto _ : state) {
    auto loaded = LoadFatFile(d.file);
    if (!loaded) {
      state.SkipWithError(loaded.error().c_str());
      break;
    }
    ShowDrawing(view, std::move(loaded->drawing));
  }
  state.counters["objects"] = double(view.m_frameLists[255].size());
}
BENCHMARK(BM_OpenLargeDrawing)->Unit(benchmark::kMillisecond);

// The parts of opening: reading and checking alone, then showing alone.
void BM_ReadLargeDrawing(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoadFatFile(Large().file).ok());
}
BENCHMARK(BM_ReadLargeDrawing)->Unit(benchmark::kMillisecond);

void BM_SnapshotLargeDrawing(benchmark::State& state) {
  LargeDrawing& d = Large();
  const DocumentSnapshot saved = TakeSnapshot(d.view);
  std::size_t bytes = 0;
  for (const auto& [key, blob] : saved.keyframes) bytes += blob.size();
  for (auto _ : state) {
    DocumentSnapshot now = TakeSnapshot(d.view);
    benchmark::DoNotOptimize(now == saved);
  }
  state.counters["snapshot_bytes"] = double(bytes);
}
BENCHMARK(BM_SnapshotLargeDrawing)->Unit(benchmark::kMillisecond);

// On the window's thread: the snapshot the last check took, copied for the
// copy's thread.
void BM_RecoveryCopyTaken(benchmark::State& state) {
  const DocumentSnapshot last = TakeSnapshot(Large().view);
  for (auto _ : state) {
    DocumentSnapshot copy = last;
    benchmark::DoNotOptimize(copy.keyframes.size());
  }
}
BENCHMARK(BM_RecoveryCopyTaken)->Unit(benchmark::kMillisecond);

// On the copy's thread: the file written from the snapshot, picture paths absolute.
void BM_RecoveryCopyWritten(benchmark::State& state) {
  LargeDrawing& d = Large();
  const DocumentSnapshot last = TakeSnapshot(d.view);
  const std::string target = d.dir.filePath("recovery.fat").toStdString();
  for (auto _ : state)
    if (!SaveFatFile(last, target, /*relativePictures=*/false)) state.SkipWithError("write failed");
  state.counters["file_bytes"] = double(std::filesystem::file_size(target));
}
BENCHMARK(BM_RecoveryCopyWritten)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
