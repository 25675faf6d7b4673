// Ending a work-area gesture: the select tools settle the selection, the
// pencils turn their stroke into a closed path, and every release brings the
// frames after the current keyframes up to date.
#include <algorithm>

#include "scene/pathobject.h"
#include "view/strokefit.h"
#include "view/zoltview.h"

void CZoltView::OnCanvasRelease(FPoint p) {
  // The tool's step needs a keyframe of the current layer, as its press did.
  // The frames after this frame's keyframes are brought up to date in any
  // case: a command in the middle of the gesture may have made a layer
  // without one current after the press had changed a keyframe.
  if (KeyedHere(m_nLayer)) ReleaseTool(p);
  RefreshKeyframes();
}

void CZoltView::ReleaseTool(FPoint p) {
  switch (m_nTool) {
    case TOOL_SELECT:
    case TOOL_SUBSELECT:
      ReleaseSelect(p);
      break;
    case TOOL_PEN:
    case TOOL_PENCIL: {
      const FPointArray& P = m_strokePoints;
      // A stroke that never left its first point (or, for the pen, its
      // second) would make a path of no size: nothing is made.
      const bool pen = m_nTool == TOOL_PEN;
      if (P.size() < (pen ? 3u : 2u)) break;
      auto path = std::make_unique<CPathObject>();
      path->m_ctrl = pen ? FitArcs(P, m_fPi) : SmoothStroke(P);
      path->Recentre();
      path->RebuildOutline();
      path->m_crLine = m_crLineColor;
      path->m_crFill = m_crFillColor;
      path->m_nDepth = NextDepth(*m_pFrameList, m_nLayer);
      m_pSelected = InsertByDepth(*m_pFrameList, std::move(path));
      RebuildHandles();
      break;
    }
    default:
      break;
  }
  if (m_pSelected) m_nLayer = std::clamp(m_pSelected->m_nDepth / 100, 0, m_nLayerCount - 1);
}
