// A double-click with a select tool edits what lies on top under the pointer:
// a text in the text entry dialog, a gradient stop's colour in the colour
// dialog. The click before it has already run as a press and a release.
//
// Only an object of a keyframe is edited: a copy generated in a frame that
// follows a keyframe would be made again from that keyframe at the next
// change, and the edit lost. An edit reaches the frames that follow at once.
#include "scene/handles.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"
#include "view/actionnames.h"
#include "view/zoltview.h"

namespace {
ARGB OpaqueArgb(COLORREF c) {
  return 0xFF000000u | (ARGB(GetRValue(c)) << 16) | (ARGB(GetGValue(c)) << 8) | ARGB(GetBValue(c));
}
COLORREF ColorrefOf(ARGB c) { return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

}  // namespace

void CZoltView::OnLButtonDblClk(int x, int y) {
  EnsureAllFrames();
  // The double-click's first press stopped playback: it edits nothing.
  if (PressStopsPlayback(x, y) || m_bPressStoppedPlayback) return;
  if (m_nTool != TOOL_SELECT && m_nTool != TOOL_SUBSELECT) return;
  const CObjectRefs hits = HitTestList(*m_pFrameList, float(x), float(y));
  if (hits.empty()) return;
  CSceneObject* top = hits.front();
  if (top->m_type == OT_TEXT)
    EditText(static_cast<CTextObject&>(*top));
  else if (top->m_type == OT_STOP_HANDLE)
    EditStop(static_cast<const CStopHandle&>(*top));
}

void CZoltView::EditText(CTextObject& text) {
  if (RefusedAsCopy(text)) return;
  TextEntryData data;
  data.text = text.m_strText;
  data.pointSize = Trunc(text.m_fFontSize);
  data.face = text.m_strFont;
  if (m_services.dialogs.TextEntry(data) != IDOK) return;
  m_strAction = kEditTextAction;
  // An emptied text goes, as a new text typed empty is never made: nothing
  // would show it or let it be picked again.
  if (data.text.empty())
    DeleteObject(*m_pFrameList, &text);
  else
    TakeTextEntry(text, data);
  RefreshKeyframes();
  RebuildHandles();
}

void CZoltView::EditStop(const CStopHandle& stop) {
  CPathObject* path = OwnerOf(stop);
  const int n = stop.m_nIndex;
  if (!path || n < 1 || n > 8) return;
  if (RefusedAsCopy(*path)) return;
  const COLORREF initial = ColorrefOf(path->m_colors[n]);
  COLORREF chosen = initial;
  if (!m_services.dialogs.ChooseColor(initial, chosen)) return;  // the stop keeps its colour
  path->m_colors[n] = OpaqueArgb(chosen);
  // The ends are flat up to their nearest stop: they take its colour now,
  // before the frames that follow copy the gradient, not when it is drawn.
  path->m_colors[0] = path->m_colors[1];
  path->m_colors[9] = path->m_colors[8];
  m_strAction = kStopColourAction;
  RefreshKeyframes();
  Redraw();
}
