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

// The easing items check the easing of the tween through the cell, if any.
std::vector<MenuItem> CellsMenu(int easing) {
  std::vector<MenuItem> items{
      {ID_INSERT_KEYFRAME, "Insert KeyFrame"}, {ID_REMOVE_KEYFRAME, "Remove keyframe"},
      {ID_CLEAR_KEYFRAME, "Clear KeyFrame"},   {0, ""},
      {ID_FRAME_CUT, "Cut"},                   {ID_FRAME_COPY, "Copy"},
      {ID_FRAME_PASTE, "Paste"},               {0, ""},
      {ID_MOTION_TWEEN, "MotionTween"},        {0, ""},
      {ID_EASE_LINEAR, "Easing: Linear"},      {ID_EASE_IN, "Ease In"},
      {ID_EASE_OUT, "Ease Out"},               {ID_EASE_IN_OUT, "Ease In and Out"},
      {ID_EASE_CUSTOM, "Custom Easing..."}};
  for (MenuItem& it : items) it.checked = it.id != 0 && it.id == easing;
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
  std::vector<MenuItem> cells;
  if (m_nPressArea == AREA_WORK) items = &WorkAreaMenu();
  if (m_nPressArea == AREA_CELLS) {
    const int K = TweenThrough(m_nLayer, m_nFrame);
    cells = CellsMenu(K >= 0 ? EasingMenuId(GetCell(m_nLayer, K).m_easing) : 0);
    items = &cells;
  }
  if (!items) return;
  const int chosen = m_services.dialogs.TrackPopupMenu(*items, x, y);
  if (chosen == 0) return;  // dismissed
  if (std::any_of(items->begin(), items->end(), [&](const MenuItem& it) { return it.id == chosen; }))
    OnCommand(chosen);
}
