#pragma once
#include "scene/sceneobject.h"

// Same count and every point equal in x and y (exact float comparison).
bool SamePoints(const FPointArray& a, const FPointArray& b);
// Whether a tween from o to p is written as a morph: two paths whose
// outlines pair point for point and differ.
bool CanMorph(const CSceneObject& o, const CSceneObject* p);
