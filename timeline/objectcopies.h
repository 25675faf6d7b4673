// The in-between copies of a motion tween, made by walking each kind's field
// list (scene/objectfields.h) as exact copies (the objects' own Copy) are.
#pragma once
#include <memory>

#include "scene/imageobject.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"

// The in-between of o on its way to its tween partner p at the eased
// fraction t (within 0..1 but for a curve that overshoots):
// each field as its list says (timeline/objectcopies.cpp); null for an object
// not content.
std::unique_ptr<CSceneObject> TweenCopy(const CSceneObject& o, const CSceneObject& p, double t);
// The gradient of src (kind, centre, stops), or none, onto c.
void CopyGradient(const CPathObject& src, CPathObject& c);
