// Writing a full banner movie: 4 clips of 499 frames, 100 shapes in each,
// every shape moved and turned on every frame. Saved to memory compressed
// (level 9) and not (-1), beside zlib compressing the same uncompressed
// bytes at level 9 alone. The writer's own work (the -1 run: building and
// writing everything but the compression) should cost at most half of what
// zlib costs; the summary line after the table says whether it does.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <numbers>
#include <string>

#include "swf/swf.h"

namespace {

constexpr int kClips = 4;
constexpr int kFrames = 499;
constexpr int kShapes = 100;

// A rounded blob of eight curves, filled (solid or radial gradient) and outlined.
std::unique_ptr<swf::SWFShape> blob(int i) {
  auto s = swf::SWFShape::create();
  double rx = 10 + i % 17, ry = 8 + i % 11;
  if (i % 2) {
    swf::SWFGradient g;
    (void)g.addEntry(0, 255, 255, 255);
    (void)g.addEntry(1, std::uint8_t(i * 37), 40, 90, 200);
    swf::SWFFill f(s->addGradientFillStyle(g, swf::kFillRadialGradient));
    f.scaleXY(1.2, 0.8);
    s->setRightFill(f);
  } else {
    s->setRightFill(s->addSolidFill(std::uint8_t(i * 13), 120, std::uint8_t(255 - i), 255));
  }
  s->setLine(20, 0, 0, 0);
  // Each curve spans an eighth of a turn; its control point lies where the
  // tangents at its ends meet.
  const double step = std::numbers::pi / 4, reach = 1 / std::cos(step / 2);
  s->movePenTo(rx, 0);
  for (int q = 1; q <= 8; ++q) {
    double mid = (q - 0.5) * step, end = q * step;
    s->drawCurveTo(rx * reach * std::cos(mid), ry * reach * std::sin(mid), rx * std::cos(end), ry * std::sin(end));
  }
  return s;
}

std::unique_ptr<swf::SWFMovie> buildMovie() {
  auto movie = std::make_unique<swf::SWFMovie>(6);
  movie->setDimension(468, 60);
  movie->setRate(18);
  for (int c = 0; c < kClips; ++c) {
    auto clip = swf::SWFMovieClip::create();
    swf::SWFDisplayItem* items[kShapes];
    for (int s = 0; s < kShapes; ++s) items[s] = &clip->add(blob(c * kShapes + s));
    for (int f = 0; f < kFrames; ++f) {
      for (int s = 0; s < kShapes; ++s) {
        items[s]->moveTo(234 + 200 * std::sin(0.01 * f + s), 30 + 25 * std::cos(0.013 * f + 2 * s));
        items[s]->rotate(1.5 + s % 7);
      }
      clip->nextFrame();
    }
    movie->add(std::move(clip));
  }
  return movie;
}

std::map<std::string, double> g_ms;    // real time per iteration, by benchmark name
std::map<int, std::size_t> g_size;     // file size by level

void BM_WriteMovie(benchmark::State& state) {
  int level = int(state.range(0));
  std::size_t size = 0;
  for (auto _ : state) {
    auto movie = buildMovie();
    auto bytes = movie->saveToMemory(level);
    if (!bytes.ok()) {
      state.SkipWithError(bytes.error().c_str());
      return;
    }
    size = bytes->size();
    benchmark::DoNotOptimize(bytes->data());
  }
  g_size[level] = size;
  state.counters["file_bytes"] = double(size);
}
BENCHMARK(BM_WriteMovie)->Arg(9)->Arg(-1)->Unit(benchmark::kMillisecond);

void BM_ZlibAlone(benchmark::State& state) {
  auto raw = buildMovie()->saveToMemory(-1);
  if (!raw.ok()) {
    state.SkipWithError(raw.error().c_str());
    return;
  }
  const std::vector<std::uint8_t>& in = *raw;
  std::vector<std::uint8_t> out(compressBound(uLong(in.size())));
  uLongf packed = 0;
  for (auto _ : state) {
    packed = uLongf(out.size());
    compress2(out.data(), &packed, in.data() + 8, uLong(in.size() - 8), 9);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["input_bytes"] = double(in.size() - 8);
  state.counters["output_bytes"] = double(packed);
}
BENCHMARK(BM_ZlibAlone)->Unit(benchmark::kMillisecond);

class Recorder : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      double ms = r.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                  benchmark::GetTimeUnitMultiplier(r.time_unit);
      g_ms[r.benchmark_name()] = ms;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Recorder reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  auto find = [](const std::string& prefix) -> double {
    for (const auto& [name, ms] : g_ms)
      if (name.rfind(prefix, 0) == 0) return ms;
    return -1;
  };
  double writer = find("BM_WriteMovie/-1"), total9 = find("BM_WriteMovie/9"), zlib = find("BM_ZlibAlone");
  if (writer < 0 || zlib <= 0) return 0;  // filtered out
  std::printf("\nwriter without zlib: %.1f ms   zlib -9 alone on the same bytes: %.1f ms   "
              "ratio %.2f (at most 0.50 wanted): %s\n",
              writer, zlib, writer / zlib, writer <= zlib / 2 ? "ok" : "TOO SLOW");
  if (total9 >= 0)
    std::printf("level 9 in all: %.1f ms; file %zu bytes at level 9, %zu bytes uncompressed\n", total9,
                g_size[9], g_size[-1]);
  return 0;
}
