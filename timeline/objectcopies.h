// Exact copies of content objects, as the frame regeneration and the frame
// paste make them. Path copies carry no gradient; picture copies get their
// drawn size when first drawn.
#pragma once
#include <memory>

#include "scene/imageobject.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"

std::unique_ptr<CPathObject> MakePathCopy(const CPathObject& src);
std::unique_ptr<CTextObject> MakeTextCopy(const CTextObject& src);
std::unique_ptr<CImageObject> MakeImageCopy(const CImageObject& src);
