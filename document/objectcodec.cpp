#include "document/objectcodec.h"

#include <cstring>
#include <type_traits>

#include "scene/objectfields.h"

namespace {

template <class T>
void Put(std::string& out, const T& v) {
  static_assert(std::is_trivially_copyable_v<T>);
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void Put(std::string& out, bool v) { Put(out, std::uint8_t(v)); }

void Put(std::string& out, const std::string& s) {
  Put(out, std::uint32_t(s.size()));
  out.append(s);
}

void Put(std::string& out, const FPointArray& points) {
  Put(out, std::uint32_t(points.size()));
  out.append(reinterpret_cast<const char*>(points.data()), points.size() * sizeof(FPoint));
}

// Reads what Put wrote; reading past the end yields zeros and marks the reader spent.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : m_rest(bytes) {}
  bool AtEnd() const { return m_rest.empty(); }
  template <class T>
  void Get(T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (m_rest.size() < sizeof v) {
      const T zero{};
      std::memcpy(&v, &zero, sizeof v);
      m_rest = {};
      return;
    }
    std::memcpy(&v, m_rest.data(), sizeof v);
    m_rest.remove_prefix(sizeof v);
  }
  void Get(bool& v) {
    std::uint8_t b = 0;
    Get(b);
    v = b != 0;
  }
  void Get(std::string& s) {
    const std::size_t n = std::min<std::size_t>(Count(), m_rest.size());
    s.assign(m_rest.substr(0, n));
    m_rest.remove_prefix(n);
  }
  void Get(FPointArray& points) {
    const std::size_t n = std::min<std::size_t>(Count(), m_rest.size() / sizeof(FPoint));
    points.resize(n);
    if (n) std::memcpy(points.data(), m_rest.data(), n * sizeof(FPoint));
    m_rest.remove_prefix(n * sizeof(FPoint));
  }

 private:
  std::uint32_t Count() {
    std::uint32_t n = 0;
    Get(n);
    return n;
  }
  std::string_view m_rest;
};

}  // namespace

void AppendObject(std::string& out, const CSceneObject& o) {
  fields::VisitKind(o, [&](const auto& k) {
    using K = std::remove_cvref_t<decltype(k)>;
    Put(out, std::int32_t(fields::Kind<K>::type));
    fields::ForEachField<K>([&](auto at) {
      constexpr auto& f = decltype(at)::field;
      if constexpr ((f.carry & fields::kSnapshot) != 0)
        std::apply([&](const auto&... part) { (Put(out, part), ...); }, fields::PartsOf(k, f));
    });
  });
}

CObjectList DecodeObjects(std::string_view bytes) {
  CObjectList out;
  Reader in(bytes);
  while (!in.AtEnd()) {
    std::int32_t type = 0;
    in.Get(type);
    std::unique_ptr<CSceneObject> o = fields::MakeKind(type);
    if (!o) break;  // not bytes of AppendObject
    fields::VisitKind(*o, [&](auto& k) {
      using K = std::remove_cvref_t<decltype(k)>;
      fields::ForEachField<K>([&](auto at) {
        constexpr auto& f = decltype(at)::field;
        if constexpr ((f.carry & fields::kSnapshot) != 0)
          std::apply([&](auto&... part) { (in.Get(part), ...); }, fields::PartsOf(k, f));
      });
    });
    o->RebuildFromFields();
    out.push_back(std::move(o));
  }
  return out;
}
