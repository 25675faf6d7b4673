#include "html5/bannerfromview.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "html5/picturedata.h"
#include "scene/objectfields.h"
#include "timeline/tweenfill.h"
#include "timeline/tweenpairs.h"
#include "view/zoltview.h"

namespace html5 {

namespace {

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

// The in-between gradients of the objects of keyframe `from` that morph on
// their way to those of `to`, paired by their order as the runtime pairs them.
void AddMorphGradients(BannerKeyframe& from, const std::vector<const CSceneObject*>& objects, const BannerKeyframe& to,
                       const std::vector<const CSceneObject*>& partners) {
  for (std::size_t i = 0; i < std::min(objects.size(), partners.size()); ++i) {
    const CSceneObject& o = *objects[i];
    if (!CanMorph(o, partners[i])) continue;
    const auto& a = static_cast<const CPathObject&>(o);
    const auto& b = static_cast<const CPathObject&>(*partners[i]);
    if (a.m_nStops == 0 && b.m_nStops == 0) continue;
    for (int f = from.frame + 1; f < to.frame; ++f) {
      CPathObject between;
      const double t = Eased(from.easing, double(f - from.frame) / double(to.frame - from.frame));
      BlendFill(a, b, std::clamp(t, 0.0, 1.0), between);
      from.items[i].morphGradients.push_back(BannerGradientOf(between));
    }
  }
}

class Collector {
 public:
  explicit Collector(std::vector<std::string>& warnings) : m_warnings(warnings) {}

  // The object's fields that the page carries, its picture embedded.
  BannerItem Item(const CSceneObject& o) {
    BannerItem it;
    it.object = fields::VisitKind(o, [&](const auto& k) -> std::unique_ptr<CSceneObject> {
      using K = std::remove_cvref_t<decltype(k)>;
      auto c = std::make_unique<K>();
      fields::ForEachField<K>([&](auto at) {
        constexpr auto& f = decltype(at)::field;
        if constexpr (f.page.name != nullptr) {
          fields::CopyField(f, k, *c);
          if constexpr (fields::Is<fields::Picture>(f)) it.picture = Picture(k.*f.member);
        }
      });
      return c;
    });
    return it;
  }

  std::vector<std::string> TakePictures() { return std::move(m_pictures); }

 private:
  // Each file goes into the page once, however many objects show it.
  int Picture(const std::string& file) {
    auto [it, fresh] = m_pictureIndex.try_emplace(file, -1);
    if (!fresh) return it->second;
    auto uri = PictureDataUri(file);
    if (!uri) {
      m_warnings.push_back("The picture " + file + " is left out of the page: " + uri.error() + ".");
      return -1;
    }
    m_pictures.push_back(std::move(*uri));
    it->second = int(m_pictures.size()) - 1;
    return it->second;
  }

  std::vector<std::string>& m_warnings;
  std::map<std::string, int> m_pictureIndex;
  std::vector<std::string> m_pictures;
};
}  // namespace

BannerGradient BannerGradientOf(const CPathObject& p) {
  const GradientRamp ramp = GradientRampOf(p);
  BannerGradient g;
  g.linear = ramp.linear;
  g.centre = p.m_ptGradient;
  g.centerX = ramp.centerX, g.centerY = ramp.centerY;
  g.radius = ramp.radius;
  g.startX = ramp.startX, g.endX = ramp.endX;
  g.stops = ramp.stops;
  return g;
}

std::string CssFontFamily(const std::string& face) {
  // The editor draws the two Windows faces with their metric twin and an
  // empty face with its default face.
  if (SameFace(face, "MS Sans Serif") || SameFace(face, "Arial"))
    return "\"Liberation Sans\",Arial,Helvetica,sans-serif";
  if (face.empty()) return "\"DejaVu Sans\",sans-serif";
  return CssQuoted(face) + ",sans-serif";
}

BannerData BannerFromView(const CZoltView& view, std::vector<std::string>& warnings) {
  BannerData d;
  d.width = std::max(0, view.m_nMovieWidth);
  d.height = std::max(0, view.m_nMovieHeight);
  d.rate = CZoltView::PlayedRate(view.m_nRate);
  d.background = view.m_crBackground;
  if (IsWebAddress(view.m_strURL))
    d.url = view.m_strURL;
  else
    warnings.push_back("The movie's address \"" + view.m_strURL +
                       "\" is not an http or https address: a press on the banner opens only an "
                       "address the page is given as its clickTag.");
  const int last = view.LastUsedFrame();
  d.frameCount = std::max(1, last);
  d.plays = std::clamp(view.m_nPlays, 0, 99);
  d.endFrame = std::clamp(view.EndFrame(), 1, d.frameCount);
  d.originX = view.m_nCanvasX;
  d.originY = view.m_nCanvasY;

  Collector collect(warnings);
  for (int layer = 0; layer < view.m_nLayerCount; ++layer) {
    auto& keys = d.layers.emplace_back();
    std::vector<std::vector<const CSceneObject*>> objects;  // each keyframe's, as its items
    for (int f = 1; f <= last; ++f) {
      const FrameCell& cell = view.GetCell(layer, f);
      if (!cell.m_bKeyframe) continue;
      BannerKeyframe& key = keys.emplace_back();
      key.frame = f;
      // As the frame regeneration: a tween needs a keyframe to run to.
      key.tween = cell.m_bTween && view.NextKeyframe(layer, f) > f;
      if (key.tween) key.easing = cell.m_easing;
      auto& held = objects.emplace_back();
      for (const auto& o : view.FrameList(f))
        if (o->m_nDepth / 100 == layer && IsContentType(o->m_type)) {
          key.items.push_back(collect.Item(*o));
          held.push_back(o.get());
        }
    }
    for (std::size_t k = 0; k + 1 < keys.size(); ++k)
      if (keys[k].tween) AddMorphGradients(keys[k], objects[k], keys[k + 1], objects[k + 1]);
  }
  d.pictures = collect.TakePictures();
  return d;
}

}  // namespace html5
