// Start-up as the user waits for it: from the moment the program is started
// to the first paint of its window, each start a new process, on the
// off-screen platform unless `--platform NAME` names another (xcb, under the
// display DISPLAY names: there a window costs what it costs a user, the
// connection to the server, its fonts and its first frame). Four starts are measured in turn, in every round, so
// that their ratios come from the same moments of the machine's load:
//   bare        a QApplication and an empty QWidget, nothing of the editor
//   empty       the editor, as its main() starts it, with no drawing
//   large       the editor opening the large drawing (large_drawing.h)
//   large1600   the same drawing with 1600 objects a frame instead of 200
// For the editor the first paint counted is that of the view's window once
// start-up has shown the drawing. The editor's starts also say when every
// frame of the drawing was regenerated (ready), which may follow the first
// paint. The counters are the medians of the rounds, in milliseconds, and
// the ratios of those medians: large to bare, and the cost of opening (the
// start less the empty editor's) of 1600 objects a frame to that of 200,
// which is at most 8 when opening grows linearly. large_max_ms is the
// slowest start of the large drawing.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/appicon.h"
#include "app/viewwidget.h"
#include "app/zoltapp.h"
#include "bench/large_drawing.h"
#include "platform/memory.h"
#include "platform/qt/qtservices.h"
#include "view/zoltview.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// What a child writes into its pipe, one byte each.
constexpr char kPainted = 'p', kReady = 'r';

// ---- The child: one start, reported through the file descriptor `out`.

void Say(int out, char what) {
  if (write(out, &what, 1) != 1) _exit(3);
}

// Reports the first paint of `watched` (after it has been painted), then
// calls `then`.
class FirstPaint : public QObject {
 public:
  FirstPaint(QWidget* watched, int out, std::function<void()> then)
      : m_out(out), m_then(std::move(then)) {
    watched->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint && !m_seen) {
      m_seen = true;
      watched->removeEventFilter(this);
      // Once the paint event has been handled.
      QTimer::singleShot(0, [this] {
        Say(m_out, kPainted);
        m_then();
      });
    }
    return false;
  }

 private:
  int m_out;
  std::function<void()> m_then;
  bool m_seen = false;
};

int BareChild(int argc, char** argv, int out) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(800, 600);
  FirstPaint paint(&window, out, [] { _exit(0); });
  window.show();
  return app.exec();
}

// As the editor's main() starts the window (app/main.cpp), with the drawing
// named on its command line, if any.
int EditorChild(int argc, char** argv, int out, const QString& drawing, const QString& recovery) {
  KeepFreedMemoryReturnable();
  std::future<Result<LoadedDrawing>> early;
  if (!drawing.isEmpty()) early = CZoltApp::ReadNamedDrawing(drawing);
  QApplication app(argc, argv);
  QApplication::setOrganizationName(kSettingsOrganisation);
  QApplication::setApplicationName(kSettingsApplication);
  QApplication::setWindowIcon(ApplicationIcon());
  CZoltApp zolt;
  QStringList arguments{QStringLiteral("zolt")};
  if (!drawing.isEmpty()) arguments << drawing;
  if (!zolt.InitInstance(arguments, recovery, std::move(early))) return 1;
  ViewWidget* view = nullptr;
  for (QWidget* w : QApplication::allWidgets())
    if (auto* v = qobject_cast<ViewWidget*>(w)) view = v;
  if (!view) return 4;
  CZoltView* editor = zolt.View();
  FirstPaint paint(view, out, [editor, out] {
    // The frames not shown yet, made now if they were not already.
    editor->EnsureAllFrames();
    Say(out, kReady);
    _exit(0);
  });
  return app.exec();
}

// ---- The parent: starts children and times them.

struct Start {
  double paintedMs = 0, readyMs = 0;
};

std::string g_self;
QTemporaryDir* g_scratch = nullptr;  // the drawings, the settings and the recovery folder
std::string g_large, g_large1600;

// Starts this program as a child of the given kind; the times from the start
// to its first paint and to its readiness.
Start Run(const std::string& kind, const std::string& drawing) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) std::abort();
  const std::string fd = std::to_string(pipeFds[1]);
  std::vector<std::string> args = {g_self, "--child", kind, fd, drawing};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Start s;
  const Clock::time_point begin = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, g_self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) std::abort();
  close(pipeFds[1]);
  char c = 0;
  while (read(pipeFds[0], &c, 1) == 1) {
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    if (c == kPainted) s.paintedMs = s.readyMs = ms;
    if (c == kReady) s.readyMs = ms;
  }
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || s.paintedMs == 0) {
    std::fprintf(stderr, "startup_bench: the %s start failed\n", kind.c_str());
    std::abort();
  }
  return s;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : (v[(v.size() - 1) / 2] + v[v.size() / 2]) / 2;
}

void BM_StartToFirstPaint(benchmark::State& state) {
  std::vector<double> bare, empty, large, large1600, largeReady, large1600Ready;
  for (auto _ : state) {
    const Clock::time_point begin = Clock::now();
    bare.push_back(Run("bare", "").paintedMs);
    empty.push_back(Run("editor", "").paintedMs);
    const Start l = Run("editor", g_large), l16 = Run("editor", g_large1600);
    large.push_back(l.paintedMs), largeReady.push_back(l.readyMs);
    large1600.push_back(l16.paintedMs), large1600Ready.push_back(l16.readyMs);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
  }
  const double b = Median(bare), e = Median(empty), l = Median(large), l16 = Median(large1600);
  state.counters["bare_ms"] = b;
  state.counters["empty_ms"] = e;
  state.counters["large_ms"] = l;
  // The slowest start of the large drawing: a median hides a start whose
  // first paint waited for the whole drawing.
  state.counters["large_max_ms"] = *std::max_element(large.begin(), large.end());
  state.counters["large_ready_ms"] = Median(largeReady);
  state.counters["large1600_ms"] = l16;
  state.counters["large1600_ready_ms"] = Median(large1600Ready);
  state.counters["large_to_bare"] = l / b;
  state.counters["open1600_to_open200"] = (l16 - e) / std::max(l - e, 0.001);
  state.counters["ready1600_to_ready200"] = (Median(large1600Ready) - e) / std::max(Median(largeReady) - e, 0.001);
}
BENCHMARK(BM_StartToFirstPaint)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

int ChildMain(char** argv) {
  // --child KIND FD DRAWING
  const std::string kind = argv[2];
  const int out = std::atoi(argv[3]);
  const QString drawing = QString::fromLocal8Bit(argv[4]);
  int qtArgc = 1;
  if (kind == "bare") return BareChild(qtArgc, argv, out);
  return EditorChild(qtArgc, argv, out, drawing, qEnvironmentVariable("ZOLT_BENCH_RECOVERY"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--child") == 0) return ChildMain(argv);
  // --save-drawings FOLDER: only writes the two drawings there (FOLDER/200,
  // FOLDER/1600), to profile a start by hand.
  if (argc == 3 && std::strcmp(argv[1], "--save-drawings") == 0) {
    for (int objects : {200, 1600}) {
      const std::string sub = std::string(argv[2]) + "/" + std::to_string(objects);
      QDir().mkpath(QString::fromStdString(sub));
      std::puts(SaveLargeDrawing(sub, objects).c_str());
    }
    return 0;
  }
  QTemporaryDir scratch;
  g_scratch = &scratch;
  g_self = "/proc/self/exe";
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) g_self.assign(self, std::size_t(n));
  const std::string folder = scratch.path().toStdString();
  for (const char* sub : {"/200", "/1600", "/config", "/recovery"}) QDir().mkpath(QString::fromStdString(folder + sub));
  g_large = SaveLargeDrawing(folder + "/200");
  g_large1600 = SaveLargeDrawing(folder + "/1600", 1600);
  // The children's settings, recent files and recovery copies go to folders of
  // the program's own.
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder + "/config"));
  qputenv("ZOLT_BENCH_RECOVERY", QByteArray::fromStdString(folder + "/recovery"));
  const char* platform = "offscreen";
  if (argc >= 3 && std::strcmp(argv[1], "--platform") == 0) {
    platform = argv[2];
    argv[2] = argv[0];
    argc -= 2, argv += 2;
  }
  qputenv("QT_QPA_PLATFORM", platform);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
