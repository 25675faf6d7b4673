// Export to swf without a window: the drawing of a .fat file exported as the
// menu command exports it, through the same movie building and saving.
#pragma once
#include <string>

// Empty on success; otherwise one line saying what failed (nothing written).
std::string ExportDrawingToSwf(const std::string& drawingPath, const std::string& swfPath);
