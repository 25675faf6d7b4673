#include "document/objectcodec.h"

#include <array>
#include <cstring>
#include <type_traits>

#include "scene/imageobject.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"

namespace {

template <class T>
void Put(std::string& out, const T& v) {
  static_assert(std::is_trivially_copyable_v<T>);
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void PutString(std::string& out, const std::string& s) {
  Put(out, std::uint32_t(s.size()));
  out.append(s);
}

// Reads what Put wrote; reading past the end yields zeros and marks the reader spent.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : m_rest(bytes) {}
  bool AtEnd() const { return m_rest.empty(); }
  template <class T>
  T Get() {
    T v{};
    if (m_rest.size() < sizeof v) {
      m_rest = {};
      return v;
    }
    std::memcpy(&v, m_rest.data(), sizeof v);
    m_rest.remove_prefix(sizeof v);
    return v;
  }
  std::string GetString() {
    const std::size_t n = std::min<std::size_t>(Get<std::uint32_t>(), m_rest.size());
    std::string s(m_rest.substr(0, n));
    m_rest.remove_prefix(n);
    return s;
  }
  void GetPoints(FPointArray& points) {
    const std::size_t n = std::min<std::size_t>(Get<std::uint32_t>(), m_rest.size() / sizeof(FPoint));
    points.resize(n);
    if (n) std::memcpy(points.data(), m_rest.data(), n * sizeof(FPoint));
    m_rest.remove_prefix(n * sizeof(FPoint));
  }

 private:
  std::string_view m_rest;
};

void PutCommon(std::string& out, const CSceneObject& o) {
  Put(out, std::int32_t(o.m_type));
  Put(out, std::int32_t(o.m_nDepth));
  Put(out, o.m_x);
  Put(out, o.m_y);
  Put(out, o.m_fAngle);
  Put(out, o.m_fScale);
  Put(out, o.m_crLine);
  Put(out, o.m_crFill);
}

void GetCommon(Reader& in, CSceneObject& o) {
  o.m_nDepth = in.Get<std::int32_t>();
  o.m_x = in.Get<float>();
  o.m_y = in.Get<float>();
  o.m_fAngle = in.Get<float>();
  o.m_fScale = in.Get<float>();
  o.UpdateTransform();
  o.m_crLine = in.Get<COLORREF>();
  o.m_crFill = in.Get<COLORREF>();
}

}  // namespace

void AppendObject(std::string& out, const CSceneObject& o) {
  switch (o.m_type) {
    case OT_PATH: {
      const auto& p = static_cast<const CPathObject&>(o);
      PutCommon(out, o);
      Put(out, p.m_ptGradient);
      Put(out, std::int32_t(p.m_nStops));
      Put(out, std::uint8_t(p.m_bLinear));
      Put(out, p.m_colors);
      Put(out, p.m_positions);
      Put(out, std::uint32_t(p.m_ctrl.size()));
      out.append(reinterpret_cast<const char*>(p.m_ctrl.data()), p.m_ctrl.size() * sizeof(FPoint));
      return;
    }
    case OT_TEXT: {
      const auto& t = static_cast<const CTextObject&>(o);
      PutCommon(out, o);
      PutString(out, t.m_strText);
      PutString(out, t.m_strFont);
      Put(out, t.m_fFontSize);
      Put(out, t.m_fWidth);
      Put(out, t.m_fHeight);
      return;
    }
    case OT_IMAGE:
      PutCommon(out, o);
      PutString(out, static_cast<const CImageObject&>(o).m_strFile);
      return;
    default:
      return;
  }
}

CObjectList DecodeObjects(std::string_view bytes) {
  CObjectList out;
  Reader in(bytes);
  while (!in.AtEnd()) {
    const int type = in.Get<std::int32_t>();
    if (type == OT_PATH) {
      auto p = std::make_unique<CPathObject>();
      GetCommon(in, *p);
      p->m_ptGradient = in.Get<CPoint>();
      p->m_nStops = in.Get<std::int32_t>();
      p->m_bLinear = in.Get<std::uint8_t>() != 0;
      std::memcpy(p->m_colors, in.Get<std::array<ARGB, 10>>().data(), sizeof p->m_colors);
      std::memcpy(p->m_positions, in.Get<std::array<float, 10>>().data(), sizeof p->m_positions);
      FPointArray points;
      in.GetPoints(points);
      p->SetControlPoints(std::move(points));
      out.push_back(std::move(p));
    } else if (type == OT_TEXT) {
      auto t = std::make_unique<CTextObject>("");
      GetCommon(in, *t);
      t->m_strText = in.GetString();
      t->m_strFont = in.GetString();
      t->m_fFontSize = in.Get<float>();
      t->m_fWidth = in.Get<float>();
      t->m_fHeight = in.Get<float>();
      out.push_back(std::move(t));
    } else if (type == OT_IMAGE) {
      auto im = std::make_unique<CImageObject>("");
      GetCommon(in, *im);
      im->m_strFile = in.GetString();
      out.push_back(std::move(im));
    } else {
      break;  // not bytes of AppendObject
    }
  }
  return out;
}
