#include "tests/support/swftools.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <thread>

#include <QBuffer>

#include "tests/support/scratch_files.h"

extern char** environ;

namespace swftools {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

#ifndef ZOLT_TOOLS_DIR
#error "ZOLT_TOOLS_DIR (where install.sh puts node_modules) must be defined"
#endif
#ifndef ZOLT_TOOLS_SCRIPTS
#error "ZOLT_TOOLS_SCRIPTS (tests/tools in the source tree) must be defined"
#endif

std::string toolsDir() {
  const char* env = std::getenv("ZOLT_TOOLS_DIR");
  return env && *env ? env : ZOLT_TOOLS_DIR;
}

std::string script(const char* name) { return (fs::path(ZOLT_TOOLS_SCRIPTS) / name).string(); }

void requireTools(const char* package) {
  if (!fs::exists(fs::path(toolsDir()) / "node_modules" / package))
    throw std::runtime_error("the SWF test tools are not installed in " + toolsDir() +
                             ": run `tests/tools/install.sh <build dir>` (the README's test "
                             "command does it) before the tests");
}

void writeFile(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

std::vector<std::string> childEnv() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "ZOLT_TOOLS_DIR=", 15) != 0) env.emplace_back(*e);
  env.push_back("ZOLT_TOOLS_DIR=" + toolsDir());
  return env;
}

std::string node() {
  const char* env = std::getenv("ZOLT_NODE");
  return env && *env ? env : "node";
}

// A child process with pipes to its stdin and stdout; stderr goes to a file.
class Child {
 public:
  Child(std::vector<std::string> argv, const fs::path& errFile) : errFile_(errFile) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
      throw std::runtime_error("pipe failed: " + std::string(strerror(errno)));
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    auto envStrings = childEnv();
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    int rc = posix_spawnp(&pid_, args[0], &fa, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    close(in[0]);
    close(out[1]);
    if (rc != 0) {
      close(in[1]);
      close(out[0]);
      throw std::runtime_error("cannot start " + argv[0] + ": " + strerror(rc) +
                               " (install node with tests/tools/install.sh)");
    }
    in_ = in[1];
    out_ = out[0];
  }
  ~Child() {
    closeInput();
    if (out_ >= 0) close(out_);
    if (pid_ > 0) {
      // Give the player time to close its browser, then make sure.
      for (int i = 0; i < 200 && !reaped(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (!reaped()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
      }
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  void write(const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
      ssize_t n = ::write(in_, data.data() + done, data.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) throw std::runtime_error("the tool stopped reading its input" + stderrTail());
      done += size_t(n);
    }
  }
  void closeInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
  }

  // Next line of stdout (without the newline); throws on end of output or
  // when nothing comes within the time limit.
  std::string readLine(std::chrono::seconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      auto nl = buffer_.find('\n');
      if (nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return line;
      }
      if (!fill(deadline)) throw std::runtime_error("the tool ended without an answer" + stderrTail());
    }
  }

  // All of stdout, then the exit status.
  int finish(std::string& output, std::chrono::seconds limit) {
    closeInput();
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (fill(deadline)) {
    }
    output = std::move(buffer_);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  std::string stderrText() const { return ReadFile(errFile_); }

 private:
  bool fill(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        kill(pid_, SIGKILL);
        throw std::runtime_error("the tool did not answer in time" + stderrTail());
      }
      pollfd p{out_, POLLIN, 0};
      int r = poll(&p, 1, int(std::min<long long>(left.count(), 1000)));
      if (r < 0 && errno == EINTR) continue;
      if (r == 0) continue;
      char chunk[65536];
      ssize_t n = read(out_, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      buffer_.append(chunk, size_t(n));
      return true;
    }
  }
  bool reaped() {
    if (pid_ <= 0) return true;
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return true;
    }
    return false;
  }
  std::string stderrTail() const {
    std::string err = stderrText();
    if (err.size() > 4000) err = "..." + err.substr(err.size() - 4000);
    return err.empty() ? std::string() : ":\n" + err;
  }

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  fs::path errFile_;
  std::string buffer_;
};

json runSwfdump(const fs::path& file, bool lenient) {
  requireTools("swf-parser");
  ScratchDir tmp{"zolt-swftools"};
  std::vector<std::string> argv{node(), script("swfdump.mjs")};
  if (lenient) argv.push_back("--lenient");
  argv.push_back(file.string());
  Child child(argv, tmp.path / "stderr");
  std::string out;
  int rc = child.finish(out, std::chrono::seconds(120));
  if (rc != 0) {
    std::string err = child.stderrText();
    throw std::runtime_error("swf-parser rejects the movie (exit " + std::to_string(rc) + "):\n" + err);
  }
  try {
    return json::parse(out);
  } catch (const json::exception& e) {
    throw std::runtime_error(std::string("swfdump printed no JSON: ") + e.what());
  }
}

json dumpBytes(const std::vector<std::uint8_t>& bytes, bool lenient) {
  ScratchDir tmp{"zolt-swftools"};
  fs::path file = tmp.path / "movie.swf";
  writeFile(file, bytes);
  return runSwfdump(file, lenient);
}

// The player process, shared by every play() in this test process.
class PlayerService {
 public:
  static PlayerService& get() {
    static PlayerService service;
    return service;
  }
  json run(const json& job) {
    if (!child_) start();
    std::string line;
    try {
      child_->write(job.dump() + "\n");
      line = child_->readLine(std::chrono::seconds(150));
    } catch (...) {
      child_.reset();  // a fresh player for the next job
      throw;
    }
    try {
      return json::parse(line);
    } catch (const json::exception&) {
      throw std::runtime_error("the player answered something other than JSON: " + line.substr(0, 500));
    }
  }

 private:
  void start() {
    requireTools("playwright-core");
    requireTools("@ruffle-rs/ruffle");
    signal(SIGPIPE, SIG_IGN);  // a dead player must fail the write, not the test process
    child_ = std::make_unique<Child>(std::vector<std::string>{node(), script("player.mjs"), "--serve"},
                                     dir_.path / "player-stderr");
  }
  ScratchDir dir_{"zolt-swftools"};
  std::unique_ptr<Child> child_;
};

std::vector<std::string> strings(const json& j, const char* key) {
  std::vector<std::string> out;
  if (j.contains(key))
    for (const auto& s : j.at(key)) out.push_back(s.get<std::string>());
  return out;
}

}  // namespace

json parseFile(const std::string& path) { return runSwfdump(path, false); }
json parseBytes(const std::vector<std::uint8_t>& bytes) { return dumpBytes(bytes, false); }
json inspectBytes(const std::vector<std::uint8_t>& bytes) { return dumpBytes(bytes, true); }

std::vector<nlohmann::json> tagsNamed(const nlohmann::json& tags, const std::string& name) {
  std::vector<nlohmann::json> out;
  for (const auto& t : tags)
    if (t.at("tag") == name) out.push_back(t);
  return out;
}

std::vector<std::vector<nlohmann::json>> clipFrames(const nlohmann::json& sprite) {
  std::vector<std::vector<nlohmann::json>> frames(1);
  for (const auto& t : sprite.at("tags")) {
    if (t.at("tag") == "ShowFrame")
      frames.emplace_back();
    else if (t.at("tag") != "End")
      frames.back().push_back(t);
  }
  frames.pop_back();
  return frames;
}

std::vector<std::uint8_t> jpegBytes(const QImage& picture, int quality) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "JPG", quality)) throw std::runtime_error("Qt cannot write a JPEG here");
  const QByteArray& b = buffer.data();
  return {b.begin(), b.end()};
}

const QImage& Playback::frame(int n) const {
  auto it = frames.find(n);
  if (it == frames.end()) throw std::runtime_error("frame " + std::to_string(n) + " was not captured");
  return it->second;
}

namespace {
// A folder for one job's files: a scratch one, or with ZOLT_PLAYER_KEEP=DIR
// set a folder in DIR that stays, to look at.
fs::path JobDir(const ScratchDir& tmp) {
  static int jobs = 0;
  if (const char* keep = std::getenv("ZOLT_PLAYER_KEEP"); keep && *keep) {
    fs::path dir = fs::path(keep) / ("job" + std::to_string(getpid()) + "-" + std::to_string(++jobs));
    fs::create_directories(dir);
    return dir;
  }
  return tmp.path;
}

void AddCaptures(json& j, const fs::path& dir, const std::vector<int>& frames, const std::optional<Click>& click) {
  j["captures"] = json::array();
  for (int f : frames)
    j["captures"].push_back({{"frame", f}, {"png", (dir / ("frame" + std::to_string(f) + ".png")).string()}});
  if (click) j["click"] = {{"x", click->x}, {"y", click->y}, {"afterFrame", click->afterFrame}};
}

Playback Run(const json& j) {
  json res = PlayerService::get().run(j);
  Playback out;
  out.popups = strings(res, "popups");
  out.blocked = strings(res, "blocked");
  out.console = strings(res, "console");
  out.requests = strings(res, "requests");
  out.windows = res.value("windows", 0);
  if (!res.value("ok", false)) {
    std::string msg = "the player failed: " + res.value("error", std::string("(no reason given)"));
    for (const auto& c : out.console) msg += "\n  " + c;
    throw std::runtime_error(msg);
  }
  for (const auto& c : res.at("captures")) {
    QImage img(QString::fromStdString(c.at("png").get<std::string>()), "PNG");
    if (img.isNull()) throw std::runtime_error("cannot read the screenshot " + c.at("png").get<std::string>());
    const int frame = c.at("frame").get<int>();
    out.frames[frame] = img.convertToFormat(QImage::Format_RGB32);
    if (c.contains("shown")) out.shown[frame] = c.at("shown").get<int>();
    if (c.contains("asking")) out.asking[frame] = c.at("asking").get<bool>();
  }
  if (res.contains("probed")) out.probed = res.at("probed");
  return out;
}
}  // namespace

Playback play(const PlayJob& job) {
  ScratchDir tmp{"zolt-swftools"};
  const fs::path dir = JobDir(tmp);
  fs::path swf = dir / "movie.swf";
  writeFile(swf, job.swf);
  json j{{"swf", swf.string()}};
  if (job.width > 0) j["width"] = job.width;
  if (job.height > 0) j["height"] = job.height;
  AddCaptures(j, dir, job.frames, job.click);
  return Run(j);
}

Playback play(const PageJob& job) {
  ScratchDir tmp{"zolt-swftools"};
  const fs::path dir = JobDir(tmp);
  fs::path page = dir / "banner.html";
  writeFile(page, std::vector<std::uint8_t>(job.html.begin(), job.html.end()));
  json j{{"page", page.string()}, {"query", job.query}, {"rate", job.rate}, {"width", job.width},
         {"height", job.height}};
  AddCaptures(j, dir, job.frames, job.click);
  if (job.lag) j["lag"] = {{"afterFrame", job.lag->afterFrame}, {"intervals", job.lag->intervals}};
  if (!job.hostScript.empty()) j["host"] = job.hostScript;
  if (!job.probe.empty()) j["probe"] = job.probe;
  return Run(j);
}

}  // namespace swftools
