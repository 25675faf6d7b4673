// The opacity box beside the depth box: the opacity of the selection (the
// multiple selection's members, or the object selected), set for all of it
// at once as one step.
#include <algorithm>
#include <cmath>

#include "view/actionnames.h"
#include "view/zoltview.h"

void CZoltView::SetOpacityBox(float percent) {
  if (!m_spinOpacity) return;
  m_bShowingOpacity = true;
  m_spinOpacity->SetPos(int(std::lround(percent)));
  m_bShowingOpacity = false;
}

CObjectRefs CZoltView::OpacityTargets() const {
  if (m_pMultiSel && !m_pMultiSel->empty()) return *m_pMultiSel;
  if (m_pSelected && IsContentType(m_pSelected->m_type)) return {m_pSelected};
  return {};
}

void CZoltView::OnOpacityChanged() {
  if (m_bShowingOpacity || !m_spinOpacity || !m_pFrameList) return;
  const CObjectRefs targets = OpacityTargets();
  if (targets.empty()) {
    m_services.dialogs.ShowStatus("Nothing is selected: select the objects whose opacity to set.");
    SetOpacityBox(100);
    return;
  }
  // The user's opacity is for the current frame, not the one being played.
  StopPlayback();
  const float percent = float(std::clamp(m_spinOpacity->GetPos(), 0, 100));
  if (std::all_of(targets.begin(), targets.end(), [&](const CSceneObject* o) { return o->m_fOpacity == percent; }))
    return;
  for (const CSceneObject* o : targets)
    if (RefusedAsCopy(*o)) {
      SetOpacityBox(targets.front()->m_fOpacity);
      return;
    }
  m_strAction = kOpacityAction;
  m_pOpacityChanged = targets.front();
  int layers = 0;  // a bit for each layer whose frames follow the change
  for (CSceneObject* o : targets) {
    o->m_fOpacity = percent;
    layers |= 1 << o->Layer();
  }
  for (int layer = 0; layer < m_nLayerCount; ++layer)
    if (layers & (1 << layer)) UpdateFramesAround(layer);
  Redraw();
}
