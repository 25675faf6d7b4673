// Exact copies of content objects, as the frame regeneration, the frame
// paste and the clipboard make them. Path copies carry the gradient (not its
// handle); picture copies carry the drawn size their source last had.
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
// The gradient of src (kind, centre, stops), or none, onto c.
void CopyGradient(const CPathObject& src, CPathObject& c);
