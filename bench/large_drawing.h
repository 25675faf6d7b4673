// The large drawing the benchmarks measure the editor on: 4 layers of 499
// frames, a keyframe every 10 frames, each tweened to the next (the frames
// after the last keyframe are its copies), and in every keyframe the same
// objects, moved, turned and scaled a little further, so each frame of the
// movie holds objectsPerFrame of them, spread evenly over the layers: three
// quarters gradient-filled paths, a fifth texts, the rest pictures (200 a
// frame: 150 paths, 40 texts, 10 pictures; 50 a layer). Every benchmark of
// the editor on a large drawing takes it from here (the document, history
// and memory ones so far), so that their figures are of the same drawing;
// objectsPerFrame scales it.
#pragma once
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "platform/nullhost.h"
#include "view/zoltview.h"

constexpr int kLargeLayers = 4;
constexpr int kLargeFrames = 499;
constexpr int kLargeKeyframeEvery = 10;
constexpr int kLargeObjectsPerFrame = 200;
constexpr int kLargeObjectsPerLayer = kLargeObjectsPerFrame / kLargeLayers;

// Writes the JPEG files the drawing's pictures show into folder (which
// exists); their paths. Aborts when one cannot be written.
std::vector<std::string> WriteLargeDrawingPictures(const std::string& folder);

// Fills the view's drawing, new and empty, with the large drawing (its
// pictures from those files, taken in turn) and regenerates its frames.
void FillLargeDrawing(CZoltView& view, const std::vector<std::string>& pictures,
                      int objectsPerFrame = kLargeObjectsPerFrame);

// The large drawing saved as folder/large.fat, its pictures beside it; the
// file's path. Aborts when it cannot be written.
std::string SaveLargeDrawing(const std::string& folder, int objectsPerFrame = kLargeObjectsPerFrame);

// The drawing in a view on a platform that shows nothing, and its file, in a
// folder removed at exit. Made once per program (Large()).
struct LargeDrawing {
  LargeDrawing();
  QTemporaryDir dir;
  NullHost host;
  CZoltView view{ViewServices{host.window, host.dialogs, host.shell}};
  std::string file;
};

LargeDrawing& Large();
