// Mutations of valid drawing files fed to the reader: bytes flipped, cut,
// copied and dropped, in the compressed file and in its text, and values,
// members and lines of its JSON replaced, removed and repeated. Each mutant
// must open cleanly or be refused with a message; one that opens must show,
// export and save like any drawing. ZOLT_FUZZ_RUNS sets the number of
// mutants (default 3000), ZOLT_SEED the first seed. Hostile shapes follow:
// nesting beyond any drawing's, integers beyond every range, and small files
// that unpack to millions of values.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "document/fatformat.h"
#include "document/gzip.h"
#include "export/exportsession.h"
#include "export/swfexport.h"
#include "platform/nullhost.h"
#include "swf/swf.h"
#include "tests/support/random_edits.h"
#include "scene/pathobject.h"
#include "view/zoltview.h"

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
    // Gradients too, which the random edits do not make.
    for (auto& list : e.view.m_frameLists)
      for (auto& o : list)
        if (o->m_type == OT_PATH && seed % 2 == 1)
          static_cast<CPathObject&>(*o).ApplyGradientPreset(seed == 1 ? CPathObject::Gradient::Radial
                                                                         : CPathObject::Gradient::Linear,
                                                             FPoint(o->m_x + 3, o->m_y - 2));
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

// Lists nested n deep, the innermost holding v.
json Nested(int n, json v = json::array()) {
  for (int k = 0; k < n; ++k) v = json::array({std::move(v)});
  return v;
}

void MutateStructure(std::vector<json>& lines, Rng& r) {
  const std::size_t i = std::size_t(r.Below(int(lines.size())));
  json* node = SomeNode(lines[i], r);
  switch (r.Below(10)) {
    case 8: *node = Nested(55 + r.Below(20), OddValue(r)); return;
    case 9:
      if (node->is_object()) (*node)["extra" + std::to_string(r.Below(9))] = Nested(r.Below(70));
      return;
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
    auto movie = BuildMovie(e.view, session);
    if (movie) (void)(*movie)->saveToMemory(9);
    ASSERT_TRUE(EncodeFat(e.view, "/tmp").ok()) << "run " << run;
  }
  // Both kinds of outcome were reached, or the mutations test little.
  EXPECT_GT(opened, runs / 50);
  EXPECT_GT(refused, runs / 2);
}

}  // namespace

namespace {

// The text of one corpus file, as lines.
std::vector<std::string> TextLines(const std::string& packed) {
  std::vector<std::string> lines;
  std::istringstream in(Text(packed));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

Result<Drawing> Decode(const std::string& bytes) {
  return DecodeFat(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), "/tmp");
}

long PeakKilobytes() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return use.ru_maxrss;
}

TEST(ReaderFuzz, nesting_beyond_any_drawing_is_refused_at_every_place_however_deep) {
  const std::vector<std::string> lines = TextLines(Corpus()[3]);
  Rng r{EnvOr("ZOLT_SEED", 4711)};
  for (int run = 0; run < 40; ++run) {
    std::vector<std::string> mutant = lines;
    const std::size_t i = std::size_t(r.Below(int(mutant.size())));
    // A new member after an opening brace, or a new entry after an opening
    // bracket of a list that has entries.
    std::string& line = mutant[i];
    std::size_t at = std::size_t(r.Below(int(line.size())));
    while (at < line.size() && line[at] != '{' && !(line[at] == '[' && at + 1 < line.size() && line[at + 1] != ']'))
      ++at;
    if (at >= line.size()) continue;
    const int depth = r.Chance(50) ? 65 + r.Below(100) : 1000000;
    const std::string nest = std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
    const char* names[] = {"\"version\":", "\"points\":", "\"objects\":", "\"unknown\":"};
    line.insert(at + 1, (line[at] == '{' ? std::string(names[r.Below(4)]) : std::string()) + nest + ",");
    SCOPED_TRACE("line " + std::to_string(i + 1) + ", depth " + std::to_string(depth));
    const std::string text = Joined(mutant);
    for (const std::string& bytes : {text, Pack(text)}) {
      auto drawing = Decode(bytes);
      ASSERT_FALSE(drawing.ok());
      EXPECT_NE(drawing.error().find("nests values deeper than 64 levels"), std::string::npos) << drawing.error();
    }
  }
}

// Where each number of a line starts, with the member it belongs to.
struct NumberAt {
  std::size_t line, at, end;
  std::string member;
};
std::vector<NumberAt> Numbers(const std::vector<std::string>& lines) {
  std::vector<NumberAt> found;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    std::string member;
    for (std::size_t at = 0; at < l.size(); ++at) {
      if (l[at] == '"') {
        std::size_t close = at + 1;
        while (l[close] != '"') close += l[close] == '\\' ? 2 : 1;
        if (close + 1 < l.size() && l[close + 1] == ':') member = l.substr(at + 1, close - at - 1);
        at = close;
        continue;
      }
      if (!std::isdigit((unsigned char)l[at]) && l[at] != '-') continue;
      std::size_t end = at + 1;
      while (end < l.size() && (std::isdigit((unsigned char)l[end]) || std::strchr(".eE+-", l[end]))) ++end;
      found.push_back({i, at, end, member});
      at = end - 1;
    }
  }
  return found;
}

TEST(ReaderFuzz, an_integer_beyond_its_range_in_any_member_is_refused_and_never_wraps) {
  const char* huge[] = {"18446744073709551615", "9223372036854775808", "-9223372036854775809", "4294967296",
                        "2147483648", "-2147483649", "1e400"};
  // A few numbers of every member that holds numbers, each given each value.
  // (A version's minor number may be anything: newer minors only add.)
  std::map<std::string, int> seen;
  for (const std::string& file : Corpus()) {
    const std::vector<std::string> lines = TextLines(file);
    for (const NumberAt& n : Numbers(lines)) {
      if (seen[n.member] >= 3 || (n.member == "version" && lines[n.line][n.at - 1] == ',')) continue;
      ++seen[n.member];
      for (const char* value : huge) {
        std::vector<std::string> mutant = lines;
        mutant[n.line].replace(n.at, n.end - n.at, value);
        SCOPED_TRACE(n.member + " = " + value);
        EXPECT_FALSE(Decode(Pack(Joined(mutant))).ok());
      }
    }
  }
  for (const char* member : {"version", "width", "spanEnd", "frame", "depth", "x", "points", "centre", "stops"})
    EXPECT_GT(seen[member], 0) << member;
}

TEST(ReaderFuzz, millions_of_values_in_an_unknown_member_are_passed_over_without_being_built) {
  const std::vector<std::string> lines = TextLines(Corpus()[0]);
  // Just under the 64 MB a drawing's text may unpack to, from a small file.
  const std::size_t budget = fat::kMaxTextBytes - Joined(lines).size() - 64;
  std::string many = "[";
  many.reserve(budget);
  while (many.size() + 4 < budget) many += "[],";
  many += "[]]";
  struct Case {
    const char* name;
    std::string file;  // the unknown member's value, then the file that holds it
  } cases[] = {
      {"empty lists side by side", std::move(many)},
      {"nested within the limit", std::string(60, '[') + std::string(60, ']')},
  };
  // The files made first, so that only reading them counts below.
  for (Case& c : cases) {
    std::vector<std::string> mutant = lines;
    mutant[0].insert(1, "\"comment\":" + c.file + ",");
    c.file = Pack(Joined(mutant));
    EXPECT_LT(c.file.size(), std::size_t(1) << 20) << "a small file";
  }
  const std::size_t keyframes = Decode(Corpus()[0])->keyframes.size();
  const long before = PeakKilobytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto drawing = Decode(c.file);
    ASSERT_TRUE(drawing.ok()) << drawing.error();
    EXPECT_EQ(drawing->keyframes.size(), keyframes);
  }
  // The text itself, unpacked, and little more.
  EXPECT_LT(PeakKilobytes() - before, 10 * long(fat::kMaxTextBytes >> 10));
}

}  // namespace
