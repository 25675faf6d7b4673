// Exports without a window: the drawing of a .fat file exported as the menu
// commands export it, through the same movie building, page writing,
// picture drawing and packaging.
#pragma once
#include <string>
#include <vector>

#include "base/result.h"

// Fails, writing nothing, with one line saying what failed: anything the
// movie would lack (a missing picture, a font it cannot name) fails it too.
Status ExportDrawingToSwf(const std::string& drawingPath, const std::string& swfPath);

// What a batch export says besides failing: a line for the user about what
// was written (empty for none), and what the output lacks or passes beyond
// a network's rules (the play time among them), one line each.
struct BatchReport {
  std::string written;
  std::vector<std::string> warnings;
};

// Fails, writing nothing, with one line saying what failed. What the page
// lacks (a picture it cannot carry, an address it will not open) and the
// play-time warnings do not fail the export: they are added to warnings.
Status ExportDrawingToHtml(const std::string& drawingPath, const std::string& htmlPath, BatchReport& report);

// The backup image of frame `frame` (0: the movie's end frame) as File >
// Export backup image writes it, PNG or JPEG as the name ends (a JPEG at
// the user's quality setting). Draws on a surface of its own: the caller
// has made the toolkit's application object, with no display needed.
Status ExportDrawingToBackup(const std::string& drawingPath, const std::string& imagePath, int frame,
                             BatchReport& report);

// The banner package for the network named (empty: the default), its
// backup image of frame `frame` (0: the end frame), as File > Export banner
// package writes it; what lies past the network's limits is a warning. As
// the backup, it needs the application object.
Status ExportDrawingToPackage(const std::string& drawingPath, const std::string& zipPath, const std::string& network,
                              int frame, BatchReport& report);
