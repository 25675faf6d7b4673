#include "html5/bannerfromview.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "html5/picturedata.h"
#include "scene/imageobject.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"
#include "view/zoltview.h"

namespace html5 {

namespace {
constexpr int kNewMovieRate = 12;

bool SameFace(const std::string& a, const char* b) {
  return std::equal(a.begin(), a.end(), b, b + std::char_traits<char>::length(b),
                    [](char x, char y) { return std::tolower((unsigned char)x) == std::tolower((unsigned char)y); });
}

// A CSS string: quotes and backslashes escaped, control characters as hex.
std::string CssQuoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += '\\';
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
      out += ' ';
    } else {
      out += c;
    }
  }
  return out + "\"";
}

class Collector {
 public:
  explicit Collector(std::vector<std::string>& warnings) : m_warnings(warnings) {}

  BannerItem Item(const CSceneObject& o) {
    BannerItem it;
    it.x = o.m_x, it.y = o.m_y, it.angle = o.m_fAngle, it.scale = o.m_fScale;
    switch (o.m_type) {
      case OT_PATH: {
        const auto& p = static_cast<const CPathObject&>(o);
        it.kind = BannerItem::Kind::Path;
        it.points = p.m_ctrl;
        it.fill = p.m_crFill;
        it.line = p.m_crLine;
        if (p.m_nStops > 0) {
          const GradientRamp ramp = GradientRampOf(p);
          it.hasGradient = true;
          it.gradient.linear = ramp.linear;
          it.gradient.centre = p.m_ptGradient;
          it.gradient.centerX = ramp.centerX, it.gradient.centerY = ramp.centerY;
          it.gradient.radius = ramp.radius;
          it.gradient.startX = ramp.startX, it.gradient.endX = ramp.endX;
          it.gradient.stops = ramp.stops;
        }
        break;
      }
      case OT_TEXT: {
        const auto& t = static_cast<const CTextObject&>(o);
        it.kind = BannerItem::Kind::Text;
        for (std::string_view line : TextLines(t.m_strText)) it.lines.emplace_back(line);
        it.fontFamily = CssFontFamily(t.m_strFont);
        it.fontSize = t.m_fFontSize;
        it.line = t.m_crLine;
        break;
      }
      case OT_IMAGE:
        it.kind = BannerItem::Kind::Picture;
        it.picture = Picture(static_cast<const CImageObject&>(o).m_strFile);
        break;
    }
    return it;
  }

  std::vector<std::string> TakePictures() { return std::move(m_pictures); }

 private:
  // Each file goes into the page once, however many objects show it.
  int Picture(const std::string& file) {
    auto [it, fresh] = m_pictureIndex.try_emplace(file, -1);
    if (!fresh) return it->second;
    std::string error;
    std::string uri = PictureDataUri(file, error);
    if (uri.empty()) {
      m_warnings.push_back("The picture " + file + " is left out of the page: " + error + ".");
      return -1;
    }
    m_pictures.push_back(std::move(uri));
    it->second = int(m_pictures.size()) - 1;
    return it->second;
  }

  std::vector<std::string>& m_warnings;
  std::map<std::string, int> m_pictureIndex;
  std::vector<std::string> m_pictures;
};
}  // namespace

std::string CssFontFamily(const std::string& face) {
  // The editor draws the two Windows faces with their metric twin and an
  // empty face with its default face.
  if (SameFace(face, "MS Sans Serif") || SameFace(face, "Arial"))
    return "\"Liberation Sans\",Arial,Helvetica,sans-serif";
  if (face.empty()) return "\"DejaVu Sans\",sans-serif";
  return CssQuoted(face) + ",sans-serif";
}

int PlayRate(int movieRate) { return movieRate > 0 ? movieRate : kNewMovieRate; }

BannerData BannerFromView(CZoltView& view, std::vector<std::string>& warnings) {
  BannerData d;
  d.width = std::max(0, view.m_nMovieWidth);
  d.height = std::max(0, view.m_nMovieHeight);
  d.rate = PlayRate(view.m_nRate);
  d.background = view.m_crBackground;
  if (IsWebAddress(view.m_strURL))
    d.url = view.m_strURL;
  else
    warnings.push_back("The movie's address \"" + view.m_strURL +
                       "\" is not an http or https address: a press on the banner opens only an "
                       "address the page is given as its clickTag.");
  const int last = view.LastUsedFrame();
  d.frameCount = std::max(1, last);
  d.originX = view.m_nCanvasX;
  d.originY = view.m_nCanvasY;

  Collector collect(warnings);
  for (int layer = 0; layer < view.m_nLayerCount; ++layer) {
    auto& keys = d.layers.emplace_back();
    for (int f = 1; f <= last; ++f) {
      const FrameCell& cell = view.GetCell(layer, f);
      if (!cell.m_bKeyframe) continue;
      BannerKeyframe& key = keys.emplace_back();
      key.frame = f;
      // As the frame regeneration: a tween needs a keyframe to run to.
      key.tween = cell.m_bTween && view.NextKeyframe(layer, f) > f;
      for (const auto& o : view.m_frameLists[std::size_t(f)])
        if (o->m_nDepth / 100 == layer && IsContentType(o->m_type)) key.items.push_back(collect.Item(*o));
    }
  }
  d.pictures = collect.TakePictures();
  return d;
}

}  // namespace html5
