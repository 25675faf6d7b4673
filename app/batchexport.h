// Exports without a window: the drawing of a .fat file exported as the menu
// commands export it, through the same movie building or page writing.
#pragma once
#include <string>
#include <vector>

#include "base/result.h"

// Fails, writing nothing, with one line saying what failed: anything the
// movie would lack (a missing picture, a font it cannot name) fails it too.
Status ExportDrawingToSwf(const std::string& drawingPath, const std::string& swfPath);

// Fails, writing nothing, with one line saying what failed. What the page
// lacks (a picture it cannot carry, an address it will not open) does not
// fail the export: it is added to warnings, one line each.
Status ExportDrawingToHtml(const std::string& drawingPath, const std::string& htmlPath,
                           std::vector<std::string>& warnings);
