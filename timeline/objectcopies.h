// Exact copies of content objects, as the frame regeneration, the frame
// paste and the clipboard make them. Path copies carry the gradient (not its
// handle); picture copies get their drawn size when first drawn.
#pragma once
#include <memory>

#include "scene/imageobject.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"

std::unique_ptr<CPathObject> MakePathCopy(const CPathObject& src);
std::unique_ptr<CTextObject> MakeTextCopy(const CTextObject& src);
std::unique_ptr<CImageObject> MakeImageCopy(const CImageObject& src);
// The gradient of src (kind, centre, stops), or none, onto c.
void CopyGradient(const CPathObject& src, CPathObject& c);
