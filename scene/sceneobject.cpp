#include "scene/sceneobject.h"

#include <algorithm>
#include <cmath>

#include "scene/handles.h"
#include "scene/imageobject.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"

void CMatrix2::SetRotation(double t) {
  a = std::cos(t);
  b = std::sin(t);
  c = -std::sin(t);
  d = std::cos(t);
}

bool HitTest(const CSceneObject& obj, float px, float py) {
  switch (obj.m_type) {
    case OT_PATH: {
      const auto& p = static_cast<const CPathObject&>(obj);
      return PointInPolygon(px, py, p.m_poly.data(), int(p.m_poly.size()));
    }
    case OT_POINT_HANDLE:
    case OT_ROTATE_HANDLE:
    case OT_GROUP_HANDLE:
    case OT_PIVOT_HANDLE:
    case OT_GRADIENT_HANDLE:
    case OT_STOP_HANDLE: {
      const auto& h = static_cast<const CHandle&>(obj);
      double dx = double(obj.m_x) - px, dy = double(obj.m_y) - py;
      return dx * dx + dy * dy <= double(h.m_nRadius * h.m_nRadius);
    }
    case OT_TEXT: {
      const CRect b = static_cast<const CTextObject&>(obj).LinesBox();
      return b.left < px && px < b.right && b.top < py && py < b.bottom;
    }
    case OT_IMAGE: {
      const auto& im = static_cast<const CImageObject&>(obj);
      CMatrix2 m;
      m.SetIdentity();
      m.SetRotation(-double(im.m_fAngle));
      m.ScaleBy(im.m_fScale, im.m_fScale);
      FPoint uv = m.Apply(float(double(px) - im.m_x), float(double(py) - im.m_y));
      double w = double(im.m_nWidth) * im.m_fScale, h = double(im.m_nHeight) * im.m_fScale;
      return 0 < uv.x && uv.x < w && 0 < uv.y && uv.y < h;
    }
    default:
      return false;
  }
}

CObjectRefs HitTestList(const CObjectList& list, float x, float y) {
  CObjectRefs hits;
  for (const auto& o : list) {
    if (!HitTest(*o, x, y)) continue;
    // Before the first hit that is not above it, so that among equal depths
    // the one drawn later (on top) comes first.
    auto pos = std::find_if(hits.begin(), hits.end(),
                            [&](const CSceneObject* h) { return h->m_nDepth <= o->m_nDepth; });
    if (pos == hits.end()) pos = hits.begin();
    hits.insert(pos, o.get());
  }
  return hits;
}

CSceneObject* InsertByDepth(CObjectList& list, std::unique_ptr<CSceneObject> obj) {
  CSceneObject* raw = obj.get();
  auto pos = std::upper_bound(list.begin(), list.end(), raw->m_nDepth,
                              [](int depth, const auto& e) { return depth < e->m_nDepth; });
  list.insert(pos, std::move(obj));
  return raw;
}

bool RemoveAndDelete(CObjectList& list, const CSceneObject* obj) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.get() == obj; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

CSceneObject* ElementAt(const CObjectList& list, int index) {
  if (index < 0 || index >= int(list.size())) return nullptr;
  return list[std::size_t(index)].get();
}

void DeleteAllPoints(std::vector<FPoint>& points) { points.clear(); }

int NextDepth(const CObjectList& list, int layer) {
  int d = layer * 100;
  for (const auto& o : list)
    if (o->m_nDepth / 100 == layer && o->m_nDepth > d) d = o->m_nDepth;
  d += 2;
  if (d - layer * 100 > 99) d = layer * 100 + 99;
  return d;
}

namespace {
bool Inside(int l, int t, int r, int b, int x, int y) { return l < x && x < r && t < y && y < b; }
bool AnyCornerInside(int l, int t, int r, int b, int x0, int y0, int x1, int y1) {
  return Inside(l, t, r, b, x0, y0) || Inside(l, t, r, b, x1, y0) || Inside(l, t, r, b, x0, y1) ||
         Inside(l, t, r, b, x1, y1);
}
}  // namespace

bool TouchesRect(int l, int t, int r, int b, const CSceneObject& obj) {
  switch (obj.m_type) {
    case OT_PATH: {
      const auto& p = static_cast<const CPathObject&>(obj);
      return std::any_of(p.m_poly.begin(), p.m_poly.end(),
                         [&](const CPoint& q) { return Inside(l, t, r, b, q.x, q.y); });
    }
    case OT_TEXT: {
      const CRect box = static_cast<const CTextObject&>(obj).LinesBox();
      return AnyCornerInside(l, t, r, b, box.left, box.top, box.right, box.bottom);
    }
    case OT_IMAGE: {
      const auto& im = static_cast<const CImageObject&>(obj);
      int x0 = Trunc(im.m_x), y0 = Trunc(im.m_y);
      return AnyCornerInside(l, t, r, b, x0, y0, x0 + im.m_nWidth, y0 + im.m_nHeight);
    }
    default:
      return false;
  }
}

CObjectRefs& SelectInRect(const CObjectList& list, int l, int t, int r, int b, CObjectRefs& multiSel) {
  for (const auto& o : list)
    if (TouchesRect(l, t, r, b, *o)) multiSel.insert(multiSel.begin(), o.get());
  return multiSel;
}
