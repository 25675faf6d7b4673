#include "export/tweenslot.h"

#include <cmath>

#include "export/exportsession.h"
#include "export/glyphtext.h"
#include "export/swfexport.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"
#include "swf/swf.h"
#include "timeline/objectcopies.h"
#include "view/zoltview.h"

namespace {

constexpr double kMaxDrift = 0.25;  // pixels

struct Point {
  double x, y;
};

Point Map(const MovieGradient& g, double u, double v) { return {g.a * u + g.c * v + g.tx, g.b * u + g.d * v + g.ty}; }

double Distance(Point p, Point q) { return std::hypot(p.x - q.x, p.y - q.y); }

MovieGradient Scaled(MovieGradient g, double k) {
  g.a *= k, g.b *= k, g.c *= k, g.d *= k, g.tx *= k, g.ty *= k;
  return g;
}

// The gradient a morph shows at ratio t: its two squares blended entry by
// entry (the stops do not move the square).
MovieGradient Blended(const MovieGradient& a, const MovieGradient& b, double t) {
  MovieGradient m = a;
  auto mix = [t](double p, double q) { return p + (q - p) * t; };
  m.a = mix(a.a, b.a), m.b = mix(a.b, b.b), m.c = mix(a.c, b.c), m.d = mix(a.d, b.d);
  m.tx = mix(a.tx, b.tx), m.ty = mix(a.ty, b.ty);
  return m;
}

bool HasGradient(const CSceneObject* o) {
  return o && o->m_type == OT_PATH && static_cast<const CPathObject*>(o)->m_nStops > 0;
}

// The in-between's opacity, where either end is not opaque (as TweenItem
// fades): an item that shows a character of its own keeps the fade.
void Fade(const CSceneObject& o, const CSceneObject& p, const CSceneObject& between, swf::SWFDisplayItem& item) {
  if (o.m_fOpacity != 100.0f || p.m_fOpacity != 100.0f) SetOpacity(item, double(between.m_fOpacity));
}

// The in-between c of the pair's tween as a shape in the item's place,
// placed and faded as the editor shows it; the slot remembers it (its
// gradient `wanted`) for the frames after.
void PlaceInBetween(const CZoltView& view, const TweenPair& pair, const CPathObject& c, const MovieGradient& wanted,
                    int keyframe, swf::SWFDisplayItem& item, TweenSlotState& state, swf::SWFMovieClip& clip) {
  auto shape = swf::SWFShape::create();
  shape->setLabel(DescribeObject(*pair.o, keyframe));
  BuildShape(view, c, *shape);
  clip.replace(item, std::move(shape));
  item.rotateTo(ItemDegrees(view, c.m_fAngle));
  item.scaleTo(1, 1);
  item.moveTo(double(c.m_x) - view.m_nCanvasX, double(c.m_y) - view.m_nCanvasY);
  Fade(*pair.o, *pair.p, c, item);
  state = TweenSlotState{true, wanted, c.m_fScale, nullptr};
}

Status TweenGlyphText(const CZoltView& view, const TweenPair& pair, int keyframe, float t,
                      swf::SWFDisplayItem& item, TweenSlotState& state, swf::SWFMovieClip& clip,
                      ExportSession& session) {
  const auto& a = static_cast<const CTextObject&>(*pair.o);
  const std::string label = DescribeObject(a, keyframe);
  if (!state.text) {
    auto placed = LayOutGlyphText(view, a, label, session);
    if (!placed) return placed.status();
    // Placed as device text: it tweens as such.
    if (!*placed) {
      TweenItem(view, *pair.o, *pair.p, t, item);
      return {};
    }
    state.text = *placed;
  }
  const auto c = TweenCopy(*pair.o, *pair.p, t);
  const auto& between = static_cast<const CTextObject&>(*c);
  auto now = LayOutGlyphText(view, between, label, session);
  if (!now) return now.status();
  if (!*now) return {};
  if (!(*now)->SameGlyphs(*state.text)) {
    auto text = GlyphTextCharacter(**now, between, session);
    text->setLabel(label);
    clip.replace(item, std::move(text));
  }
  item.moveTo((*now)->x, (*now)->y);
  Fade(*pair.o, *pair.p, between, item);
  state.text = *now;
  return {};
}

}  // namespace

double GradientDrift(const MovieGradient& shown, const MovieGradient& wanted) {
  if (wanted.stops.empty()) return 0;
  if (!wanted.linear) {
    const double rim = wanted.stops.back().offset;
    const double centre = Distance(Map(shown, 0, 0), Map(wanted, 0, 0));
    const double r1 = std::hypot(shown.a, shown.b) * rim, r2 = std::hypot(wanted.a, wanted.b) * rim;
    return std::max(centre, std::fabs(r1 - r2));
  }
  const double first = 2 * wanted.stops.front().offset - 1, last = 2 * wanted.stops.back().offset - 1;
  return std::max(Distance(Map(shown, first, 0), Map(wanted, first, 0)),
                  Distance(Map(shown, last, 0), Map(wanted, last, 0)));
}

Status TweenSlot(const CZoltView& view, const TweenPair& pair, int keyframe, float t, swf::SWFDisplayItem& item,
                 TweenSlotState& state, swf::SWFMovieClip& clip, ExportSession& session) {
  const CSceneObject& o = *pair.o;
  const CSceneObject& p = *pair.p;
  if (o.m_type == OT_TEXT && view.m_bEmbedTextOutlines) return TweenGlyphText(view, pair, keyframe, t, item, state, clip, session);
  const bool morph = CanMorph(o, &p);
  if (!(HasGradient(&o) || (morph && HasGradient(&p)))) {
    TweenItem(view, o, p, t, item);
    return {};
  }
  const auto c = TweenCopy(o, p, t);
  const auto& between = static_cast<const CPathObject&>(*c);
  const MovieGradient wanted = MovieGradientOf(between, ItemDegrees(view, between.m_fAngle));
  const auto& a = static_cast<const CPathObject&>(o);

  if (morph) {
    // Once an in-between took its place, every later one does: the outline
    // changes from frame to frame.
    MovieGradient g1, g2;
    if (!state.replaced && MorphGradients(view, a, static_cast<const CPathObject&>(p), g1, g2)) {
      if (GradientDrift(Blended(g1, g2, t), wanted) <= kMaxDrift) {
        TweenItem(view, o, p, t, item);
        return {};
      }
    }
    PlaceInBetween(view, pair, between, wanted, keyframe, item, state, clip);
    return {};
  }

  // A plain shape: the item scales the character's gradient with its outline.
  const MovieGradient placed = state.replaced ? state.gradient : MovieGradientOf(a, ItemDegrees(view, a.m_fAngle));
  const double builtIn = state.replaced ? state.scale : double(a.m_fScale);
  if (builtIn != 0) {
    const double k = double(between.m_fScale) / builtIn;
    if (GradientDrift(Scaled(placed, k), wanted) <= kMaxDrift) {
      item.scaleTo(k, k);
      item.rotateTo(ItemDegrees(view, between.m_fAngle));
      MoveBetween(view, o, p, t, item);
      Fade(o, p, between, item);
      return {};
    }
  }
  PlaceInBetween(view, pair, between, wanted, keyframe, item, state, clip);
  return {};
}
