#include "html5/bannerpage.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <span>
#include <unordered_map>
#include <vector>

#include "base/sha256.h"
#include "base/utf8.h"
#include "html5/bannerfromview.h"
#include "html5/jsonwriter.h"
#include "html5/runtime.h"
#include "platform/fontface.h"
#include "scene/objectfields.h"

namespace html5 {

namespace {
// 0xRRGGBB, the way the runtime reads colours.
long long Rgb(COLORREF c) { return (long long)GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c); }

// Values written once and referred to by number: each distinct JSON text
// once, numbered in the order first met.
class Table {
 public:
  int Add(const std::string& json) {
    auto [it, fresh] = m_numbers.try_emplace(json, int(m_texts.size()));
    if (fresh) m_texts.push_back(&it->first);
    return it->second;
  }
  void Write(JsonWriter& w) const {
    w.BeginArray();
    for (const std::string* text : m_texts) w.Raw(*text);
    w.EndArray();
  }

 private:
  std::unordered_map<std::string, int> m_numbers;
  std::vector<const std::string*> m_texts;
};

// Whether an item holds a field's value itself (a number) or the number of
// a shared value (texts, outlines and gradients, which the keyframes of a
// layer and the objects of a drawing repeat). The runtime knows which by
// the mark @ before a shared field's name in its kind's list.
template <class F>
constexpr bool IsShared(const F& f) {
  return fields::Is<fields::Gradient>(f) || fields::Is<fields::Text>(f) || fields::Is<fields::Outline>(f);
}

template <class K>
constexpr int LastPageOrder() {
  auto last = [](const auto&... f) { return std::max({0, f.page.order...}); };
  return std::max(std::apply(last, fields::Kind<K>::placement), std::apply(last, fields::Kind<K>::own));
}

// f(field) for each field of kind K that the page carries, in the page's
// order; the optional ones last, so that an item at their defaults ends
// before them.
template <class K, class F>
void ForEachPageField(F&& f) {
  for (bool optional : {false, true})
    for (int order = 0; order <= LastPageOrder<K>(); ++order)
      fields::ForEachField<K>([&](auto at) {
        constexpr auto& field = decltype(at)::field;
        if constexpr (field.page.name != nullptr)
          if (field.page.optional == optional && field.page.order == order) f(at);
      });
}

// The number of kind K in the page's list of kinds.
template <class K>
int KindNumber() {
  int n = 0, number = -1;
  fields::ForEachKind([&]<class J>() { number = std::is_same_v<J, K> ? n : number, ++n; });
  return number;
}

// Each kind: its name, then the names of its fields in the order its items
// hold them, each with its mark.
void WriteKinds(JsonWriter& w) {
  w.BeginArray();
  fields::ForEachKind([&]<class K>() {
    w.BeginArray().String(fields::Kind<K>::page);
    ForEachPageField<K>([&](auto at) {
      constexpr auto& f = decltype(at)::field;
      w.String(std::string(IsShared(f) ? "@" : "") + f.page.name);
    });
    w.EndArray();
  });
  w.EndArray();
}

// The field's value of the item, as JSON.
template <class At, class K>
void WriteValue(JsonWriter& w, const K& o, const BannerItem& it) {
  constexpr auto& f = At::field;
  if constexpr (fields::Is<fields::Number>(f)) {
    w.Number(o.*f.member);
  } else if constexpr (fields::Is<fields::Color>(f)) {
    w.Int(Rgb(o.*f.member));
  } else if constexpr (fields::Is<fields::Text>(f)) {
    const std::string& text = o.*f.member;
    if (f.page.as == fields::PageText::Lines) {
      w.BeginArray();
      for (std::string_view line : TextLines(text)) w.String(line);
      w.EndArray();
    } else {
      w.String(f.page.as == fields::PageText::FontFamily ? CssFontFamily(FaceFamily(text)) : text);
    }
  } else if constexpr (fields::Is<fields::Picture>(f)) {
    w.Int(it.picture);
  } else if constexpr (fields::Is<fields::Outline>(f)) {
    w.BeginArray();
    for (const FPoint& p : o.*f.member) w.Number(p.x).Number(p.y);
    w.EndArray();
  } else {
    static_assert(fields::Is<void>(f), "a form the page cannot write");
  }
}

// An item's fields in turn: a field left out is null, and the nulls at the
// end are not written.
class Slots {
 public:
  explicit Slots(JsonWriter& w) : m_w(w) {}
  void Skip() { ++m_nulls; }
  JsonWriter& Next() {
    for (; m_nulls > 0; --m_nulls) m_w.Null();
    return m_w;
  }

 private:
  JsonWriter& m_w;
  int m_nulls = 0;
};

// The items, with the shared values and gradients they refer to.
class DataWriter {
 public:
  // [kind, its fields..., {what else it carries}]
  void Item(JsonWriter& w, const BannerItem& it) {
    w.BeginArray();
    fields::VisitKind(*it.object, [&](const auto& k) {
      using K = std::remove_cvref_t<decltype(k)>;
      w.Int(KindNumber<K>());
      Slots slots(w);
      ForEachPageField<K>([&](auto at) { Field<decltype(at)>(slots, k, it); });
      if (!it.morphGradients.empty() || it.glyphs) {
        slots.Next().BeginObject();
        if (!it.morphGradients.empty()) {
          w.Key("@gm").BeginArray();
          for (const BannerGradient& g : it.morphGradients) w.Int(Gradient(g));
          w.EndArray();
        }
        if (it.glyphs) Glyphs(w, *it.glyphs);
        w.EndObject();
      }
    });
    w.EndArray();
  }

  void WriteShared(JsonWriter& w) const { m_shared.Write(w); }

 private:
  template <class At, class K>
  void Field(Slots& slots, const K& o, const BannerItem& it) {
    constexpr auto& f = At::field;
    if constexpr (f.page.optional)
      if (fields::SameField(f, o, fields::Fresh<K>())) return slots.Skip();
    if constexpr (fields::Is<fields::Gradient>(f)) {
      if (o.m_nStops == 0) return slots.Skip();
      slots.Next().Int(Gradient(BannerGradientOf(o)));
    } else if constexpr (IsShared(f)) {
      JsonWriter value;
      WriteValue<At>(value, o, it);
      slots.Next().Int(m_shared.Add(value.Text()));
    } else {
      WriteValue<At>(slots.Next(), o, it);
    }
  }

  // A text drawn from its outlines: each line's glyphs as face, glyph, x, y
  // in turn (shared: a text's keyframes repeat them), and the ascent its
  // baseline follows. The runtime draws these in place of the lines in the
  // font named.
  void Glyphs(JsonWriter& w, const BannerGlyphText& glyphs) {
    JsonWriter lines;
    lines.BeginArray();
    for (const auto& line : glyphs.lines) {
      lines.BeginArray();
      for (const BannerGlyph& g : line) lines.Int(g.face).Int(g.glyph).Number(g.x).Number(g.y);
      lines.EndArray();
    }
    lines.EndArray();
    w.Key("@gl").Int(m_shared.Add(lines.Text()));
    w.Key("asc").Number(glyphs.ascent);
  }

  // The gradient's number among the shared values. Its numbers are written
  // at the precision a canvas keeps them, a float's.
  int Gradient(const BannerGradient& g) {
    JsonWriter w;
    w.BeginObject();
    if (g.linear) w.Key("lin").Int(1);
    w.Key("gx").Int(g.centre.x).Key("gy").Int(g.centre.y);
    if (g.linear)
      w.Key("seg").BeginArray().Number(float(g.startX)).Number(float(g.endX)).EndArray();
    else
      w.Key("circle").BeginArray().Number(float(g.centerX)).Number(float(g.centerY)).Number(float(g.radius)).EndArray();
    // Offset and colour (0xAARRGGBB) in turn.
    w.Key("stops").BeginArray();
    for (const RampStop& s : g.stops) w.Number(float(s.offset)).Int((long long)s.color);
    w.EndArray().EndObject();
    return m_shared.Add(w.Text());
  }

  Table m_shared;
};

// The page carries its data deflated by zlib, in base64 without the
// padding, which the browser does not need. zlib's default level: on the
// benchmark's drawings it deflates as small as level 9 or smaller, in a
// third of the time.
std::string Deflated64(const std::string& text) {
  uLongf size = compressBound(uLong(text.size()));
  std::vector<Bytef> out(size);
  if (compress2(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()),
                Z_DEFAULT_COMPRESSION) != Z_OK)
    throw std::bad_alloc();
  std::string b64 = Base64(std::span<const std::uint8_t>(out.data(), size));
  while (!b64.empty() && b64.back() == '=') b64.pop_back();
  return b64;
}
}  // namespace

std::string BannerJson(const BannerData& b) {
  // The layers first: writing their items fills the tables.
  DataWriter data;
  JsonWriter layers;
  layers.BeginArray();
  for (const auto& keys : b.layers) {
    layers.BeginArray();
    for (const BannerKeyframe& k : keys) {
      layers.BeginObject().Key("f").Int(k.frame);
      if (k.tween) layers.Key("tw").Int(1);
      if (!k.easing.IsLinear()) {
        // The curve's control points, as the editor solves it.
        const EasingCurve c = Curve(k.easing);
        layers.Key("ez").BeginArray().Number(c.x1).Number(c.y1).Number(c.x2).Number(c.y2).EndArray();
      }
      layers.Key("items").BeginArray();
      for (const BannerItem& it : k.items) data.Item(layers, it);
      layers.EndArray().EndObject();
    }
    layers.EndArray();
  }
  layers.EndArray();

  JsonWriter w;
  w.BeginObject();
  w.Key("w").Int(b.width).Key("h").Int(b.height).Key("rate").Int(b.rate);
  w.Key("bg").Int(Rgb(b.background)).Key("url").String(b.url).Key("frames").Int(b.frameCount);
  // A banner that loops for ever says nothing of plays, as before they were.
  if (b.plays > 0) w.Key("plays").Int(b.plays).Key("end").Int(b.endFrame);
  w.Key("ox").Int(b.originX).Key("oy").Int(b.originY);
  w.Key("pics").BeginArray();
  for (const std::string& uri : b.pictures) w.String(uri);
  w.EndArray();
  // Each face's glyphs once, for the texts drawn from their outlines.
  if (!b.faces.empty()) {
    w.Key("faces").BeginArray();
    for (const BannerFace& f : b.faces) {
      w.BeginObject().Key("name").String(f.family).Key("glyphs").BeginArray();
      for (const std::string& d : f.glyphs) w.String(d);
      w.EndArray().EndObject();
    }
    w.EndArray();
  }
  w.Key("kinds");
  WriteKinds(w);
  w.Key("shared");
  data.WriteShared(w);
  w.Key("layers").Raw(layers.Text());
  w.EndObject();
  return w.Text();
}

std::string HtmlText(const std::string& utf8) {
  std::string out;
  for (char32_t cp : DecodeUtf8Lenient(utf8)) {
    switch (cp) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default:
        if (cp < 0x20 || cp == 0x7F) {
          out += ' ';
        } else if (cp < 0x80) {
          out += char(cp);
        } else {
          out += "&#" + std::to_string(unsigned(cp)) + ";";
        }
    }
  }
  return out;
}

std::string ScriptString(const std::string& utf8) {
  std::string out = "\"";
  for (char32_t cp : DecodeUtf8Lenient(utf8)) {
    if (cp >= 0x20 && cp < 0x7F && cp != '"' && cp != '\\' && cp != '<') {
      out += char(cp);
    } else if (cp == '"' || cp == '\\') {
      out += '\\';
      out += char(cp);
    } else {
      // \u{...} holds any code point, a surrogate pair's too.
      char buf[16];
      std::snprintf(buf, sizeof buf, "\\u{%x}", unsigned(cp));
      out += buf;
    }
  }
  return out + "\"";
}

std::string ClickTagScript(const BannerData& b) { return "\nvar clickTag = " + ScriptString(b.url) + ";\n"; }

std::string ScriptHash(std::string_view script) {
  const auto digest = Sha256(script);
  return "sha256-" + Base64(digest);
}

std::string BannerPage(const BannerData& b, const std::string& title, const PageOptions& options) {
  const std::string w = std::to_string(b.width), h = std::to_string(b.height);
  char bg[8];
  std::snprintf(bg, sizeof bg, "#%06llx", Rgb(b.background));
  const std::string clickTag = options.declareClickTag ? ClickTagScript(b) : std::string();
  std::string page;
  page += "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n";
  // The page needs nothing from anywhere: the browser is told to fetch
  // nothing, and to run no script but its own, each known by its digest.
  std::string scripts = "'";
  scripts += BannerRuntimeHash();
  scripts += '\'';
  if (!clickTag.empty()) scripts += " '" + ScriptHash(clickTag) + "'";
  page += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src " + scripts +
          "; style-src 'unsafe-inline'; img-src data:\">\n";
  page += "<meta name=\"ad.size\" content=\"width=" + w + ",height=" + h + "\">\n";
  page += "<title>" + HtmlText(title) + "</title>\n";
  // Where the networks' ad servers look for it: in the head, before the
  // runtime, a global they can read and replace.
  if (!clickTag.empty()) page += "<script id=\"zolt-clicktag\">" + clickTag + "</script>\n";
  page += "<style>body{margin:0;overflow:hidden}#zolt-banner{display:block;width:" + w +
          "px;height:" + h + "px;background:" + bg + ";cursor:pointer}</style>\n";
  page += "</head><body><canvas id=\"zolt-banner\" width=\"" + w + "\" height=\"" + h + "\"></canvas>\n";
  page += "<script type=\"application/zlib\" id=\"zolt-banner-data\">" + Deflated64(BannerJson(b)) + "</script>\n";
  page += "<script>";
  page += BannerRuntime();
  page += "</script>\n</body></html>\n";
  return page;
}

}  // namespace html5
