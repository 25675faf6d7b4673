// Reading a drawing file. Nothing in the file is trusted: each value is
// checked before it reaches an object, and the first fault ends the reading
// with a message that says where it is and what is wrong.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "document/fatcolors.h"
#include "document/fatformat.h"
#include "document/gzip.h"
#include "document/parallel.h"
#include "document/picturepaths.h"
#include "scene/limits.h"
#include "scene/objectfields.h"

namespace {

using json = nlohmann::json;

// How deeply a line's values may nest. A drawing's deepest value (a
// gradient colour in an object of a keyframe line) lies at depth 5.
constexpr int kMaxNesting = 64;

// The members a drawing's lines hold, at whatever depth: the head's, the
// keyframe lines', a gradient's and every member an object kind's list names.
// The parser builds only these: a member of any other name is passed over
// without being made, however much it holds. Asked at every key a file
// holds: the names are sorted once and searched.
bool IsKnownMember(std::string_view key) {
  static const std::vector<std::string_view> kNames = [] {
    std::vector<std::string_view> names = {
        "background", "centre",   "colors",   "compression", "easing", "endFrame", "fill",   "format",
        "frame",      "height",   "keyframes", "kind",       "layer",  "layers",   "line",   "movie",
        "objects",    "plays",    "positions", "rate",       "spanEnd", "stops",   "swatches", "textOutlines",
        "tween",      "type",     "url",      "version",   "width"};
    fields::ForEachKind([&]<class K>() {
      fields::ForEachField<K>([&](auto at) {
        if constexpr (decltype(at)::field.file.name != nullptr) names.push_back(decltype(at)::field.file.name);
      });
    });
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
  }();
  return std::binary_search(kNames.begin(), kNames.end(), key);
}

// Builds a line's value as the library's own parser would, but stops at
// nesting deeper than kMaxNesting, and skips members no drawing has. It
// works without recursion, so no file can exhaust the stack.
class BoundedBuilder : public nlohmann::json_sax<json> {
 public:
  explicit BoundedBuilder(json& root) : m_root(root) {}
  std::string fault;  // why the line was refused, once parsing stopped: "is not ..."

  bool null() override { return Put(nullptr); }
  bool boolean(bool v) override { return Put(v); }
  bool number_integer(number_integer_t v) override { return Put(v); }
  bool number_unsigned(number_unsigned_t v) override { return Put(v); }
  bool number_float(number_float_t v, const string_t&) override { return Put(v); }
  bool string(string_t& v) override { return Put(std::move(v)); }
  bool binary(binary_t& v) override { return Put(json::binary(std::move(v))); }
  bool start_object(std::size_t) override { return Open(json::object()); }
  bool start_array(std::size_t) override { return Open(json::array()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& k) override {
    if (m_skipping == 0) {
      m_key = std::move(k);
      m_skipNext = !IsKnownMember(m_key);
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    fault = e.what();
    if (auto cut = fault.find("] "); cut != std::string::npos) fault.erase(0, cut + 2);
    fault = "is not well-formed JSON (" + fault + ")";
    return false;
  }

 private:
  // Where a new value goes: the root, the end of the open list, or the
  // member of the open object named by the last key.
  json* Place(json&& v) {
    if (m_open.empty()) return &(m_root = std::move(v));
    json& top = *m_open.back();
    if (top.is_array()) {
      top.push_back(std::move(v));
      return &top.back();
    }
    return &(top[m_key] = std::move(v));
  }
  bool Skips() { return m_skipping > 0 || std::exchange(m_skipNext, false); }
  bool Put(json&& v) {
    if (!Skips()) Place(std::move(v));
    return true;
  }
  bool Open(json&& v) {
    if (++m_depth > kMaxNesting) {
      fault = "nests values deeper than " + std::to_string(kMaxNesting) + " levels, which no drawing does";
      return false;
    }
    if (m_skipping > 0 || std::exchange(m_skipNext, false))
      ++m_skipping;
    else
      m_open.push_back(Place(std::move(v)));
    return true;
  }
  bool Close() {
    --m_depth;
    if (m_skipping > 0)
      --m_skipping;
    else
      m_open.pop_back();
    return true;
  }

  json& m_root;
  std::vector<json*> m_open;  // the lists and objects being filled, innermost last
  std::string m_key;
  bool m_skipNext = false;  // the value after the last key is passed over
  int m_skipping = 0;       // depth inside a value passed over
  int m_depth = 0;
};

// The value of one line, or the reason it cannot be read.
Result<json> ParseLine(std::string_view text) {
  json root;
  BoundedBuilder builder(root);
  if (!json::sax_parse(text, &builder)) return Status::fail(builder.fault);
  return root;
}

std::string Quoted(const char* key) { return std::string("\"") + key + "\""; }

std::string Shown(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

struct ReadKeyframe {
  int layer = 0, frame = 0;
  bool tween = false;
  Easing easing;
  CObjectList objects;
};

class Reader {
 public:
  explicit Reader(std::string folder) : m_folder(std::move(folder)) {}

  std::string error;

  bool Fail(const std::string& what) {
    if (error.empty()) error = m_where.empty() ? what : m_where + ": " + what;
    return false;
  }

  // Names the part of the file the faults found next are in.
  void At(std::string where) { m_where = std::move(where); }

  const json* Member(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end()) {
      Fail(Quoted(key) + " is missing");
      return nullptr;
    }
    return &*it;
  }
  const json* Object(const json& o, const char* key) {
    const json* v = Member(o, key);
    if (v && !v->is_object()) return Fail(Quoted(key) + " must be an object"), nullptr;
    return v;
  }
  const json* Array(const json& o, const char* key, std::size_t max) {
    const json* v = Member(o, key);
    if (!v) return nullptr;
    if (!v->is_array()) return Fail(Quoted(key) + " must be a list"), nullptr;
    if (v->size() > max)
      return Fail(Quoted(key) + " holds " + std::to_string(v->size()) + " entries, more than the " +
                  std::to_string(max) + " a drawing can have"),
             nullptr;
    return v;
  }
  // A whole number within lo..hi, checked before it is converted: an
  // unsigned value beyond the signed range never wraps into it.
  bool WholeNumber(const json& v, const std::string& what, long long lo, long long hi, long long& out) {
    if (!v.is_number_integer()) return Fail(what + " must be a whole number");
    const bool big = v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(hi);
    const long long n = big ? hi : v.get<long long>();
    if (big || n < lo || n > hi)
      return Fail(what + " is " + v.dump() + ", outside " + std::to_string(lo) + " to " + std::to_string(hi));
    out = n;
    return true;
  }
  bool Int(const json& o, const char* key, long long lo, long long hi, int& out) {
    const json* v = Member(o, key);
    long long n = 0;
    if (!v || !WholeNumber(*v, Quoted(key), lo, hi, n)) return false;
    out = int(n);
    return true;
  }
  // A member a file may leave out, out keeping its default then.
  bool OptionalInt(const json& o, const char* key, long long lo, long long hi, int& out) {
    return !o.contains(key) || Int(o, key, lo, hi, out);
  }
  bool Number(const json& v, const std::string& what, float lo, float hi, float& out) {
    if (!v.is_number()) return Fail(what + " must be a number");
    const double d = v.get<double>();
    if (!(d >= lo && d <= hi)) return Fail(what + " is " + Shown(d) + ", outside " + Shown(lo) + " to " + Shown(hi));
    out = float(d);
    return true;
  }
  bool Float(const json& o, const char* key, float lo, float hi, float& out) {
    const json* v = Member(o, key);
    return v && Number(*v, Quoted(key), lo, hi, out);
  }
  bool Bool(const json& o, const char* key, bool& out) {
    const json* v = Member(o, key);
    if (!v) return false;
    if (!v->is_boolean()) return Fail(Quoted(key) + " must be true or false");
    out = v->get<bool>();
    return true;
  }
  bool String(const json& o, const char* key, std::size_t max, std::string& out) {
    const json* v = Member(o, key);
    if (!v) return false;
    if (!v->is_string()) return Fail(Quoted(key) + " must be a text in quotes");
    const auto& s = v->get_ref<const std::string&>();
    if (s.size() > max) return Fail(Quoted(key) + " is longer than " + std::to_string(max) + " bytes");
    if (s.find('\0') != std::string::npos) return Fail(Quoted(key) + " holds a zero character");
    out = s;
    return true;
  }
  bool Color(const json& o, const char* key, COLORREF& out) {
    const json* v = Member(o, key);
    if (!v) return false;
    auto c = v->is_string() ? ParseColor(v->get_ref<const std::string&>()) : std::nullopt;
    if (!c) return Fail(Quoted(key) + " must be a colour written #rrggbb");
    out = *c;
    return true;
  }

  bool Settings(const json& root, DocumentSettings& s) {
    At("movie settings");
    const json* movie = Object(root, "movie");
    if (!movie) return false;
    namespace L = settings_limits;
    if (!Int(*movie, "width", 0, L::kMaxWidth, s.width) || !Int(*movie, "height", 0, L::kMaxHeight, s.height) ||
        !Int(*movie, "rate", 0, L::kMaxRate, s.rate) ||
        !Int(*movie, "compression", L::kMinCompression, L::kMaxCompression, s.compression) ||
        !Color(*movie, "background", s.background) || !String(*movie, "url", L::kMaxUrlBytes, s.url) ||
        !OptionalInt(*movie, "plays", 0, L::kMaxPlays, s.plays) ||
        !OptionalInt(*movie, "endFrame", 1, L::kMaxEndFrame, s.endFrame))
      return false;
    // (1.1) A drawing from before the setting has device-font texts.
    s.embedOutlines = false;
    if (movie->contains("textOutlines") && !Bool(*movie, "textOutlines", s.embedOutlines)) return false;
    At("swatches");
    const json* swatches = Object(root, "swatches");
    return swatches && Color(*swatches, "line", s.lineColor) && Color(*swatches, "fill", s.fillColor);
  }

  // A keyframe's "easing": a preset's name or a curve's [x1, y1, x2, y2].
  bool EasingOf(const json& v, Easing& out) {
    if (v.is_string()) {
      const auto named = EasingNamed(v.get_ref<const std::string&>());
      if (!named) return Fail("\"easing\" is " + v.dump() + ", not linear, ease-in, ease-out or ease-in-out");
      out = *named;
      return true;
    }
    if (!v.is_array() || v.size() != 4) return Fail("\"easing\" must be a name or a list of 4 numbers");
    float c[4];
    for (int i = 0; i < 4; ++i) {
      const bool x = i % 2 == 0;
      if (!Number(v[std::size_t(i)], std::string("the easing's ") + (x ? "x" : "y") + std::to_string(i / 2 + 1),
                  x ? 0.0f : kEasingMinY, x ? 1.0f : kEasingMaxY, c[i]))
        return false;
    }
    out = CustomEasing(c[0], c[1], c[2], c[3]);
    return true;
  }

  // One keyframe line: its cell and its objects. spanEnds: each layer's, from the head line.
  bool Keyframe(const json& j, const std::string& line, const int (&spanEnds)[CZoltView::kLayerCount],
                ReadKeyframe& out) {
    At(line);
    if (!j.is_object()) return Fail("must be an object");
    if (!Int(j, "layer", 0, CZoltView::kLayerCount - 1, out.layer)) return false;
    At(line + ", layer " + std::to_string(out.layer));
    if (!Int(j, "frame", 1, spanEnds[out.layer], out.frame)) return false;
    const std::string where = line + ", layer " + std::to_string(out.layer) + ", keyframe at frame " +
                              std::to_string(out.frame);
    At(where);
    if (!Bool(j, "tween", out.tween)) return false;
    if (j.contains("easing") && !EasingOf(j.at("easing"), out.easing)) return false;
    const json* objects = Array(j, "objects", fat::kMaxObjectsPerCell);
    if (!objects) return false;
    for (std::size_t i = 0; i < objects->size(); ++i) {
      At(where + ", object " + std::to_string(i + 1));
      auto o = Content((*objects)[i], out.layer);
      if (!o) return false;
      out.objects.push_back(std::move(o));
    }
    return true;
  }

  std::unique_ptr<CSceneObject> Content(const json& j, int layer) {
    if (!j.is_object()) return Fail("must be an object"), nullptr;
    std::string type;
    if (!String(j, "type", 16, type)) return nullptr;
    std::unique_ptr<CSceneObject> o;
    bool known = false;
    fields::ForEachKind([&]<class K>() {
      if (known || type != fields::Kind<K>::file) return;
      known = true;
      o = Read<K>(j, layer);
    });
    if (!known) return Fail("\"type\" is \"" + type + "\", not " + KindNames()), nullptr;
    return o;
  }

  // A kind's own members first, then its placement: a fault in both is told
  // as the first of its own.
  template <class K>
  std::unique_ptr<CSceneObject> Read(const json& j, int layer) {
    auto o = std::make_unique<K>();
    bool ok = true;
    auto member = [&](auto at) {
      if constexpr (decltype(at)::field.file.name != nullptr) ok = ok && Member<decltype(at)>(j, layer, *o);
    };
    fields::ForEachIn<fields::Kind<K>::own>(member);
    fields::ForEachIn<fields::Kind<K>::placement>(member);
    if (!ok) return nullptr;
    o->RebuildFromFields();
    return o;
  }

  // The field's member of j into o, checked as the list says.
  template <class At, class K>
  bool Member(const json& j, int layer, K& o) {
    constexpr auto& f = At::field;
    const char* key = f.file.name;
    if constexpr (f.file.optional)
      if (!j.contains(key)) return true;
    if constexpr (fields::Is<fields::Number>(f)) {
      return Float(j, key, f.file.lo, f.file.hi, o.*f.member);
    } else if constexpr (fields::Is<fields::Whole>(f)) {
      return Int(j, key, (long long)f.file.lo, (long long)f.file.hi, o.*f.member);
    } else if constexpr (fields::Is<fields::Depth>(f)) {
      int& depth = o.*f.member;
      if (!Int(j, key, -2147483647LL - 1, 2147483647LL, depth)) return false;
      if (depth < layer * 100 || depth > layer * 100 + 99)
        return Fail(Quoted(key) + " is " + std::to_string(depth) + ", outside its layer's " +
                    std::to_string(layer * 100) + " to " + std::to_string(layer * 100 + 99));
      return true;
    } else if constexpr (fields::Is<fields::Color>(f)) {
      return Color(j, key, o.*f.member);
    } else if constexpr (fields::Is<fields::Text>(f)) {
      return String(j, key, f.file.bytes, o.*f.member);
    } else if constexpr (fields::Is<fields::Picture>(f)) {
      std::string stored;
      if (!String(j, key, f.file.bytes, stored)) return false;
      o.*f.member = OpenedPicturePath(stored, m_folder);
      return true;
    } else if constexpr (fields::Is<fields::Outline>(f)) {
      return Points(j, key, f.file.lo, f.file.hi, o.*f.member);
    } else if constexpr (fields::Is<fields::Gradient>(f)) {
      return !j.contains(key) || Gradient(j[key], o);
    } else {
      static_assert(fields::Is<void>(f), "a form the file cannot hold");
    }
  }

  // "path, text or picture"
  static std::string KindNames() {
    std::vector<std::string> names;
    fields::ForEachKind([&]<class K>() { names.push_back(fields::Kind<K>::file); });
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
      text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return text;
  }

  bool Points(const json& j, const char* key, float lo, float hi, FPointArray& out) {
    const json* points = Array(j, key, 2 * fat::kMaxPointsPerPath);
    if (!points) return false;
    if (points->size() % 6 != 0)
      return Fail(Quoted(key) + " must hold x and y of a multiple of three control points");
    out.resize(points->size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
      const std::string what = "control point " + std::to_string(i + 1);
      if (!Number((*points)[2 * i], what + " x", lo, hi, out[i].x) ||
          !Number((*points)[2 * i + 1], what + " y", lo, hi, out[i].y))
        return false;
    }
    return true;
  }

  bool Gradient(const json& g, CPathObject& p) {
    if (!g.is_object()) return Fail("\"gradient\" must be an object");
    std::string kind;
    if (!String(g, "kind", 16, kind)) return false;
    if (kind != "radial" && kind != "linear") return Fail("gradient \"kind\" must be radial or linear");
    p.m_bLinear = kind == "linear";
    const json* centre = Array(g, "centre", 2);
    if (!centre) return false;
    const long long m = (long long)limits::kMaxCoordinate;
    if (centre->size() != 2) return Fail("gradient \"centre\" must be two whole numbers within " + std::to_string(m));
    long long cx = 0, cy = 0;
    if (!WholeNumber((*centre)[0], "gradient centre x", -m, m, cx) ||
        !WholeNumber((*centre)[1], "gradient centre y", -m, m, cy))
      return false;
    p.m_ptGradient = CPoint{int(cx), int(cy)};
    if (!Int(g, "stops", 1, 10, p.m_nStops)) return false;
    const json* colors = Array(g, "colors", 10);
    const json* positions = colors ? Array(g, "positions", 10) : nullptr;
    if (!positions) return false;
    if (colors->size() != 10 || positions->size() != 10)
      return Fail("a gradient lists exactly 10 colours and 10 positions");
    for (std::size_t i = 0; i < 10; ++i) {
      const json& c = (*colors)[i];
      auto argb = c.is_string() ? ParseArgb(c.get_ref<const std::string&>()) : std::nullopt;
      if (!argb) return Fail("gradient colour " + std::to_string(i) + " must be written #aarrggbb");
      p.m_colors[i] = *argb;
      if (!Number((*positions)[i], "gradient position " + std::to_string(i), 0.0f, 1.0f, p.m_positions[i]))
        return false;
    }
    // The ends of the blend are flat, as drawing makes them.
    p.m_colors[0] = p.m_colors[1];
    p.m_colors[9] = p.m_colors[8];
    return true;
  }

 private:
  std::string m_folder;
  std::string m_where;
};

// The head line: format, version, settings and each layer's span end and
// keyframe count.
Status ReadHead(const json& root, Reader& r, Drawing& d, int (&spanEnds)[CZoltView::kLayerCount],
                int (&counts)[CZoltView::kLayerCount]) {
  if (!root.is_object() || !root.contains("format") || root["format"] != fat::kFormatName)
    return Status::fail("it is not a Zolt drawing");
  const json& version = root.contains("version") ? root["version"] : json();
  if (!version.is_array() || version.size() != 2 || !version[0].is_number_unsigned() ||
      !version[1].is_number_unsigned())
    return Status::fail("its format version is unreadable");
  const auto major = version[0].get<std::uint64_t>(), minor = version[1].get<std::uint64_t>();
  const std::string shown = std::to_string(major) + "." + std::to_string(minor);
  if (major > std::uint64_t(fat::kMajorVersion))
    return Status::fail("it was made by a newer Zolt (format " + shown + "); this one reads format " +
                        std::to_string(fat::kMajorVersion) + " drawings");
  if (major < std::uint64_t(fat::kMajorVersion)) return Status::fail("its format version " + shown + " is unknown");

  d.settings.emplace();
  if (!r.Settings(root, *d.settings)) return Status::fail(r.error);
  r.At("");
  const json* layers = r.Array(root, "layers", CZoltView::kLayerCount);
  if (!layers) return Status::fail(r.error);
  if (layers->size() != std::size_t(CZoltView::kLayerCount))
    return Status::fail("it must describe exactly " + std::to_string(CZoltView::kLayerCount) + " layers");
  for (int l = 0; l < CZoltView::kLayerCount; ++l) {
    const json& layer = (*layers)[std::size_t(l)];
    r.At("layer " + std::to_string(l));
    if (!layer.is_object()) {
      r.Fail("must be an object");
      return Status::fail(r.error);
    }
    if (!r.Int(layer, "spanEnd", 1, CZoltView::kFrameCount - 1, spanEnds[l]) ||
        !r.Int(layer, "keyframes", 1, spanEnds[l], counts[l]))
      return Status::fail(r.error);
  }
  return {};
}

// The cells of the keyframes read, in file order, checked for a sound
// timeline: layer by layer, frame 1 first, ascending, as many as announced,
// and no tween after a layer's last keyframe.
Status PlaceKeyframes(std::vector<ReadKeyframe>& keys, const int (&spanEnds)[CZoltView::kLayerCount],
                      const int (&counts)[CZoltView::kLayerCount], Drawing& d) {
  std::size_t next = 0;
  for (int l = 0; l < CZoltView::kLayerCount; ++l) {
    const std::string name = "layer " + std::to_string(l);
    std::vector<FrameCell>& cells = d.cells[std::size_t(l)];
    cells.assign(std::size_t(CZoltView::kFrameCount), FrameCell{});
    for (int f = 1; f <= spanEnds[l]; ++f) cells[std::size_t(f)].m_bInSpan = 1;
    cells[std::size_t(spanEnds[l])].m_bSpanEnd = 1;
    int seen = 0, previous = 0;
    bool tween = false;
    for (; next < keys.size() && keys[next].layer == l; ++next, ++seen) {
      ReadKeyframe& k = keys[next];
      const std::string where = name + ", keyframe at frame " + std::to_string(k.frame);
      if (seen == 0 && k.frame != 1) return Status::fail(where + ": a layer's first keyframe must be at frame 1");
      if (k.frame <= previous) return Status::fail(where + ": keyframes must be listed in ascending frames, each once");
      for (int g = previous + 1; g < k.frame; ++g) cells[std::size_t(g)].m_bTween = tween;
      tween = k.tween;
      FrameCell& c = cells[std::size_t(k.frame)];
      c.m_bKeyframe = 1;
      c.m_bTween = tween;
      c.m_easing = k.easing;
      c.m_bEmpty = k.objects.empty() ? 1 : 0;
      previous = k.frame;
      d.keyframes[CellKey{l, k.frame}] = std::move(k.objects);
    }
    if (seen != counts[l])
      return Status::fail(name + ": " + std::to_string(counts[l]) + " keyframes are announced, " +
                          std::to_string(seen) + " follow in its place");
    if (tween)
      return Status::fail(name + ", keyframe at frame " + std::to_string(previous) +
                          ": its motion tween has no keyframe after it to run to");
  }
  if (next < keys.size())
    return Status::fail("layer " + std::to_string(keys[next].layer) + ", keyframe at frame " +
                        std::to_string(keys[next].frame) + ": keyframes must be listed layer by layer, in order");
  return {};
}

bool StartsLikeJson(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '{') return true;
    if (data[i] != ' ' && data[i] != '\t' && data[i] != '\r' && data[i] != '\n') return false;
  }
  return false;
}

// A text editor may put a byte-order mark before UTF-8 text.
bool StartsWithBom(const std::uint8_t* data, std::size_t size) {
  return size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF;
}

}  // namespace

Result<Drawing> DecodeFat(const std::uint8_t* data, std::size_t size, const std::string& folder) {
  if (size == 0) return Drawing{};
  std::string unpacked;
  std::string_view text;
  if (StartsWithBom(data, size)) data += 3, size -= 3;
  if (LooksGzipped(data, size)) {
    auto t = Gunzip(data, size, fat::kMaxTextBytes);
    if (!t) return t.status();
    unpacked = std::move(*t);
    text = unpacked;
    if (StartsWithBom(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())) text.remove_prefix(3);
  } else if (StartsLikeJson(data, size)) {
    if (size > fat::kMaxTextBytes) return Status::fail("it is larger than any drawing");
    text = std::string_view(reinterpret_cast<const char*>(data), size);
  } else {
    return Status::fail("it is not a Zolt drawing");
  }

  // Lines: the head, then one per keyframe. Blank lines are passed over.
  std::vector<std::pair<std::size_t, std::string_view>> lines;  // number, text
  for (std::size_t start = 0, number = 1; start < text.size(); ++number) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (line.find_first_not_of(" \t\r") != std::string_view::npos) lines.emplace_back(number, line);
    start = end + 1;
  }
  if (lines.empty()) return Status::fail("it is not a Zolt drawing");

  auto head = ParseLine(lines[0].second);
  if (!head) return Status::fail("it is not a Zolt drawing: its first line " + head.error());
  Reader headReader(folder);
  Drawing d;
  int spanEnds[CZoltView::kLayerCount] = {}, counts[CZoltView::kLayerCount] = {};
  if (Status s = ReadHead(*head, headReader, d, spanEnds, counts); !s) return s;
  std::size_t announced = 0;
  for (int c : counts) announced += std::size_t(c);
  if (lines.size() - 1 > announced)
    return Status::fail("line " + std::to_string(lines[announced + 1].first) + ": more keyframes follow than announced");

  // The keyframe lines, read in parallel parts; the first fault in the file wins.
  std::vector<ReadKeyframe> keys(lines.size() - 1);
  const std::size_t parts = PartsFor(keys.size(), 16);
  std::vector<std::pair<std::size_t, std::string>> faults(parts, {SIZE_MAX, std::string()});
  RunInParallel(parts, [&](std::size_t part) {
    Reader r(folder);
    const std::size_t begin = keys.size() * part / parts, end = keys.size() * (part + 1) / parts;
    for (std::size_t i = begin; i < end; ++i) {
      const auto& [number, line] = lines[i + 1];
      const std::string name = "line " + std::to_string(number);
      auto j = ParseLine(line);
      if (!j) {
        faults[part] = {i, name + " " + j.error()};
        return;
      }
      if (!r.Keyframe(*j, name, spanEnds, keys[i])) {
        faults[part] = {i, r.error};
        return;
      }
    }
  });
  for (const auto& [index, message] : faults)
    if (index != SIZE_MAX) return Status::fail(message);
  if (Status s = PlaceKeyframes(keys, spanEnds, counts, d); !s) return s;
  return d;
}

bool LooksLikeDrawing(const std::uint8_t* data, std::size_t size) {
  if (StartsWithBom(data, size)) data += 3, size -= 3;
  std::string start = LooksGzipped(data, size) ? GunzipStart(data, size, 4096)
                                               : std::string(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 4096));
  if (StartsWithBom(reinterpret_cast<const std::uint8_t*>(start.data()), start.size())) start.erase(0, 3);
  if (!StartsLikeJson(reinterpret_cast<const std::uint8_t*>(start.data()), start.size())) return false;
  const std::string_view head = std::string_view(start).substr(0, start.find('\n'));
  return head.find(std::string("\"") + fat::kFormatName + "\"") != std::string_view::npos;
}
