// The object clipboard behind Edit Cut, Copy and Paste: private copies of
// objects of the current frame, kept in the view and pasted back at the
// pointer onto the current layer. The system clipboard is not used.
//
// The copies' positions are relative: to the group's pivot (the top-left
// corner of its bounds) for a multiple selection, to (0, 0) for one object,
// so a Paste puts the group's corner, or the object's own position, at the
// point. Objects are only removed or added where they stay: at a keyframe of
// their layer. Anywhere else the next regeneration from the keyframe before
// would bring a cut object back or delete a pasted one, so Cut and Paste
// refuse there and say why in the status bar.
#include <algorithm>
#include <string>

#include "scene/limits.h"
#include "scene/pathobject.h"
#include "view/zoltview.h"

namespace {

// What Copy takes: the multiple selection's content members, or else the
// topmost content object under the last press.
CObjectRefs ObjectsToCopy(const CZoltView& v) {
  CObjectRefs out;
  if (!v.m_pMultiSel->empty()) {
    for (CSceneObject* o : *v.m_pMultiSel)
      if (IsContentType(o->m_type)) out.push_back(o);
    return out;
  }
  for (CSceneObject* o : HitTestList(*v.m_pFrameList, v.m_ptPress.x, v.m_ptPress.y))
    if (IsContentType(o->m_type)) {
      out.push_back(o);
      break;
    }
  return out;
}

}  // namespace

void CZoltView::OnEditCopy() {
  const CObjectRefs sources = ObjectsToCopy(*this);
  m_clipList.clear();
  // One object's copy lies at (0, 0), a group's members around its pivot.
  const bool group = !m_pMultiSel->empty();
  if (group) {
    const CRect box = GroupBounds();
    m_ptGroup = FPoint(float(box.left), float(box.top));
  }
  // Offsets beyond twice the coordinate range paste at its edge all the
  // same (a group whose outline reaches far beyond it).
  auto offset = [](double d) {
    constexpr double kFar = 2.0 * limits::kMaxCoordinate;
    return float(std::clamp(d, -kFar, kFar));
  };
  if (sources.empty())
    m_services.dialogs.ShowStatus(m_bCutPending ? "Nothing to cut: no object lies under the last click and nothing "
                                                  "is selected."
                                                : "Nothing to copy: no object lies under the last click and nothing "
                                                  "is selected; the clipboard is now empty.");
  for (const CSceneObject* o : sources) {
    auto c = o->Copy();
    c->m_x = group ? offset(double(o->m_x) - m_ptGroup.x) : 0.0f;
    c->m_y = group ? offset(double(o->m_y) - m_ptGroup.y) : 0.0f;
    InsertByDepth(m_clipList, std::move(c));
  }

  if (m_bCutPending && !sources.empty()) {
    CObjectList& list = *m_pFrameList;
    if (m_pMultiSel->empty()) m_nLayer = std::clamp(sources.front()->Layer(), 0, m_nLayerCount - 1);
    m_pMultiSel->clear();
    for (const CSceneObject* o : sources) DeleteObject(list, o);
    RemoveHandles();
    m_pSelected = nullptr;
    Redraw();
  }
  m_bCutPending = 0;
}

void CZoltView::OnEditCut() {
  // Everything cut must go for good, or nothing is cut.
  for (const CSceneObject* o : ObjectsToCopy(*this))
    if (!KeyedHere(o->Layer())) {
      m_services.dialogs.ShowStatus("Nothing was cut: " + NoKeyframeHere(o->Layer(), "cut its objects here") +
                                    " Or copy them.");
      return;
    }
  m_bCutPending = 1;
  OnEditCopy();
  RefreshKeyframes();
}

void CZoltView::OnEditPaste() {
  if (!m_clipList.empty() && !GetCell(m_nLayer, m_nFrame).m_bKeyframe) {
    m_services.dialogs.ShowStatus("Nothing was pasted: layer " + std::to_string(m_nLayer + 1) +
                                  " has no keyframe at frame " + std::to_string(m_nFrame) +
                                  ", so the next change would delete what is pasted. Paste at a keyframe, or "
                                  "insert one here first.");
    return;
  }
  if (m_clipList.empty())
    m_services.dialogs.ShowStatus("Nothing to paste: the clipboard is empty. Copy or cut objects first.");
  m_pMultiSel->clear();
  RemoveHandles();
  CObjectList& list = *m_pFrameList;
  for (const auto& o : m_clipList) {
    auto c = o->Copy();
    // Each copy is in the list before the next depth is taken, so the pasted
    // objects keep the clipboard's order, two depths apart.
    c->m_nDepth = NextDepth(list, m_nLayer);
    c->m_x = limits::ClampCoordinate(float(double(m_ptPress.x) + o->m_x));
    c->m_y = limits::ClampCoordinate(float(double(m_ptPress.y) + o->m_y));
    if (c->m_type == OT_PATH) static_cast<CPathObject&>(*c).RebuildOutline();
    m_pMultiSel->push_back(InsertByDepth(list, std::move(c)));
  }
  RefreshKeyframes();
  RebuildHandles();
}
