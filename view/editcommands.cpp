// Edit > Delete (Delete or Backspace) erases the selection; Escape stops
// playback or, when nothing plays, drops the selection.
#include <string>

#include "view/zoltview.h"

void CZoltView::OnEditClear() {
  CObjectRefs doomed = *m_pMultiSel;
  if (doomed.empty() && m_pSelected && IsContentType(m_pSelected->m_type)) doomed.push_back(m_pSelected);
  if (doomed.empty()) {
    m_services.dialogs.ShowStatus("Nothing is selected to delete: click an object, or draw a band around some.");
    return;
  }
  // All or nothing, as Cut: a copy would only come back.
  for (const CSceneObject* o : doomed)
    if (RefusedAsCopy(*o)) return;
  for (const CSceneObject* o : doomed) DeleteObject(*m_pFrameList, o);
  RemoveHandles();
  m_pSelected = nullptr;
  m_pMultiSel->clear();
  RefreshKeyframes();
  Redraw();
  m_services.dialogs.ShowStatus(doomed.size() == 1 ? std::string("Deleted 1 object.")
                                                   : "Deleted " + std::to_string(doomed.size()) + " objects.");
}

void CZoltView::OnEscape() {
  if (IsPlaying()) {
    StopPlayback();
    return;
  }
  // A gesture under way goes on; its release settles the selection.
  if (m_services.window.HasCapture()) return;
  DropSelection();
  Redraw();
}
