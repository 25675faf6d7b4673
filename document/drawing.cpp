#include "document/drawing.h"

void ShowDrawing(CZoltView& view, Drawing drawing) {
  view.NewDrawing();
  if (drawing.settings) ApplySettings(view, *drawing.settings);
  const bool hasCells = !drawing.cells[0].empty();
  if (hasCells) view.m_pCells = drawing.cells;
  for (auto& [key, objects] : drawing.keyframes) {
    CObjectList& list = view.m_frameLists[std::size_t(key.second)];
    for (auto& o : objects) InsertByDepth(list, std::move(o));
  }
  for (const auto& [key, objects] : drawing.keyframes) view.UpdateFrames(key.first, key.second);
  if (hasCells) view.m_pCells = std::move(drawing.cells);
  view.Redraw();
}
