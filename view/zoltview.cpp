#include "view/zoltview.h"

#include <algorithm>

#include "scene/handles.h"
#include "scene/pathobject.h"

CZoltView::CZoltView(ViewServices services, ZoltSettings settings)
    : m_pMultiSel(std::make_unique<CObjectRefs>()), m_services(services), m_settings(std::move(settings)) {
  for (auto& cells : m_pCells) {
    cells.assign(std::size_t(m_nFrameCount), FrameCell{});
    cells[1] = FrameCell{1, 1, 1, 0, 1};
  }
  m_pFrameList = &m_frameLists[1];
  m_strURL = m_settings.clickThroughUrl;
}

CZoltView::~CZoltView() = default;

void CZoltView::DropReferencesTo(const CSceneObject* obj) {
  if (!obj) return;
  // A handle set never outlives what it edits, whatever deletes it.
  if (IsContentType(obj->m_type) && AidsReferTo(obj)) RemoveHandles();
  if (m_pSelected == obj) m_pSelected = nullptr;
  if (m_pDragTarget == obj) m_pDragTarget = nullptr;
  if (static_cast<const CSceneObject*>(m_pNewObject) == obj) m_pNewObject = nullptr;
  std::erase(*m_pMultiSel, obj);
  for (auto*& line : m_pBandLine)
    if (static_cast<const CSceneObject*>(line) == obj) line = nullptr;
}

void CZoltView::DeleteObject(CObjectList& list, const CSceneObject* obj) {
  DropReferencesTo(obj);
  RemoveAndDelete(list, obj);
}
