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

// Same count and every point equal in x and y (exact float comparison).
bool SamePoints(const FPointArray& a, const FPointArray& b);
// Whether a tween from o to p morphs the outline: two paths whose outlines
// pair point for point and differ. The movie writes such a pair as a morph
// shape; the editor's in-betweens then blend its colours as the morph does.
bool CanMorph(const CSceneObject& o, const CSceneObject* p);
