// The tool palette: picking a tool or a swatch colour, and the depth box that
// shows and sets the depth of the selected object.
#include <algorithm>
#include <string>

#include "view/actionnames.h"
#include "view/zoltview.h"

namespace {
// Rows of the palette by their lower bound (y below the palette's top edge);
// the left column's and the right column's tool, -1 for the swatch row.
struct PaletteRow {
  int end;  // first dy below the row
  int left, right;
};
constexpr PaletteRow kRows[] = {
    {25, TOOL_SELECT, TOOL_SUBSELECT}, {42, TOOL_PENCIL, TOOL_PEN},  {58, TOOL_ELLIPSE, TOOL_RECT},
    {76, TOOL_OVAL, TOOL_ERASER},      {94, TOOL_BUCKET, TOOL_INK},  {112, -1, -1},
    {130, TOOL_IMAGE, TOOL_TEXT},      {150, TOOL_RADIAL, TOOL_LINEAR},
};
constexpr int kLeftColumnEnd = 20;
}  // namespace

void CZoltView::OnPalettePress(int x, int y) {
  EnsureAllFrames();
  const int dy = y - m_nPaletteTop;
  if (dy <= 0 || x < 0 || x >= m_nPaletteWidth) return;
  const bool left = x < kLeftColumnEnd;
  for (const PaletteRow& row : kRows) {
    if (dy >= row.end) continue;
    if (row.left >= 0) {
      m_nTool = left ? row.left : row.right;
      return;
    }
    // A swatch: the colour dialog, then the tool that applies that colour.
    COLORREF& swatch = left ? m_crLineColor : m_crFillColor;
    COLORREF chosen = swatch;
    if (m_services.dialogs.ChooseColor(swatch, chosen)) swatch = chosen;
    m_nTool = left ? TOOL_BUCKET : TOOL_INK;
    return;
  }
}

void CZoltView::SetDepthBox(int depth) {
  if (m_spinDepth) m_spinDepth->SetPos(depth);
  SetOpacityBox(m_pSelected ? m_pSelected->m_fOpacity : 100.0f);
}

void CZoltView::OnDepthChanged() {
  EnsureAllFrames();
  if (!m_pSelected || !m_spinDepth || !m_pFrameList) return;
  // The user's depth is for the current frame, not the one being played.
  StopPlayback();
  CObjectList& list = *m_pFrameList;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == m_pSelected; });
  if (it == list.end()) return;
  const int depth = m_spinDepth->GetPos();
  const int from = m_pSelected->m_nDepth / 100, to = depth / 100;
  // Showing an object's own depth changes nothing.
  if (depth == m_pSelected->m_nDepth) return;
  // Objects live in keyframes; anywhere else the next regeneration of the
  // layer would delete them (or put the copy back where it was).
  const std::string frame = std::to_string(m_nFrame);
  std::string refusal;
  if (!KeyedHere(from))
    refusal = NoKeyframeHere(from, "edit it");
  else if (!KeyedHere(to))
    refusal = "Depth " + std::to_string(depth) + " is on layer " + std::to_string(to + 1) +
              ", which has no keyframe at frame " + frame + ": insert one there first.";
  if (!refusal.empty()) {
    m_services.dialogs.ShowStatus(refusal);
    SetDepthBox(m_pSelected->m_nDepth);
    return;
  }
  m_strAction = kDepthAction;
  m_pDepthChanged = m_pSelected;
  std::unique_ptr<CSceneObject> obj = std::move(*it);
  list.erase(it);
  obj->m_nDepth = depth;
  InsertByDepth(list, std::move(obj));
  // The frames that follow (and the tween that leads in) show the new stacking.
  for (int layer : {from, to}) {
    UpdateFramesAround(layer);
    if (from == to) break;
  }
  Redraw();
}
