// The selection's editing aids (handles and guide lines in the current frame
// list) and making a timeline cell current.
#include <algorithm>

#include "scene/handles.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"
#include "view/zoltview.h"

void CZoltView::RemoveHandles() {
  CObjectList& list = *m_pFrameList;
  for (const auto& o : list) {
    if (IsAidType(o->m_type)) {
      DropReferencesTo(o.get());
    } else if (o->m_type == OT_PATH) {
      // Every aid goes, so no path's link to a gradient handle survives. The
      // link is cleared from the path's side: a handle's owner is never
      // read here.
      static_cast<CPathObject&>(*o).m_pGradientHandle = nullptr;
    }
  }
  std::erase_if(list, [](const auto& o) { return IsAidType(o->m_type); });
}

void CZoltView::DropSelection() {
  RemoveHandles();
  m_pSelected = nullptr;
  m_pDragTarget = nullptr;
  m_pNewObject = nullptr;
  m_turn.members.clear();
  m_pMultiSel->clear();
  m_strokePoints.clear();
  if (m_services.window.HasCapture()) m_services.window.ReleaseCapture();
  m_nPressArea = AREA_NONE;
}

bool CZoltView::AidsReferTo(const CSceneObject* obj) const {
  if (!m_pFrameList) return false;
  const bool member = std::find(m_pMultiSel->begin(), m_pMultiSel->end(), obj) != m_pMultiSel->end();
  for (const auto& o : *m_pFrameList) {
    if (OwnerOf(*o) == obj) return true;
    if (o->m_type == OT_GROUP_HANDLE && member) return true;  // the frame no longer fits the group
  }
  return false;
}

void CZoltView::MakeSelectionFrame(int left, int top, int right, int bottom) {
  const int ends[4][4] = {
      {left, top, right, top}, {right, top, right, bottom}, {right, bottom, left, bottom}, {left, bottom, left, top}};
  for (int i = 0; i < 4; ++i) {
    auto line = std::make_unique<CGuideLine>(nullptr, nullptr, OT_FRAME_LINE);
    line->m_crLine = 0xFFFF00;  // cyan
    line->SetLine(ends[i][0], ends[i][1], ends[i][2], ends[i][3]);
    m_pBandLine[i] = InsertByDepth(*m_pFrameList, std::move(line));
  }
}

namespace {

// Below the gradient centre, clear of its handle (radius 8) and of the
// stops' own (radius 5).
constexpr int kStopRail = 14;

// Point handles on every control point, tangent lines from each anchor to its
// two control points, the rotate and pivot handles and, with a gradient, the
// gradient centre and its eight stops.
void BuildPathHandles(CObjectList& list, CPathObject& P, int handleSize) {
  const int n = int(P.m_ctrl.size());
  if (n >= 3) {
    std::vector<CPointHandle*> H(std::size_t(n), nullptr);
    for (int i = 0; i < n; ++i) {
      auto h = std::make_unique<CPointHandle>(&P, i, handleSize);
      const FPoint uv = P.m_mat.Apply(P.m_ctrl[std::size_t(i)]);
      h->m_x = float(double(uv.x) + P.m_x);
      h->m_y = float(double(uv.y) + P.m_y);
      H[std::size_t(i)] = InsertByDepth(list, std::move(h));
    }
    auto tangent = [&](int anchor, int control) {
      return InsertByDepth(list, std::make_unique<CGuideLine>(H[std::size_t(anchor)], H[std::size_t(control)],
                                                               OT_TANGENT));
    };
    auto at = [&](int i) { return H[std::size_t(i)]; };
    CGuideLine* l = tangent(0, n - 1);
    at(n - 1)->m_pLineNext = l;
    at(0)->m_pLinePrev = l;
    l = tangent(n - 3, n - 2);
    at(n - 2)->m_pLineNext = l;
    at(n - 3)->m_pLineNext = l;
    for (int k = 0; k <= n / 3 - 2; ++k) {
      l = tangent(3 * k, 3 * k + 1);
      at(3 * k + 1)->m_pLineNext = l;
      at(3 * k)->m_pLineNext = l;
      l = tangent(3 * k + 3, 3 * k + 2);
      at(3 * k + 2)->m_pLineNext = l;
      at(3 * k + 3)->m_pLinePrev = l;
    }
  }

  const CRect B = P.GetBounds();
  auto* rotate = InsertByDepth(list, std::make_unique<CRotateHandle>(&P));
  rotate->m_x = float(double(B.right) + 3);
  rotate->m_y = float(double(B.bottom) + 3);
  auto* pivot = InsertByDepth(list, std::make_unique<CPivotHandle>(&P));
  pivot->m_x = P.m_x;
  pivot->m_y = P.m_y;

  if (P.m_nStops <= 0) return;
  auto* g = InsertByDepth(list, std::make_unique<CGradientHandle>(&P));
  P.m_pGradientHandle = g;
  g->m_x = float(double(P.m_ptGradient.x) + P.m_x);
  g->m_y = float(double(P.m_ptGradient.y) + P.m_y);
  // The stops stand on a rail just below the centre, each as far right of
  // it as its position says: a stop at the centre (a linear gradient's
  // first, at 0.5) would hide the centre's handle there.
  for (int i = 1; i <= 8; ++i) {
    auto s = std::make_unique<CStopHandle>(i);
    s->m_nDepth = 33001 + i;
    s->m_pGradientHandle = g;
    const double p = P.m_positions[i];
    const double along = P.m_bLinear ? (p - 0.5) * P.m_fScale * 2 * 1000.0 : (1.0 - p) * P.m_fScale * 1000.0;
    s->m_x = float(double(g->m_x) + along);
    s->m_y = g->m_y + float(kStopRail);
    g->m_pStopHandles[i] = InsertByDepth(list, std::move(s));
  }
}

}  // namespace

CRect CZoltView::GroupBounds() const {
  // A text by the lines it shows, as it is hit.
  auto bounds = [](const CSceneObject* o) {
    return o->m_type == OT_TEXT ? static_cast<const CTextObject*>(o)->LinesBox() : o->GetBounds();
  };
  CRect box = bounds(m_pMultiSel->front());
  for (const CSceneObject* o : *m_pMultiSel) {
    const CRect b = bounds(o);
    box.left = std::min(box.left, b.left);
    box.top = std::min(box.top, b.top);
    box.right = std::max(box.right, b.right);
    box.bottom = std::max(box.bottom, b.bottom);
  }
  return box;
}

void CZoltView::RebuildHandles() {
  RemoveHandles();
  CObjectList& list = *m_pFrameList;
  if (m_pSelected && m_pMultiSel->empty() && m_pSelected->m_type == OT_PATH) {
    auto& P = static_cast<CPathObject&>(*m_pSelected);
    BuildPathHandles(list, P, m_nHandleSize);
    m_nLayer = std::clamp(P.m_nDepth / 100, 0, m_nLayerCount - 1);
  } else if (!m_pMultiSel->empty()) {
    const CRect box = GroupBounds();
    MakeSelectionFrame(box.left, box.top, box.right, box.bottom);
    auto* group = InsertByDepth(list, std::make_unique<CGroupHandle>());
    // In double: a box at the end of the int range has no room for the 3.
    group->m_x = float(double(box.right) + 3);
    group->m_y = float(double(box.bottom) + 3);
    m_ptGroup = FPoint(float(box.left), float(box.top));
  }
  Redraw();
}

void CZoltView::SelectCell(int layer, int frame) {
  EnsureAllFrames();
  RemoveHandles();
  m_pSelected = nullptr;
  // A gesture under way (a shortcut may come in the middle) ends with its frame.
  m_pDragTarget = nullptr;
  m_pNewObject = nullptr;
  m_turn.members.clear();
  // Frames run from 1 to 499: a press or scrub beyond the frames that exist
  // (or a scrub with no frame in use) takes the nearest one.
  m_nLayer = std::clamp(layer, 0, m_nLayerCount - 1);
  // A group is of one frame's objects: in another frame none of it shows.
  if (std::clamp(frame, 1, m_nFrameCount - 1) != m_nFrame) m_pMultiSel->clear();
  m_nFrame = std::clamp(frame, 1, m_nFrameCount - 1);
  m_pFrameList = &m_frameLists[std::size_t(m_nFrame)];
  Redraw();
}
