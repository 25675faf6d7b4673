// The right button's release opens a context menu where the click was: Cut,
// Copy and Paste over the work area, the keyframe, frame clipboard and tween
// commands over the timeline cells (a click there first makes that cell
// current). The chosen item runs as its command, before the handler returns.
#include <algorithm>

#include "view/zoltview.h"

namespace {
const std::vector<MenuItem>& WorkAreaMenu() {
  static const std::vector<MenuItem> items{{ID_EDIT_CUT, "Cut"}, {ID_EDIT_COPY, "Copy"}, {ID_EDIT_PASTE, "Paste"}};
  return items;
}

const std::vector<MenuItem>& CellsMenu() {
  static const std::vector<MenuItem> items{
      {ID_INSERT_KEYFRAME, "Insert KeyFrame"}, {ID_REMOVE_KEYFRAME, "Remove keyframe"},
      {ID_CLEAR_KEYFRAME, "Clear KeyFrame"},   {0, ""},
      {ID_FRAME_CUT, "Cut"},                   {ID_FRAME_COPY, "Copy"},
      {ID_FRAME_PASTE, "Paste"},               {0, ""},
      {ID_MOTION_TWEEN, "MotionTween"}};
  return items;
}
}  // namespace

void CZoltView::OnRButtonUp(int x, int y) {
  EnsureAllFrames();
  if (PressStopsPlayback(x, y)) return;
  // A left-button gesture under way keeps the pointer; it is not broken off.
  if (m_services.window.HasCapture()) return;
  m_ptPress = FPoint(x, y);  // where Paste puts the clipboard
  m_nPressArea = AreaAt(x, y);
  const std::vector<MenuItem>* items = nullptr;
  if (m_nPressArea == AREA_WORK) items = &WorkAreaMenu();
  if (m_nPressArea == AREA_CELLS) items = &CellsMenu();
  if (!items) return;
  const int chosen = m_services.dialogs.TrackPopupMenu(*items, x, y);
  if (chosen == 0) return;  // dismissed
  if (std::any_of(items->begin(), items->end(), [&](const MenuItem& it) { return it.id == chosen; }))
    OnCommand(chosen);
}
