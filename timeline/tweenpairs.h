// How a motion tween pairs objects: the n-th object of a layer in one
// keyframe's list with the n-th object of that layer in the next keyframe's
// list, counting only that layer's objects in list order. The editor's
// in-between frames and the movie pair the same way.
#pragma once
#include <vector>

#include "scene/sceneobject.h"

struct TweenPair {
  const CSceneObject* o;  // in the keyframe
  const CSceneObject* p;  // its partner in the next keyframe; null when none
};

// The layer's objects of `from` in list order, each with its partner in `to`
// (none when `to` is null or holds fewer of the layer's objects). One walk of
// each list.
std::vector<TweenPair> PairOnLayer(const CObjectList& from, const CObjectList* to, int layer);
