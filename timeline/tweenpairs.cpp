#include "timeline/tweenpairs.h"

#include "scene/pathobject.h"

std::vector<TweenPair> PairOnLayer(const CObjectList& from, const CObjectList* to, int layer) {
  std::vector<TweenPair> pairs;
  pairs.reserve(from.size());
  auto partner = to ? to->begin() : CObjectList::const_iterator{};
  for (const auto& o : from) {
    if (o->Layer() != layer) continue;
    const CSceneObject* p = nullptr;
    if (to) {
      while (partner != to->end() && (*partner)->Layer() != layer) ++partner;
      if (partner != to->end()) p = (partner++)->get();
    }
    pairs.push_back(TweenPair{o.get(), p});
  }
  return pairs;
}

bool SamePoints(const FPointArray& a, const FPointArray& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(a[i].x == b[i].x && a[i].y == b[i].y)) return false;
  return true;
}

bool CanMorph(const CSceneObject& o, const CSceneObject* p) {
  if (!p || o.m_type != OT_PATH || p->m_type != OT_PATH) return false;
  const auto& a = static_cast<const CPathObject&>(o).m_ctrl;
  const auto& b = static_cast<const CPathObject*>(p)->m_ctrl;
  return a.size() == b.size() && a.size() >= 3 && !SamePoints(a, b);
}
