// Drawing files on disk: saved all at once (a failed save leaves the old file
// as it was), opened without touching the editor, with messages that name
// the file.
#pragma once
#include <string>
#include <vector>

#include "base/result.h"
#include "document/drawing.h"
#include "document/snapshot.h"

// Writes the view's drawing to path, replacing the file only when the whole
// of it was written. Picture paths are stored relative to the file's folder
// when they lie under it, or absolute when relativePictures is false.
Status SaveFatFile(const CZoltView& view, const std::string& path, bool relativePictures = true);
// The same for the drawing a snapshot was taken of, on any thread.
Status SaveFatFile(const DocumentSnapshot& snapshot, const std::string& path, bool relativePictures = true);

struct LoadedDrawing {
  Drawing drawing;
  // Pictures the drawing names that are not there, each once; the drawing
  // keeps them, so that a later save loses nothing.
  std::vector<std::string> missingPictures;
};

// The drawing in the file at path, checked, ready for ShowDrawing. Relative
// picture paths are taken from pictureFolder, or from the file's own folder.
Result<LoadedDrawing> LoadFatFile(const std::string& path, const std::string& pictureFolder = {});

// Whether the file at path is a Zolt drawing: a regular file that begins as
// one does, whatever its name.
bool IsFatFile(const std::string& path);
