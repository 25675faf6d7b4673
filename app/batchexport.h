// Exports without a window: the drawing of a .fat file exported as the menu
// commands export it, through the same movie building or page writing.
#pragma once
#include <string>
#include <vector>

// Empty on success; otherwise one line saying what failed (nothing written).
std::string ExportDrawingToSwf(const std::string& drawingPath, const std::string& swfPath);

// Empty on success; otherwise one line saying what failed (nothing written).
// What the page lacks (a picture it cannot carry, an address it will not
// open) does not fail the export: it is added to warnings, one line each.
std::string ExportDrawingToHtml(const std::string& drawingPath, const std::string& htmlPath,
                                std::vector<std::string>& warnings);
