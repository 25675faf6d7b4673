// The memory the editor holds around playback, as the system counts it (the
// process's resident size): a fresh editor; the large drawing opened; played
// once through its loop; stopped; then File > New. The real main window,
// view widget and editor on the off-screen platform, driven through their
// commands; only the clock is the program's, moved one frame at a time, so
// every frame of the loop is drawn and shown. The ratios compare the memory
// after Stop with that before Play, and after New with the fresh editor's.
// The heap's own figures after New (in use; free, whether given back to the
// system or not) say where the rest lies; the times are those of Open, of
// a played frame drawn for the first time, of Stop and of New.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QStatusBar>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/commandtable.h"
#include "app/mainfrm.h"
#include "app/viewwidget.h"
#include "bench/large_drawing.h"
#include "platform/memory.h"
#include "platform/qt/qtservices.h"
#include "tests/support/fake_timer.h"
#include "view/playback.h"
#include "view/zoltview.h"

namespace {

std::string g_drawing;  // the large drawing's file
QString g_recovery;     // where the frame's recovery copies go

double ResidentMB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1e6;
}

// The editor as the application builds it (app/zoltapp.cpp), on a clock the
// program moves.
struct Editor {
  Editor() {
    auto* window = new ViewWidget;
    dialogs = std::make_unique<QtDialogs>(window);
    frame = std::make_unique<CMainFrame>(*dialogs, window, g_recovery);
    dialogs->SetStatusRunner([f = frame.get()](const std::string& text) {
      f->statusBar()->showMessage(QString::fromStdString(text), 10000);
    });
    view = std::make_unique<CZoltView>(ViewServices{*window, *dialogs, shell, frame.get(), &timer}, LoadSettings());
    frame->AttachView(view.get());
    frame->resize(frame->sizeHint());
    frame->show();
    view->Redraw();
    Settle();
  }
  ~Editor() {
    frame->AttachView(nullptr);
    view.reset();
    dialogs.reset();
    frame.reset();
  }
  // The window shows what was drawn (its paint events run).
  static void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  void Command(int id) {
    frame->OnCommand(id);
    Settle();
  }
  // The same; the milliseconds the command took, the window's update aside.
  double TimedCommand(int id) {
    const auto begin = std::chrono::steady_clock::now();
    frame->OnCommand(id);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begin;
    Settle();
    return took.count();
  }
  // Plays frames 1 to the last once, each at its time; the milliseconds a
  // frame took, on average.
  double PlayOnce() {
    const int last = view->LastUsedFrame(), rate = view->Playback().Rate();
    const auto begin = std::chrono::steady_clock::now();
    const std::int64_t start = timer.now;
    for (std::int64_t step = 1; step < last; ++step) {
      timer.Advance(start + CPlayback::StepStart(step, rate) - timer.now);
      Settle();
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begin;
    return took.count() / double(last);
  }

  FakeTimer timer;
  QtShell shell;
  std::unique_ptr<QtDialogs> dialogs;
  std::unique_ptr<CMainFrame> frame;
  std::unique_ptr<CZoltView> view;
};

void BM_MemoryGivenBackAfterPlayback(benchmark::State& state) {
  for (auto _ : state) {
    Editor e;
    const double fresh = ResidentMB();
    const auto openStart = std::chrono::steady_clock::now();
    if (!e.frame->OpenDocument(QString::fromStdString(g_drawing))) {
      state.SkipWithError("the large drawing does not open");
      return;
    }
    const std::chrono::duration<double, std::milli> openMs = std::chrono::steady_clock::now() - openStart;
    Editor::Settle();
    const double opened = ResidentMB();
    e.Command(ID_VIEW_PLAY);
    if (!e.view->IsPlaying()) {
      state.SkipWithError("playback did not start");
      return;
    }
    const double msPerFrame = e.PlayOnce();
    const double played = ResidentMB();
    const double stopMs = e.TimedCommand(ID_VIEW_STOP);
    const double stopped = ResidentMB();
    const double newMs = e.TimedCommand(ID_FILE_NEW);
    const double renewed = ResidentMB();
    const struct mallinfo2 heap = mallinfo2();

    state.counters["fresh_MB"] = fresh;
    state.counters["opened_MB"] = opened;
    state.counters["played_MB"] = played;
    state.counters["stopped_MB"] = stopped;
    state.counters["new_MB"] = renewed;
    state.counters["stopped_to_opened"] = stopped / opened;
    state.counters["new_to_fresh"] = renewed / fresh;
    state.counters["ms_per_frame"] = msPerFrame;
    state.counters["open_ms"] = openMs.count();
    state.counters["stop_ms"] = stopMs;
    state.counters["new_ms"] = newMs;
    state.counters["heap_in_use_MB"] = double(heap.uordblks + heap.hblkhd) / 1e6;
    state.counters["heap_free_MB"] = double(heap.fordblks) / 1e6;  // given back or not
  }
}
BENCHMARK(BM_MemoryGivenBackAfterPlayback)->Iterations(1)->Unit(benchmark::kMillisecond);

// The drawing is made by a child process, so that making it leaves nothing
// in this one's heap.
std::string MakeDrawingApart(const std::string& folder) {
  const pid_t child = fork();
  if (child == 0) {
    SaveLargeDrawing(folder);
    _exit(0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return folder + "/large.fat";
}

}  // namespace

int main(int argc, char** argv) {
  KeepFreedMemoryReturnable();  // as the editor's main does
  QTemporaryDir folder, recovery, config;
  g_drawing = MakeDrawingApart(folder.path().toStdString());
  if (g_drawing.empty()) {
    std::fputs("memory_bench: the large drawing could not be made\n", stderr);
    return 1;
  }
  g_recovery = recovery.path();
  // The recent files and settings go to a folder of the program's own.
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
