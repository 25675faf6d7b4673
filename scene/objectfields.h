// Each content kind described once: its fields, in the order the drawing
// file writes them, with who carries each (exact copies, the undo snapshots,
// the file under its name, the banner page under its name), what a motion
// tween's in-betweens make of it, and the range a file may hold. Copies
// (the kinds' Copy), in-betweens (timeline/objectcopies.cpp), the snapshot
// codec (document/objectcodec.cpp), the file's writer and reader
// (document/fatwriter.cpp, fatreader.cpp) and the page's data
// (html5/bannerfromview.cpp, bannerpage.cpp) all walk these lists, so a field
// added here reaches each of them; what only drawing or the movie does with
// it is their own code.
//
// A kind's list is its placement (depth, position, angle, scale) and then its
// own fields. What follows from the fields is not in any list but made again
// by RebuildFromFields: a path's outline, and a picture's drawn size, which
// drawing sets.
#pragma once
#include <memory>
#include <tuple>

#include "scene/fields.h"
#include "scene/imageobject.h"
#include "scene/limits.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"

namespace fields {

inline constexpr Field kDepth{
    .form = Depth{}, .member = &CSceneObject::m_nDepth, .carry = kEdited, .tween = Tween::Kept, .file = {"depth"}};
inline constexpr Field kX{.form = Number{},
                          .member = &CSceneObject::m_x,
                          .carry = kEdited,
                          .tween = Tween::Mixed,
                          .file = {"x", -limits::kMaxCoordinate, limits::kMaxCoordinate},
                          .page = {"x"}};
inline constexpr Field kY{.form = Number{},
                          .member = &CSceneObject::m_y,
                          .carry = kEdited,
                          .tween = Tween::Mixed,
                          .file = {"y", -limits::kMaxCoordinate, limits::kMaxCoordinate},
                          .page = {"y"}};
inline constexpr Field kAngle{.form = Number{},
                              .member = &CSceneObject::m_fAngle,
                              .carry = kEdited,
                              .tween = Tween::Mixed,
                              .file = {"angle", -limits::kMaxAngle, limits::kMaxAngle},
                              .page = {"a", true}};
inline constexpr Field kScale{.form = Number{},
                              .member = &CSceneObject::m_fScale,
                              .carry = kEdited,
                              .tween = Tween::Mixed,
                              .file = {"scale", limits::kMinScale, limits::kMaxScale},
                              .page = {"s", true}};
// Left out at 100: a drawing that fades nothing keeps the bytes it had.
inline constexpr Field kOpacity{
    .form = Number{},
    .member = &CSceneObject::m_fOpacity,
    .carry = kEdited,
    .tween = Tween::Mixed,
    .held = true,
    .file = {.name = "opacity", .lo = 0.0f, .hi = limits::kMaxOpacity, .optional = true, .minor = 1},
    .page = {"op", true}};
inline constexpr auto kPlacement = std::tuple{kDepth, kX, kY, kAngle, kScale, kOpacity};
// The editor never turns or scales a text (a turn changes its size and box):
// a file's angle and scale stay with the keyframe, its copies and in-betweens
// have 0 and 1.
inline constexpr auto kTextPlacement =
    std::tuple{kDepth, kX, kY, With(kAngle, kSnapshot, Tween::Fresh), With(kScale, kSnapshot, Tween::Fresh), kOpacity};

template <class K>
struct Kind;

template <>
struct Kind<CPathObject> {
  static constexpr int type = OT_PATH;
  static constexpr const char* file = "path";  // its "type" in the file
  static constexpr const char* page = "path";  // its "k" in the page
  static constexpr const auto& placement = kPlacement;
  static constexpr auto own = std::tuple{
      // Copies keep the transform; everything else makes it from the angle and scale.
      Field{.form = Transform{}, .member = &CPathObject::m_mat, .carry = kCopy, .tween = Tween::Derived},
      Field{.form = Color{},
            .member = &CPathObject::m_crLine,
            .carry = kEdited,
            .tween = Tween::Blended,
            .file = {"line"},
            .page = {.name = "line", .order = 3}},
      Field{.form = Color{},
            .member = &CPathObject::m_crFill,
            .carry = kEdited,
            .tween = Tween::Blended,
            .file = {"fill"},
            .page = {.name = "fill", .order = 2}},
      Field{.form = Outline{},
            .member = &CPathObject::m_ctrl,
            .carry = kEdited,
            .tween = Tween::Mixed,
            .held = true,
            .file = {"points", -limits::kMaxCoordinate, limits::kMaxCoordinate},
            .page = {.name = "pts", .order = 1}},
      // Written when it has stops; a file without it gives a solid fill.
      Field{.form = Gradient{},
            .member = std::tuple{&CPathObject::m_bLinear, &CPathObject::m_ptGradient, &CPathObject::m_nStops,
                                 &CPathObject::m_colors, &CPathObject::m_positions},
            .carry = kEdited,
            .tween = Tween::Blended,
            .file = {"gradient"},
            .page = {.name = "g", .order = 4}},
  };
};

template <>
struct Kind<CTextObject> {
  static constexpr int type = OT_TEXT;
  static constexpr const char* file = "text";
  static constexpr const char* page = "text";
  static constexpr const auto& placement = kTextPlacement;
  static constexpr auto own = std::tuple{
      Field{.form = Text{},
            .member = &CTextObject::m_strText,
            .carry = kEdited,
            .tween = Tween::Kept,
            .file = {.name = "text", .bytes = limits::kMaxStringBytes, .what = "text"},
            .page = {.name = "lines", .as = PageText::Lines}},
      Field{.form = Text{},
            .member = &CTextObject::m_strFont,
            .carry = kEdited,
            .tween = Tween::Kept,
            .file = {.name = "font", .bytes = limits::kMaxNameBytes, .what = "font name"},
            .page = {.name = "font", .as = PageText::FontFamily}},
      Field{.form = Number{},
            .member = &CTextObject::m_fFontSize,
            .carry = kEdited,
            .tween = Tween::Mixed,
            .held = true,
            .file = {"size", 0.0f, limits::kMaxFontSize},
            .page = {"size"}},
      Field{.form = Number{},
            .member = &CTextObject::m_fWidth,
            .carry = kEdited,
            .tween = Tween::Kept,
            .file = {"width", 0.0f, limits::kMaxTextBox}},
      Field{.form = Number{},
            .member = &CTextObject::m_fHeight,
            .carry = kEdited,
            .tween = Tween::Kept,
            .file = {"height", 0.0f, limits::kMaxTextBox}},
      Field{.form = Color{},
            .member = &CTextObject::m_crLine,
            .carry = kEdited,
            .tween = Tween::Kept,
            .file = {"color"},
            .page = {"color"}},
  };
};

template <>
struct Kind<CImageObject> {
  static constexpr int type = OT_IMAGE;
  static constexpr const char* file = "picture";
  static constexpr const char* page = "pic";
  static constexpr const auto& placement = kPlacement;
  static constexpr auto own = std::tuple{
      Field{.form = Picture{},
            .member = &CImageObject::m_strFile,
            .carry = kEdited,
            .tween = Tween::Kept,
            .file = {.name = "file", .bytes = limits::kMaxNameBytes, .what = "picture path"},
            .page = {"pic"}},
      // The drawn size its source last had, so that a copy hits as its
      // source does before it is drawn.
      Field{.form = Whole{}, .member = &CImageObject::m_nWidth, .carry = kCopy, .tween = Tween::Fresh},
      Field{.form = Whole{}, .member = &CImageObject::m_nHeight, .carry = kCopy, .tween = Tween::Fresh},
  };
};

template <class... K>
struct KindList {};
using ContentKinds = KindList<CPathObject, CTextObject, CImageObject>;

// f.template operator()<K>() for each content kind K.
template <class F>
void ForEachKind(F&& f) {
  [&]<class... K>(KindList<K...>) { (f.template operator()<K>(), ...); }(ContentKinds{});
}

// f(field) for each field of kind K: its placement, then its own.
template <class K, class F>
void ForEachField(F&& f) {
  ForEachIn<Kind<K>::placement>(f);
  ForEachIn<Kind<K>::own>(f);
}

template <class From, class To>
using LikeConst = std::conditional_t<std::is_const_v<From>, const To, To>;

// f(o as its kind); for an object of no content kind, what f returns made of nothing.
template <class O, class F>
auto VisitKind(O& o, F&& f) {
  using R = decltype(f(static_cast<LikeConst<O, CPathObject>&>(o)));
  if constexpr (std::is_void_v<R>) {
    ForEachKind([&]<class K>() {
      if (o.m_type == Kind<K>::type) f(static_cast<LikeConst<O, K>&>(o));
    });
  } else {
    R r{};
    ForEachKind([&]<class K>() {
      if (o.m_type == Kind<K>::type) r = f(static_cast<LikeConst<O, K>&>(o));
    });
    return r;
  }
}

// A new object of the kind whose type code this is; null for none.
inline std::unique_ptr<CSceneObject> MakeKind(int type) {
  std::unique_ptr<CSceneObject> o;
  ForEachKind([&]<class K>() {
    if (type == Kind<K>::type) o = std::make_unique<K>();
  });
  return o;
}

// A new object of kind K, to compare with: what a field is by default.
template <class K>
const K& Fresh() {
  static const K fresh;
  return fresh;
}

// to := the fields of from that exact copies carry; nothing is rebuilt.
template <class K>
void CopyFields(const K& from, K& to) {
  ForEachField<K>([&](auto at) {
    constexpr auto& f = decltype(at)::field;
    if constexpr ((f.carry & kCopy) != 0) CopyField(f, from, to);
  });
}

// A new object with the fields of from that exact copies carry; nothing is rebuilt.
template <class K>
std::unique_ptr<K> CopyOf(const K& from) {
  auto to = std::make_unique<K>();
  CopyFields(from, *to);
  return to;
}

}  // namespace fields
