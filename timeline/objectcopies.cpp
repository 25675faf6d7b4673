// The copies the frames that follow a keyframe are made of: exact copies of
// its objects, or in-between copies when its motion tween is on.
//
// A tween pairs the n-th object of the layer at K with the n-th at N, and the
// two need not be of one kind. Position, angle and scale belong to every scene
// object, so they are always mixed (a text's are its plain 0 and 1); what only
// one kind has is mixed only between two of that kind and otherwise kept from
// the start object: a path paired with a text or a picture keeps its own
// control points, a text paired with a non-text keeps its own font size.
// Copies show what the movie plays: every copy of a path keeps its gradient,
// and the in-betweens of a path whose outline morphs blend its colours and
// gradient towards its partner's (timeline/tweenfill.h).
//
// An eased tween's fraction may leave 0..1 (a curve that overshoots):
// position, angle and scale follow it as it is, springing past the partner's
// and back; what cannot go past its ends (the fields the list marks held, and
// the colours) follows it held within 0..1, as the movie's morph ratio is.
#include "timeline/objectcopies.h"

#include <algorithm>

#include "scene/objectfields.h"
#include "timeline/tweenfill.h"
#include "timeline/tweenpairs.h"

namespace {

// mix(a, b) = (b - a) * t + a, in double precision, stored as float.
void Mix(float& c, float a, float b, double t) { c = float((double(b) - double(a)) * t + double(a)); }

// Points beyond the partner's count keep the start's positions.
void Mix(FPointArray& c, const FPointArray& a, const FPointArray& b, double t) {
  c = a;
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    Mix(c[i].x, a[i].x, b[i].x, t);
    Mix(c[i].y, a[i].y, b[i].y, t);
  }
}

// What follows from a path's in-between fields: its transform, its outline
// (one rebuild, with the mixed transform) and, where the outline morphs, its
// colours blended as the movie's morph shape blends them. A plain shape keeps
// the start's colours, as the movie's moved and scaled shape does.
void Finish(CPathObject& c, const CPathObject& o, const CSceneObject& p, double t, bool morph) {
  c.UpdateTransform();
  std::size_t reserve = o.m_poly.size();
  if (p.m_type == OT_PATH) reserve = std::max(reserve, static_cast<const CPathObject&>(p).m_poly.size());
  c.m_poly.reserve(reserve);
  c.RebuildOutline();
  if (morph) BlendFill(o, static_cast<const CPathObject&>(p), t, c);
}
template <class K>
void Finish(K&, const K&, const CSceneObject&, double, bool) {}

template <class K>
std::unique_ptr<CSceneObject> TweenOf(const K& o, const CSceneObject& p, double t) {
  auto made = std::make_unique<K>();
  K& c = *made;
  const K* same = p.m_type == o.m_type ? static_cast<const K*>(&p) : nullptr;
  const bool morph = CanMorph(o, &p);
  const double held = std::clamp(t, 0.0, 1.0);
  fields::ForEachField<K>([&](auto at) {
    constexpr auto& f = decltype(at)::field;
    using fields::Tween;
    if constexpr (f.tween == Tween::Kept) {
      fields::CopyField(f, o, c);
    } else if constexpr (f.tween == Tween::Blended) {
      if (!morph) fields::CopyField(f, o, c);
    } else if constexpr (f.tween == Tween::Mixed) {
      const double by = f.held ? held : t;
      if constexpr (std::is_same_v<fields::OwnerOf<decltype(f)>, CSceneObject>)
        Mix(c.*f.member, o.*f.member, p.*f.member, by);
      else if (same)
        Mix(c.*f.member, o.*f.member, same->*f.member, by);
      else
        fields::CopyField(f, o, c);
    }
  });
  Finish(c, o, p, held, morph);
  return made;
}

}  // namespace

std::unique_ptr<CSceneObject> TweenCopy(const CSceneObject& o, const CSceneObject& p, double t) {
  return fields::VisitKind(o, [&](const auto& k) { return TweenOf(k, p, t); });
}

void CopyGradient(const CPathObject& src, CPathObject& c) {
  fields::ForEachField<CPathObject>([&](auto at) {
    constexpr auto& f = decltype(at)::field;
    if constexpr (fields::Is<fields::Gradient>(f)) fields::CopyField(f, src, c);
  });
}
