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
#include <algorithm>

#include "timeline/objectcopies.h"
#include "timeline/tweenfill.h"
#include "timeline/tweenpairs.h"

namespace {

// mix(a, b) = (b - a) * t + a, in double precision, stored as float.
float Mix(float a, float b, double t) { return float((double(b) - double(a)) * t + double(a)); }

std::unique_ptr<CPathObject> TweenPath(const CPathObject& o, const CSceneObject& p, double t) {
  auto c = std::make_unique<CPathObject>();
  c->m_x = Mix(o.m_x, p.m_x, t);
  c->m_y = Mix(o.m_y, p.m_y, t);
  c->m_fAngle = Mix(o.m_fAngle, p.m_fAngle, t);
  c->m_fScale = Mix(o.m_fScale, p.m_fScale, t);
  c->UpdateTransform();
  FPointArray points = o.m_ctrl;
  std::size_t reserve = o.m_poly.size();
  if (p.m_type == OT_PATH) {
    const auto& q = static_cast<const CPathObject&>(p);
    // Points beyond the partner's count keep the start's positions.
    const std::size_t n = std::min(points.size(), q.m_ctrl.size());
    for (std::size_t i = 0; i < n; ++i) {
      const FPoint& a = o.m_ctrl[i];
      const FPoint& b = q.m_ctrl[i];
      points[i] = FPoint(float(double(a.x) + (double(b.x) - double(a.x)) * t),
                         float(double(a.y) + (double(b.y) - double(a.y)) * t));
    }
    reserve = std::max(reserve, q.m_poly.size());
  }
  c->m_poly.reserve(reserve);
  c->SetControlPoints(std::move(points));  // one outline rebuild, with the mixed transform
  c->m_nDepth = o.m_nDepth;
  // A morph blends the colours as the movie's morph shape does; a plain
  // shape keeps the start's, as the movie's moved and scaled shape does.
  if (CanMorph(o, &p)) {
    BlendFill(o, static_cast<const CPathObject&>(p), t, *c);
  } else {
    c->m_crFill = o.m_crFill;
    c->m_crLine = o.m_crLine;
    CopyGradient(o, *c);
  }
  return c;
}

std::unique_ptr<CTextObject> TweenText(const CTextObject& o, const CSceneObject& p, double t) {
  auto c = std::make_unique<CTextObject>(o.m_strText);
  c->m_x = Mix(o.m_x, p.m_x, t);
  c->m_y = Mix(o.m_y, p.m_y, t);
  c->m_fWidth = o.m_fWidth;
  c->m_fHeight = o.m_fHeight;
  c->m_fFontSize = p.m_type == OT_TEXT ? Mix(o.m_fFontSize, static_cast<const CTextObject&>(p).m_fFontSize, t)
                                       : o.m_fFontSize;
  c->m_strFont = o.m_strFont;
  c->m_crLine = o.m_crLine;
  c->m_nDepth = o.m_nDepth;
  return c;
}

std::unique_ptr<CImageObject> TweenImage(const CImageObject& o, const CSceneObject& p, double t) {
  auto c = std::make_unique<CImageObject>(o.m_strFile);
  c->m_x = Mix(o.m_x, p.m_x, t);
  c->m_y = Mix(o.m_y, p.m_y, t);
  c->m_fAngle = Mix(o.m_fAngle, p.m_fAngle, t);
  c->m_fScale = Mix(o.m_fScale, p.m_fScale, t);
  c->m_nDepth = o.m_nDepth;
  return c;
}

}  // namespace

std::unique_ptr<CPathObject> MakePathCopy(const CPathObject& src) {
  auto c = std::make_unique<CPathObject>();
  c->m_nDepth = src.m_nDepth;
  c->m_crFill = src.m_crFill;
  c->m_crLine = src.m_crLine;
  c->m_x = src.m_x;
  c->m_y = src.m_y;
  c->m_mat = src.m_mat;
  c->m_fAngle = src.m_fAngle;
  c->m_fScale = src.m_fScale;
  c->m_poly.reserve(src.m_poly.size());  // the outline comes out the same size
  c->SetControlPoints(src.m_ctrl);
  CopyGradient(src, *c);
  return c;
}

void CopyGradient(const CPathObject& src, CPathObject& c) {
  c.m_nStops = src.m_nStops;
  c.m_bLinear = src.m_bLinear;
  c.m_ptGradient = src.m_ptGradient;
  std::copy(std::begin(src.m_colors), std::end(src.m_colors), std::begin(c.m_colors));
  std::copy(std::begin(src.m_positions), std::end(src.m_positions), std::begin(c.m_positions));
}

std::unique_ptr<CTextObject> MakeTextCopy(const CTextObject& src) {
  auto c = std::make_unique<CTextObject>(src.m_strText);
  c->m_x = src.m_x;
  c->m_y = src.m_y;
  c->m_fWidth = src.m_fWidth;
  c->m_fHeight = src.m_fHeight;
  c->m_fFontSize = src.m_fFontSize;
  c->m_strFont = src.m_strFont;
  c->m_crLine = src.m_crLine;
  c->m_nDepth = src.m_nDepth;
  return c;
}

std::unique_ptr<CImageObject> MakeImageCopy(const CImageObject& src) {
  auto c = std::make_unique<CImageObject>(src.m_strFile);
  c->m_x = src.m_x;
  c->m_y = src.m_y;
  c->m_fAngle = src.m_fAngle;
  c->m_fScale = src.m_fScale;
  c->m_nWidth = src.m_nWidth;
  c->m_nHeight = src.m_nHeight;
  c->m_nDepth = src.m_nDepth;
  return c;
}

std::unique_ptr<CSceneObject> MakeContentCopy(const CSceneObject& o) {
  switch (o.m_type) {
    case OT_PATH:
      return MakePathCopy(static_cast<const CPathObject&>(o));
    case OT_TEXT:
      return MakeTextCopy(static_cast<const CTextObject&>(o));
    case OT_IMAGE:
      return MakeImageCopy(static_cast<const CImageObject&>(o));
    default:
      return nullptr;
  }
}

std::unique_ptr<CSceneObject> TweenCopy(const CSceneObject& o, const CSceneObject& p, double t) {
  switch (o.m_type) {
    case OT_PATH:
      return TweenPath(static_cast<const CPathObject&>(o), p, t);
    case OT_TEXT:
      return TweenText(static_cast<const CTextObject&>(o), p, t);
    case OT_IMAGE:
      return TweenImage(static_cast<const CImageObject&>(o), p, t);
    default:
      return nullptr;
  }
}
