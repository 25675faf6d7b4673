// The tool palette's depth box: it shows and sets the depth of the selected
// object.
#include <algorithm>

#include "view/zoltview.h"

void CZoltView::OnDepthChanged() {
  if (!m_pSelected || !m_spinDepth || !m_pFrameList) return;
  CObjectList& list = *m_pFrameList;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == m_pSelected; });
  if (it == list.end()) return;
  std::unique_ptr<CSceneObject> obj = std::move(*it);
  list.erase(it);
  obj->m_nDepth = m_spinDepth->GetPos();
  InsertByDepth(list, std::move(obj));
  Redraw();
}
