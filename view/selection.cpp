// Dropping the selection's editing aids and making a timeline cell current.
#include "scene/handles.h"
#include "scene/pathobject.h"
#include "view/zoltview.h"

void CZoltView::RemoveHandles() {
  CObjectList& list = *m_pFrameList;
  for (const auto& o : list) {
    if (!IsAidType(o->m_type)) continue;
    DropReferencesTo(o.get());
    // The path's link to its gradient handle must not outlive the handle.
    if (o->m_type == OT_GRADIENT_HANDLE) {
      auto* g = static_cast<CGradientHandle*>(o.get());
      if (g->m_pOwner && g->m_pOwner->m_pGradientHandle == g) g->m_pOwner->m_pGradientHandle = nullptr;
    }
  }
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
