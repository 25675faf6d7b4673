// Exact copies of content objects, as the frame regeneration, the frame
// paste and the clipboard make them, and the in-between copies of a motion
// tween. Path copies carry the gradient (not its handle); picture copies
// carry the drawn size their source last had.
#pragma once
#include <memory>

#include "scene/imageobject.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"

std::unique_ptr<CPathObject> MakePathCopy(const CPathObject& src);
std::unique_ptr<CTextObject> MakeTextCopy(const CTextObject& src);
std::unique_ptr<CImageObject> MakeImageCopy(const CImageObject& src);
// A copy of a path, text or picture; null for any other object.
std::unique_ptr<CSceneObject> MakeContentCopy(const CSceneObject& src);
// The in-between of o on its way to its tween partner p at t (0 < t < 1):
// what every object has mixed, the rest kept from o or mixed with a partner
// of its kind (timeline/objectcopies.cpp); null for an object not content.
std::unique_ptr<CSceneObject> TweenCopy(const CSceneObject& o, const CSceneObject& p, double t);
// The gradient of src (kind, centre, stops), or none, onto c.
void CopyGradient(const CPathObject& src, CPathObject& c);
