#include "timeline/tweenpairs.h"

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
