// The fourteen tools of the palette.
#pragma once

enum : int {
  TOOL_SELECT = 0,
  TOOL_SUBSELECT = 1,
  TOOL_PEN = 2,
  TOOL_PENCIL = 3,
  TOOL_ELLIPSE = 4,
  TOOL_RECT = 5,
  TOOL_OVAL = 6,
  TOOL_ERASER = 7,
  TOOL_BUCKET = 8,
  TOOL_INK = 9,
  TOOL_IMAGE = 10,
  TOOL_TEXT = 11,
  TOOL_RADIAL = 12,
  TOOL_LINEAR = 13,
};
