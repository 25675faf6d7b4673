#include "html5/bannerpage.h"

#include <algorithm>
#include <cstdio>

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

void WriteGradient(JsonWriter& w, const BannerGradient& g) {
  w.BeginObject();
  if (g.linear) w.Key("lin").Int(1);
  w.Key("gx").Int(g.centre.x).Key("gy").Int(g.centre.y);
  if (g.linear)
    w.Key("seg").BeginArray().Number(g.startX).Number(g.endX).EndArray();
  else
    w.Key("circle").BeginArray().Number(g.centerX).Number(g.centerY).Number(g.radius).EndArray();
  // Offset and colour (0xAARRGGBB) in turn.
  w.Key("stops").BeginArray();
  for (const RampStop& s : g.stops) w.Number(s.offset).Int((long long)s.color);
  w.EndArray();
  w.EndObject();
}

// The field's member of the item, as the list names it.
template <class At, class K>
void WriteMember(JsonWriter& w, const K& o, const BannerItem& it) {
  constexpr auto& f = At::field;
  if constexpr (f.page.optional)
    if (fields::SameField(f, o, fields::Fresh<K>())) return;
  if constexpr (fields::Is<fields::Gradient>(f)) {
    if (o.m_nStops > 0) {
      w.Key(f.page.name);
      WriteGradient(w, BannerGradientOf(o));
    }
  } else {
    w.Key(f.page.name);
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
}

template <class K>
constexpr int LastPageOrder() {
  auto last = [](const auto&... f) { return std::max({0, f.page.order...}); };
  return std::max(std::apply(last, fields::Kind<K>::placement), std::apply(last, fields::Kind<K>::own));
}

void WriteItem(JsonWriter& w, const BannerItem& it) {
  w.BeginObject();
  fields::VisitKind(*it.object, [&](const auto& k) {
    using K = std::remove_cvref_t<decltype(k)>;
    w.Key("k").String(fields::Kind<K>::page);
    for (int order = 0; order <= LastPageOrder<K>(); ++order)
      fields::ForEachField<K>([&](auto at) {
        if constexpr (decltype(at)::field.page.name != nullptr)
          if (decltype(at)::field.page.order == order) WriteMember<decltype(at)>(w, k, it);
      });
  });
  if (!it.morphGradients.empty()) {
    w.Key("gm").BeginArray();
    for (const BannerGradient& g : it.morphGradients) WriteGradient(w, g);
    w.EndArray();
  }
  w.EndObject();
}
}  // namespace

std::string BannerJson(const BannerData& b) {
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
  w.Key("layers").BeginArray();
  for (const auto& keys : b.layers) {
    w.BeginArray();
    for (const BannerKeyframe& k : keys) {
      w.BeginObject().Key("f").Int(k.frame);
      if (k.tween) w.Key("tw").Int(1);
      if (!k.easing.IsLinear()) {
        // The curve's control points, as the editor solves it.
        const EasingCurve c = Curve(k.easing);
        w.Key("ez").BeginArray().Number(c.x1).Number(c.y1).Number(c.x2).Number(c.y2).EndArray();
      }
      w.Key("items").BeginArray();
      for (const BannerItem& it : k.items) WriteItem(w, it);
      w.EndArray().EndObject();
    }
    w.EndArray();
  }
  w.EndArray();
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
  page += "<style>html,body{margin:0;padding:0;overflow:hidden}#zolt-banner{display:block;width:" + w +
          "px;height:" + h + "px;background:" + bg + ";cursor:pointer}</style>\n";
  page += "</head><body><canvas id=\"zolt-banner\" width=\"" + w + "\" height=\"" + h + "\"></canvas>\n";
  page += "<script type=\"application/json\" id=\"zolt-banner-data\">" + BannerJson(b) + "</script>\n";
  page += "<script>";
  page += BannerRuntime();
  page += "</script>\n</body></html>\n";
  return page;
}

}  // namespace html5
