// A drawing's state as plain values, cheap to take and to compare: the
// settings, every cell of the four layers, and the objects of each keyframe
// cell as bytes. The frames between keyframes are not in it: they follow
// from the keyframes. Two snapshots are equal exactly when the drawings are,
// so the document is modified when its snapshot differs from the one taken
// when it was last opened or saved, and an undo step can keep what differs
// between the snapshots before and after an action.
#pragma once
#include <map>
#include <string>

#include "document/drawing.h"

struct DocumentSnapshot {
  DocumentSettings settings;
  LayerCells cells;
  // The layer's content objects at each keyframe cell (empty keyframes too).
  std::map<CellKey, std::string> keyframes;
  friend bool operator==(const DocumentSnapshot&, const DocumentSnapshot&) = default;
};

DocumentSnapshot TakeSnapshot(const CZoltView& view);
// The drawing the snapshot was taken of, to show with ShowDrawing.
Drawing DrawingOf(const DocumentSnapshot& snapshot);
