// The two select tools' press and release in the work area: picking an
// object or a handle to drag, a rubber band, and the selection they leave.
//
// Shift adds the object pressed to the group, or takes it out, and a rubber
// band drawn with Shift adds what it touches. A shape's pivot mark sits at
// its centre, where a press means to move the shape: the mark is taken only
// with Ctrl held, and a plain press there moves the shape (and says how to
// reach the pivot). Copies generated where their layer has no keyframe are
// never taken into a change.
#include <algorithm>

#include "view/zoltview.h"

namespace {
bool Contains(const CObjectRefs& refs, const CSceneObject* o) {
  return std::find(refs.begin(), refs.end(), o) != refs.end();
}
}  // namespace

CSceneObject* CZoltView::SelectToolHit(FPoint p) {
  const CObjectRefs hits = HitTestList(*m_pFrameList, p.x, p.y);
  // Ctrl takes the pivot, under whatever lies above it.
  if (m_nPressFlags & MK_CONTROL)
    for (CSceneObject* o : hits)
      if (o->m_type == OT_PIVOT_HANDLE) return o;
  bool passedPivot = false;
  for (CSceneObject* o : hits) {
    if (o->m_type == OT_PIVOT_HANDLE) {
      passedPivot = true;
      continue;
    }
    if (passedPivot && IsContentType(o->m_type))
      m_services.dialogs.ShowStatus("Moving the shape: Ctrl+drag its pivot mark to move the centre it turns about.");
    return o;
  }
  return nullptr;
}

void CZoltView::PressSelect(FPoint p) {
  CSceneObject* const selectedBefore = m_pSelected;
  const bool shift = (m_nPressFlags & MK_SHIFT) != 0;
  m_pDragTarget = nullptr;
  m_bToggledOut = false;
  m_turn.members.clear();
  if (CSceneObject* hit = SelectToolHit(p)) {
    m_pDragTarget = hit;
    if (IsContentType(hit->m_type)) {
      m_pSelected = hit;
      SetDepthBox(hit->m_nDepth);
    }
  }
  // A copy generated for a layer that is not at a keyframe here is not
  // edited. (The depth box may have dropped the target meanwhile.)
  CSceneObject* target = m_pDragTarget;
  if (target && IsContentType(target->m_type) && RefusedAsCopy(*target)) target = m_pDragTarget = nullptr;
  // With Shift, a shape selected alone joins the group being made.
  if (shift && m_pMultiSel->empty() && selectedBefore && selectedBefore != target &&
      IsContentType(selectedBefore->m_type))
    m_pMultiSel->push_back(selectedBefore);
  if (!target) {
    RemoveHandles();
    m_pSelected = nullptr;
    MakeSelectionFrame(Trunc(p.x), Trunc(p.y), Trunc(p.x), Trunc(p.y));  // the rubber band
    return;
  }
  m_ptLast = p;
  if (!IsContentType(target->m_type)) return;  // a handle keeps the set in place to be dragged
  if (shift && Contains(*m_pMultiSel, target)) {
    // Taken out of the group: nothing is dragged.
    std::erase(*m_pMultiSel, target);
    m_pDragTarget = m_pSelected = nullptr;
    m_bToggledOut = true;
  } else if (shift) {
    m_pMultiSel->push_back(target);
  } else if (!Contains(*m_pMultiSel, target)) {
    m_pMultiSel->clear();
  }
  RemoveHandles();
}

void CZoltView::ReleaseSelect(FPoint p) {
  CSceneObject* target = m_pDragTarget;
  const bool shift = (m_nPressFlags & MK_SHIFT) != 0;
  if (target && IsContentType(target->m_type)) {
    if (target->m_type == OT_PATH) m_pSelected = target;
    // A text or picture is framed as a group; a shape only with the
    // subselect tool or Shift, else it shows its own handles.
    if (target->m_type != OT_PATH || m_nTool == TOOL_SUBSELECT || shift)
      if (!Contains(*m_pMultiSel, target)) m_pMultiSel->push_back(target);
  } else if (!target && !m_bToggledOut) {
    const int x0 = Trunc(p.x), y0 = Trunc(p.y), x1 = Trunc(m_ptPress.x), y1 = Trunc(m_ptPress.y);
    CObjectRefs band;
    SelectInRect(*m_pFrameList, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), band);
    // Copies are left out: nothing done to the group may change them.
    for (CSceneObject* o : band)
      if (!KeyedHere(o->Layer())) {
        m_services.dialogs.ShowStatus(NoKeyframeHere(o->Layer(), "edit it"));
        break;
      }
    std::erase_if(band, [this](const CSceneObject* o) { return !KeyedHere(o->Layer()); });
    if (!shift) m_pMultiSel->clear();
    for (CSceneObject* o : band)
      if (!Contains(*m_pMultiSel, o)) m_pMultiSel->push_back(o);
  }
  m_pDragTarget = nullptr;
  RebuildHandles();
}
