// Where to press in the palette for each tool: a point inside its cell.
#pragma once

struct PaletteCell {
  int x, y;
};

inline PaletteCell PaletteCellOf(int tool) {
  static const PaletteCell cells[14] = {{10, 130}, {30, 130}, {30, 155}, {10, 155}, {10, 170},
                                        {30, 170}, {10, 185}, {30, 185}, {10, 205}, {30, 205},
                                        {10, 240}, {30, 240}, {10, 260}, {30, 260}};
  return cells[tool];
}
