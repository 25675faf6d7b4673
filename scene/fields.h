// What a field list is made of (the lists themselves: scene/objectfields.h):
// one field of an object kind, who carries it, how the file and the page
// name it, and the walks over a list that every consumer shares. A consumer
// sees each field as a type whose `field` is a constant, so it decides at
// compile time what to do with it: a walk costs what hand-written code costs,
// and a field of a form a consumer cannot write does not compile.
#pragma once
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <tuple>
#include <type_traits>
#include <utility>

namespace fields {

// A field's form: how the file and the page write it, and what type it is.
struct Number {};     // a float
struct Whole {};      // an int
struct Depth {};      // the stacking depth, an int within its layer's hundred
struct Color {};      // a COLORREF: "#rrggbb" in the file, 0xRRGGBB in the page
struct Text {};       // a std::string of UTF-8
struct Picture {};    // a picture's path: relative to the drawing in the file, embedded in the page
struct Outline {};    // a path's control points
struct Gradient {};   // a path's gradient: several members that the file and the page write as one
struct Transform {};  // the 2x2 transform, which follows from the angle and the scale

// Who holds a field besides the file and the page (which say so by a name).
enum Carrier : unsigned {
  kCopy = 1,      // exact copies: the frames after a keyframe, Copy and Paste
  kSnapshot = 2,  // the undo snapshots, which also tell whether the drawing changed
  kEdited = kCopy | kSnapshot,
};

// What an in-between of a motion tween (timeline/objectcopies.h) holds.
enum class Tween {
  Kept,     // the start object's value
  Mixed,    // (b - a) * t + a towards the partner's when the partner has the field, else kept
  Blended,  // a path's colours and gradient: blended where the outline morphs, else kept
  Fresh,    // a new object's value
  Derived,  // made again from the fields it follows from
};

// How a text appears in the page's data.
enum class PageText { Plain, Lines, FontFamily };

struct FileMember {
  const char* name = nullptr;  // null: not in the file
  float lo = 0, hi = 0;        // a number's range
  std::size_t bytes = 0;       // a text's most bytes
  const char* what = nullptr;  // how a message names a text ("a font name is not valid UTF-8 text")
  bool optional = false;       // left out at a new object's value, which a file without it gives
  int minor = 0;               // the format's minor version that added it (an optional member)
};

struct PageMember {
  const char* name = nullptr;  // null: not in the page
  bool optional = false;       // left out at a new object's value, which the runtime then takes
  PageText as = PageText::Plain;
  int order = 0;  // the page writes a kind's members by ascending order, and in list order within one
};

template <class Form, class Member>
struct Field {
  Form form;
  Member member;  // a pointer to the member; for a Gradient, a tuple of them
  unsigned carry = 0;
  Tween tween = Tween::Kept;
  // Mixed by an eased fraction held within 0..1: what cannot go past its
  // ends (an opacity, an outline the movie morphs, a text's size). Else the
  // fraction as it is, so that a curve that overshoots springs past the
  // partner's and back.
  bool held = false;
  FileMember file{};
  PageMember page{};
};

// f with other carriers and another in-between rule.
template <class F>
constexpr F With(F f, unsigned carry, Tween tween) {
  f.carry = carry;
  f.tween = tween;
  return f;
}

template <class Form, class F>
constexpr bool Is(const F& f) {
  return std::is_same_v<std::remove_cvref_t<decltype(f.form)>, Form>;
}

template <class T>
struct IsTupleT : std::false_type {};
template <class... T>
struct IsTupleT<std::tuple<T...>> : std::true_type {};
template <class T>
constexpr bool kIsTuple = IsTupleT<std::remove_cvref_t<T>>::value;

// The class a member pointer belongs to (a tuple's first's).
template <class T, class C>
C ClassOfMember(T C::*);
template <class T, class C, class... Rest>
C ClassOfMember(std::tuple<T C::*, Rest...>);
template <class F>
using OwnerOf = decltype(ClassOfMember(std::declval<F>().member));

// One field of a list, as a type.
template <const auto& List, std::size_t I>
struct At {
  static constexpr const auto& field = std::get<I>(List);
};

// f(At<List, I>{}) for each field of the list, in order.
template <const auto& List, class F>
void ForEachIn(F&& f) {
  [&]<std::size_t... I>(std::index_sequence<I...>) { (f(At<List, I>{}), ...); }(
      std::make_index_sequence<std::tuple_size_v<std::remove_cvref_t<decltype(List)>>>{});
}

// The field's member of o (a reference), or for a Gradient its members (a tuple of references).
template <class O, class F>
decltype(auto) ValueOf(O& o, const F& f) {
  if constexpr (kIsTuple<decltype(f.member)>)
    return std::apply([&](auto... m) { return std::tie(o.*m...); }, f.member);
  else
    return (o.*f.member);
}

// The field's members of o, always as a tuple of references.
template <class O, class F>
auto PartsOf(O& o, const F& f) {
  if constexpr (kIsTuple<decltype(f.member)>)
    return ValueOf(o, f);
  else
    return std::tie(o.*f.member);
}

// fn(a_i, b_i) for the i-th parts of two tuples of one shape.
template <class A, class B, class Fn>
void ZipParts(A&& a, B&& b, Fn&& fn) {
  [&]<std::size_t... I>(std::index_sequence<I...>) { (fn(std::get<I>(a), std::get<I>(b)), ...); }(
      std::make_index_sequence<std::tuple_size_v<std::remove_cvref_t<A>>>{});
}

template <class T>
void Assign(T& to, const T& from) {
  if constexpr (std::is_array_v<T>)
    std::copy(std::begin(from), std::end(from), std::begin(to));
  else
    to = from;
}

// to's field := from's.
template <class F, class O>
void CopyField(const F& f, const O& from, O& to) {
  ZipParts(PartsOf(to, f), PartsOf(from, f), [](auto& t, const auto& s) { Assign(t, s); });
}

// Whether two objects' fields are equal, part by part.
template <class F, class O>
bool SameField(const F& f, const O& a, const O& b) {
  bool same = true;
  ZipParts(PartsOf(a, f), PartsOf(b, f), [&](const auto& x, const auto& y) {
    if constexpr (std::is_array_v<std::remove_cvref_t<decltype(x)>>)
      same = same && std::equal(std::begin(x), std::end(x), std::begin(y));
    else
      same = same && x == y;
  });
  return same;
}

}  // namespace fields
