// What one export run keeps while it walks the animation.
#pragma once
#include <set>
#include <string>

struct ExportSession {
  // Set when something in the drawing cannot be written: nothing is saved.
  std::string fatal;
  // Pictures the writer refused, each reported once.
  std::set<std::string> refusedPictures;
};

// The caption of the export's message boxes.
inline constexpr const char* kExportCaption = "zolt";
