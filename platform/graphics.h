// Anti-aliased 2-D graphics: what the path and image objects draw with.
#pragma once
#include <memory>
#include <string>

#include "platform/affine.h"
#include "platform/pathgradient.h"
#include "platform/picture.h"
#include "platform/types.h"

class CGraphics {
 public:
  virtual ~CGraphics() = default;

  // Fill the polygon (alternate fill mode, anti-aliased) with a path-gradient
  // brush; outside the brush's boundary nothing is painted.
  virtual void FillPolygon(const CPoint* points, int count, const PathGradient& brush) = 0;
  // Outline the closed polygon with an anti-aliased pen of the given width.
  virtual void DrawPolygon(const CPoint* points, int count, ARGB color, float width) = 0;

  // The decoded picture of a file, or null when it cannot be read.
  virtual std::shared_ptr<const Picture> LoadPicture(const std::string& path) = 0;
  // Fill rect with a clamped texture brush of the picture under the brush
  // transform (picture pixels -> window pixels): outside the picture's
  // transformed area nothing is painted.
  virtual void FillRectangleTexture(const CRect& rect, const Picture& picture,
                                    const Affine& transform) = 0;
};
