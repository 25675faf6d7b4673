// Where to press in the view: inside a tool's cell of the palette, inside a
// layer's frame cell of the timeline.
#pragma once

struct CellPoint {
  int x, y;
};

inline CellPoint PaletteCellOf(int tool) {
  static const CellPoint cells[14] = {{10, 130}, {30, 130}, {30, 155}, {10, 155}, {10, 170},
                                      {30, 170}, {10, 185}, {30, 185}, {10, 205}, {30, 205},
                                      {10, 240}, {30, 240}, {10, 260}, {30, 260}};
  return cells[tool];
}

// The middle of the cell of a layer's frame (1..499).
inline CellPoint TimelineCellOf(int layer, int frame) { return {100 + 8 * (frame - 1) + 4, 30 + 20 * layer}; }
