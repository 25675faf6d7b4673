// A whole drawing outside the editor: what a file or a snapshot holds, ready
// to be shown. Only keyframes carry objects; the frames between them are
// regenerated from their keyframes when the drawing is shown.
#pragma once
#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "document/settings.h"
#include "scene/sceneobject.h"
#include "timeline/framecell.h"
#include "view/zoltview.h"

// (layer, frame) of a timeline cell.
using CellKey = std::pair<int, int>;

using LayerCells = std::array<std::vector<FrameCell>, CZoltView::kLayerCount>;

struct Drawing {
  // None: the defaults of a new drawing (an empty file holds no settings).
  std::optional<DocumentSettings> settings;
  // Every cell of every layer, kFrameCount per layer; empty: a new drawing's.
  LayerCells cells;
  // The content objects of each keyframe cell, in stacking order, each of
  // the cell's layer.
  std::map<CellKey, CObjectList> keyframes;
};

// Replaces the view's drawing by this one: a new drawing first (no selection,
// frame 1 of layer 0 current), then the settings, the cells and the keyframe
// objects, the frames between keyframes regenerated, and a redraw. The cells
// end exactly as given, whatever the regeneration set on the way.
void ShowDrawing(CZoltView& view, Drawing drawing);
// The same, but for a large drawing only the keyframes are shown at once
// (the view's first frame is one on every layer that has any): the frames
// between them are made on other threads meanwhile, and put into the view by
// its EnsureAllFrames, which waits for them if need be. A small drawing is
// shown whole, as ShowDrawing shows it. The window opens drawings so, and
// completes them after the first paint.
// begin: whether the frames' making begins at once, or only when
// EnsureAllFrames asks for them (the window: once it has painted, as threads
// making frames beside it delayed its first paint).
enum class FramesBegin { AtOnce, WhenNeeded };
void ShowDrawingFirst(CZoltView& view, Drawing drawing, FramesBegin begin = FramesBegin::AtOnce);
