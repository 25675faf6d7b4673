// Mutations of valid drawing files fed to the reader: bytes flipped, cut,
// copied and dropped, in the compressed file and in its text, and values,
// members and lines of its JSON replaced, removed and repeated. Each mutant
// must open cleanly or be refused with a message; one that opens must show,
// export and save like any drawing. ZOLT_FUZZ_RUNS sets the number of
// mutants (default 3000), ZOLT_SEED the first seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "document/fatformat.h"
#include "document/gzip.h"
#include "export/exportsession.h"
#include "platform/nullhost.h"
#include "swf/swf.h"
#include "tests/support/random_edits.h"

namespace {

using json = nlohmann::json;

std::uint64_t EnvOr(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

struct Editor {
  NullHost host;
  CZoltView view{ViewServices{host.window, host.dialogs, host.shell}};
};

// Valid files: drawings of the random model after a few steps each.
std::vector<std::string> Corpus() {
  std::vector<std::string> files;
  for (std::uint64_t seed : {1ull, 2ull, 3ull, 4ull}) {
    Editor e;
    RandomEdits edits(e.view, seed);
    for (int i = 0; i < 40 * int(seed); ++i) edits.Step();
    auto bytes = EncodeFat(e.view, "/tmp");
    files.emplace_back(bytes->begin(), bytes->end());
  }
  return files;
}

std::string Text(const std::string& packed) {
  return *Gunzip(reinterpret_cast<const std::uint8_t*>(packed.data()), packed.size(), 1u << 30);
}
std::string Pack(const std::string& text) {
  auto p = Gzip(text);
  return std::string(p->begin(), p->end());
}

// A value a careless or hostile writer might put anywhere.
json OddValue(Rng& r) {
  switch (r.Below(14)) {
    case 0: return nullptr;
    case 1: return r.Chance(50);
    case 2: return -1;
    case 3: return 0;
    case 4: return 2147483648ll;
    case 5: return -9223372036854775807ll;
    case 6: return 18446744073709551615ull;
    case 7: return 1e38;
    case 8: return -0.0;
    case 9: return 499.5;
    case 10: return "#ffffff";
    case 11: return std::string(r.Below(3) * 300, 'x');
    case 12: return json::array();
    default: return json::object();
  }
}

// Some node of v, chosen by walking down at random.
json* SomeNode(json& v, Rng& r) {
  json* node = &v;
  while ((node->is_object() || node->is_array()) && !node->empty() && r.Chance(80)) {
    auto it = node->begin();
    std::advance(it, r.Below(int(node->size())));
    node = &*it;
  }
  return node;
}

void MutateStructure(std::vector<json>& lines, Rng& r) {
  const std::size_t i = std::size_t(r.Below(int(lines.size())));
  json* node = SomeNode(lines[i], r);
  switch (r.Below(8)) {
    case 0: *node = OddValue(r); break;
    case 1:
      if (node->is_number()) *node = node->get<double>() * (r.Chance(50) ? -1 : 1000) + r.Below(3);
      break;
    case 2:
      if (node->is_object() && !node->empty()) node->erase(node->begin());
      break;
    case 3:
      if (node->is_array() && !node->empty()) node->push_back((*node)[std::size_t(r.Below(int(node->size())))]);
      break;
    case 4:
      if (node->is_array() && !node->empty()) node->erase(std::size_t(r.Below(int(node->size()))));
      break;
    case 5: lines.insert(lines.begin() + std::ptrdiff_t(i), lines[i]); break;
    case 6: std::swap(lines[i], lines[std::size_t(r.Below(int(lines.size())))]); break;
    default: lines.erase(lines.begin() + std::ptrdiff_t(i)); if (lines.empty()) lines.push_back(json()); break;
  }
}

void MutateBytes(std::string& b, Rng& r) {
  if (b.empty()) b.push_back('x');
  const std::size_t at = std::size_t(r.Below(int(b.size())));
  switch (r.Below(6)) {
    case 0: b[at] = char(b[at] ^ (1 << r.Below(8))); break;
    case 1: b[at] = char(r.Below(256)); break;
    case 2: b.erase(at, std::size_t(1 + r.Below(16))); break;
    case 3: b.insert(at, b.substr(std::size_t(r.Below(int(b.size()))), std::size_t(1 + r.Below(32)))); break;
    case 4: b.resize(at); break;
    default: b.insert(at, 1, "{}[],:\"\\0-e."[r.Below(13)]); break;
  }
}

TEST(ReaderFuzz, every_mutant_opens_cleanly_or_is_refused_with_a_message) {
  const std::vector<std::string> corpus = Corpus();
  std::vector<std::vector<json>> parsed;
  for (const std::string& f : corpus) {
    std::vector<json> lines;
    std::istringstream in(Text(f));
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    parsed.push_back(std::move(lines));
  }
  const int runs = int(EnvOr("ZOLT_FUZZ_RUNS", 3000));
  Rng r{EnvOr("ZOLT_SEED", 90210)};
  int opened = 0, refused = 0;
  for (int run = 0; run < runs; ++run) {
    const std::size_t pick = std::size_t(r.Below(int(corpus.size())));
    std::string bytes;
    const int how = r.Below(10);
    if (how < 2) {  // the compressed file
      bytes = corpus[pick];
      for (int n = 1 + r.Below(3); n > 0; --n) MutateBytes(bytes, r);
    } else if (how < 5) {  // its text, read uncompressed or packed again
      bytes = Text(corpus[pick]);
      for (int n = 1 + r.Below(4); n > 0; --n) MutateBytes(bytes, r);
      if (r.Chance(50)) bytes = Pack(bytes);
    } else {  // its JSON values
      std::vector<json> lines = parsed[pick];
      for (int n = 1 + r.Below(3); n > 0; --n) MutateStructure(lines, r);
      std::string text;
      for (const json& l : lines) text += l.dump() + "\n";
      bytes = r.Chance(70) ? Pack(text) : text;
    }
    auto drawing = DecodeFat(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), "/tmp");
    if (!drawing) {
      ++refused;
      ASSERT_FALSE(drawing.error().empty()) << "run " << run;
      continue;
    }
    ++opened;
    Editor e;
    ShowDrawing(e.view, std::move(*drawing));
    ExportSession session;
    auto movie = e.view.BuildMovie(session);
    if (movie) (void)movie->saveToMemory(9);
    ASSERT_TRUE(EncodeFat(e.view, "/tmp").ok()) << "run " << run;
  }
  // Both kinds of outcome were reached, or the mutations test little.
  EXPECT_GT(opened, runs / 50);
  EXPECT_GT(refused, runs / 2);
}

}  // namespace
