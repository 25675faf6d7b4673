// Writing a drawing file: the view's settings, spans, keyframes and their
// objects as JSON, compressed.
#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "base/utf8.h"
#include "document/fatcolors.h"
#include "document/fatformat.h"
#include "document/gzip.h"
#include "document/objectcodec.h"
#include "document/parallel.h"
#include "document/picturepaths.h"
#include "scene/objectfields.h"

namespace {

using json = nlohmann::ordered_json;

// The shortest decimal that reads back as the same float, so that the text
// says 0.51 rather than the double 0.5099999904632568.
double Num(float v) {
  char buf[32];
  // Without a precision argument, to_chars writes the shortest digits that identify the float. It
  // adds no terminating zero, so end marks where the text stops for from_chars.
  auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  double d = 0;
  std::from_chars(buf, end, d);
  // Reading the digits as a double and then narrowing rounds twice, so the result is checked
  // against v. A NaN fails this comparison as it does any other, and is passed on as it came.
  return float(d) == v ? d : double(v);
}

class Writer {
 public:
  explicit Writer(std::string folder) : m_folder(std::move(folder)) {}
  std::string error;
  int minor = 0;  // the format's oldest minor version that holds what was written

  json Text(const std::string& s, const char* what) {
    if (!IsUtf8(s) && error.empty()) error = std::string("a ") + what + " is not valid UTF-8 text";
    return s;
  }

  json Object(const CSceneObject& o) {
    json j;
    fields::VisitKind(o, [&](const auto& k) {
      using K = std::remove_cvref_t<decltype(k)>;
      j["type"] = fields::Kind<K>::file;
      fields::ForEachField<K>([&](auto at) {
        if constexpr (decltype(at)::field.file.name != nullptr) Member<decltype(at)>(k, j);
      });
    });
    return j;
  }

 private:
  // The field's member of j, as the list names it.
  template <class At, class K>
  void Member(const K& o, json& j) {
    constexpr auto& f = At::field;
    const char* name = f.file.name;
    if constexpr (f.file.optional)
      if (fields::SameField(f, o, fields::Fresh<K>())) return;
    minor = std::max(minor, f.file.minor);
    if constexpr (fields::Is<fields::Number>(f)) {
      j[name] = Num(o.*f.member);
    } else if constexpr (fields::Is<fields::Whole>(f) || fields::Is<fields::Depth>(f)) {
      j[name] = o.*f.member;
    } else if constexpr (fields::Is<fields::Color>(f)) {
      j[name] = ColorText(o.*f.member);
    } else if constexpr (fields::Is<fields::Text>(f)) {
      j[name] = Text(o.*f.member, f.file.what);
    } else if constexpr (fields::Is<fields::Picture>(f)) {
      j[name] = Text(StoredPicturePath(o.*f.member, m_folder), f.file.what);
    } else if constexpr (fields::Is<fields::Outline>(f)) {
      j[name] = Points(o.*f.member);
    } else if constexpr (fields::Is<fields::Gradient>(f)) {
      if (o.m_nStops != 0) j[name] = GradientOf(o);
    } else {
      static_assert(fields::Is<void>(f), "a form the file cannot write");
    }
  }

  // The control points as [x0, y0, x1, y1, ...].
  static json Points(const FPointArray& ctrl) {
    json points = json::array();
    points.get_ref<json::array_t&>().reserve(ctrl.size() * 2);
    for (const FPoint& q : ctrl) {
      points.push_back(Num(q.x));
      points.push_back(Num(q.y));
    }
    return points;
  }

  static json GradientOf(const CPathObject& p) {
    json g;
    g["kind"] = p.m_bLinear ? "linear" : "radial";
    g["centre"] = {p.m_ptGradient.x, p.m_ptGradient.y};
    g["stops"] = p.m_nStops;
    json colors = json::array(), positions = json::array();
    for (int i = 0; i < 10; ++i) {
      colors.push_back(ArgbText(p.m_colors[i]));
      positions.push_back(Num(p.m_positions[i]));
    }
    g["colors"] = std::move(colors);
    g["positions"] = std::move(positions);
    return g;
  }

  std::string m_folder;
};

struct Keyframe {
  int layer, frame;
};

// A tween's easing: a preset by its name, a custom curve as [x1, y1, x2, y2].
json EasingText(const Easing& e) {
  if (const char* name = EasingName(e.kind)) return name;
  return json::array({Num(e.x1), Num(e.y1), Num(e.x2), Num(e.y2)});
}

// {"layer":L,"frame":F,"tween":...,"easing":... (1.1, unless linear),"objects":[...]}
std::string KeyframeLine(const LayerCells& cells, const Keyframe& k, json objects, Writer& w) {
  const FrameCell& cell = cells[std::size_t(k.layer)][std::size_t(k.frame)];
  json line;
  line["layer"] = k.layer;
  line["frame"] = k.frame;
  line["tween"] = cell.m_bTween != 0;
  if (!cell.m_easing.IsLinear()) {
    line["easing"] = EasingText(cell.m_easing);
    w.minor = std::max(w.minor, 1);
  }
  line["objects"] = std::move(objects);
  return line.dump();
}

// The file of a drawing's settings and cells, with the objects of each
// keyframe as objectsOf(keyframe, writer) gives them: one line per keyframe
// after the head line, made in parallel parts.
template <class ObjectsOf>
Result<std::vector<std::uint8_t>> Encode(const DocumentSettings& s, const LayerCells& cells,
                                         const std::string& folder, ObjectsOf objectsOf) {
  Writer head(folder);
  json root;
  root["format"] = fat::kFormatName;
  root["version"] = {fat::kMajorVersion, 0};  // set once the keyframes are written
  root["movie"] = {{"width", s.width},         {"height", s.height},
                   {"rate", s.rate},           {"compression", s.compression},
                   {"background", ColorText(s.background)}, {"url", head.Text(s.url, "click-through address")}};
  // 1.1: written only where they differ from what a 1.0 drawing means.
  auto later = [&](const char* name, json value) {
    root["movie"][name] = std::move(value);
    head.minor = std::max(head.minor, 1);
  };
  if (s.plays > 0) later("plays", s.plays);
  if (s.endFrame > 0) later("endFrame", s.endFrame);
  if (s.embedOutlines) later("textOutlines", true);
  root["swatches"] = {{"line", ColorText(s.lineColor)}, {"fill", ColorText(s.fillColor)}};
  std::vector<Keyframe> keyframes;
  json layers = json::array();
  for (int l = 0; l < CZoltView::kLayerCount; ++l) {
    const std::vector<FrameCell>& layer = cells[std::size_t(l)];
    int spanEnd = 1, count = 0;
    for (int f = 1; f < int(layer.size()); ++f) {
      if (layer[std::size_t(f)].m_bSpanEnd) spanEnd = f;
      if (layer[std::size_t(f)].m_bKeyframe) keyframes.push_back({l, f}), ++count;
    }
    layers.push_back({{"spanEnd", spanEnd}, {"keyframes", count}});
  }
  root["layers"] = std::move(layers);

  std::vector<std::string> lines(keyframes.size());
  const std::size_t parts = PartsFor(keyframes.size(), 8);
  std::vector<Writer> writers(parts, Writer(folder));
  RunInParallel(parts, [&](std::size_t part) {
    for (std::size_t i = part; i < keyframes.size(); i += parts)
      lines[i] = KeyframeLine(cells, keyframes[i], objectsOf(keyframes[i], writers[part]), writers[part]);
  });
  // A drawing that uses nothing a newer minor added says the older version,
  // so that it keeps its bytes and older readers open it as they did.
  int minor = head.minor;
  for (const Writer& w : writers) minor = std::max(minor, w.minor);
  root["version"] = {fat::kMajorVersion, minor};
  std::string text = root.dump();
  text += '\n';
  std::size_t size = text.size();
  for (const std::string& l : lines) size += l.size() + 1;
  text.reserve(size);
  for (const std::string& l : lines) {
    text += l;
    text += '\n';
  }
  std::string error = head.error;
  for (const Writer& w : writers)
    if (error.empty()) error = w.error;
  if (!error.empty()) return Status::fail("the drawing cannot be saved: " + error);
  return Gzip(text);
}

}  // namespace

Result<std::vector<std::uint8_t>> EncodeFat(const CZoltView& view, const std::string& folder) {
  return Encode(SettingsOf(view), view.Cells(), folder, [&](const Keyframe& k, Writer& w) {
    json objects = json::array();
    for (const auto& o : view.FrameList(k.frame))
      if (o->m_nDepth / 100 == k.layer && IsContentType(o->m_type)) objects.push_back(w.Object(*o));
    return objects;
  });
}

Result<std::vector<std::uint8_t>> EncodeFat(const DocumentSnapshot& snapshot, const std::string& folder) {
  return Encode(snapshot.settings, snapshot.cells, folder, [&](const Keyframe& k, Writer& w) {
    json objects = json::array();
    const auto it = snapshot.keyframes.find(CellKey{k.layer, k.frame});
    if (it == snapshot.keyframes.end()) return objects;
    for (const auto& o : DecodeObjects(it->second)) objects.push_back(w.Object(*o));
    return objects;
  });
}
