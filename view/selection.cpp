// Dropping the selection's editing aids and making a timeline cell current.
#include "scene/handles.h"
#include "view/zoltview.h"

void CZoltView::RemoveHandles() {
  CObjectList& list = *m_pFrameList;
  for (const auto& o : list)
    if (IsAidType(o->m_type)) DropReferencesTo(o.get());
  std::erase_if(list, [](const auto& o) { return IsAidType(o->m_type); });
}

void CZoltView::SelectCell(int layer, int frame) {
  RemoveHandles();
  m_pSelected = nullptr;
  m_nLayer = layer;
  m_nFrame = frame;
  m_pFrameList = &m_frameLists[std::size_t(frame)];
  Redraw();
}
