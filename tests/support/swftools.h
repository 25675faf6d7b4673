// Runs the independent SWF tools of tests/tools from C++ tests: swf-parser
// (swfdump.mjs) to decode a written movie, and the Ruffle player in headless
// Chromium (player.mjs) to see it played, or Chromium alone to play an
// exported banner page. They need tests/tools/install.sh to have been run for
// the build folder; without it every call throws, saying so.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <nlohmann/json.hpp>

namespace swftools {

// The movie as swfdump.mjs prints it (see the top of that script for the JSON
// conventions). Throws std::runtime_error carrying swfdump's complaint when the
// file is not a clean, well-formed movie.
nlohmann::json parseFile(const std::string& path);
nlohmann::json parseBytes(const std::vector<std::uint8_t>& bytes);

// Like parseBytes, but structural faults are listed in "problems" instead of
// thrown; throws only when the bytes cannot be decoded at all.
nlohmann::json inspectBytes(const std::vector<std::uint8_t>& bytes);

struct Click {
  int x = 0, y = 0;    // stage pixels
  int afterFrame = 1;  // pressed once this frame shows
};

struct PlayJob {
  std::vector<std::uint8_t> swf;
  std::vector<int> frames;  // frames to capture, 1-based
  std::optional<Click> click;
  int width = 0, height = 0;  // 0: the movie's stage size
};

// A banner page exported to HTML5, played in Chromium by the same virtual
// clock; query is appended to the page's address ("?clickTag=...").
struct PageJob {
  std::string html;
  std::string query;
  int rate = 0, width = 0, height = 0;  // the page's, all required
  std::vector<int> frames;
  std::optional<Click> click;
  // Once frame afterFrame shows, the clock jumps `intervals` frame intervals
  // in one step, as for a late frame.
  struct Lag {
    int afterFrame = 0, intervals = 1;
  };
  std::optional<Lag> lag;
  // A script run before any of the page's own, as an ad server's would
  // (empty: none), and an expression whose value is read once the page
  // shows its first frame (empty: none).
  std::string hostScript;
  std::string probe;
};

struct Playback {
  std::map<int, QImage> frames;      // RGB32, one stage pixel per image pixel
  std::vector<std::string> popups;   // addresses new windows tried to open
  std::vector<std::string> blocked;  // every request kept off the network
  std::vector<std::string> console;  // the page's errors and warnings
  int windows = 0;                   // new windows opened, blank ones too
  // Banner pages: what the page requested besides itself, and the frame it
  // said it showed at each capture.
  std::vector<std::string> requests;
  std::map<int, int> shown;
  // Whether the page still asked for animation frames at each capture, and
  // the probe's value.
  std::map<int, bool> asking;
  nlohmann::json probed;

  // Throws when frame n was not captured.
  const QImage& frame(int n) const;
};

// The tags of a kind (by their usual name) in a parsed tag list, in order.
std::vector<nlohmann::json> tagsNamed(const nlohmann::json& tags, const std::string& name);

// The control tags of a movie clip (a DefineSprite as parsed) grouped by
// frame, each frame's tags up to its ShowFrame.
std::vector<std::vector<nlohmann::json>> clipFrames(const nlohmann::json& sprite);

// A baseline JPEG of the picture, for bitmap tests.
std::vector<std::uint8_t> jpegBytes(const QImage& picture, int quality = 90);

// Plays the job in the one browser this process keeps (started on first use).
// Throws std::runtime_error when Chromium or the player fails; never skips.
// With ZOLT_PLAYER_KEEP=DIR set, each job's movie and frames stay in DIR.
Playback play(const PlayJob& job);
Playback play(const PageJob& job);

}  // namespace swftools
