// Queries and small updates of the timeline model: cells per layer and frame,
// keyframe search, the movie's length and the per-frame empty flags.
#include <algorithm>

#include "view/zoltview.h"

bool CZoltView::IsNextInSpan(int layer, int frame) const {
  if (frame + 1 >= m_nFrameCount) return false;
  return GetCell(layer, frame + 1).m_bInSpan != 0;
}

int CZoltView::PrevKeyframe(int layer, int frame) const {
  for (int g = frame - 1; g >= 1; --g)
    if (GetCell(layer, g).m_bKeyframe) return g;
  return -1;
}

int CZoltView::NextKeyframe(int layer, int frame) const {
  for (int g = frame + 1;; ++g) {
    if (g >= m_nFrameCount) return -1;
    const FrameCell& c = GetCell(layer, g);
    if (c.m_bKeyframe) return g;
    if (!c.m_bInSpan) return -1;
  }
}

bool CZoltView::KeyframeOnEveryLayer(int frame) const {
  for (int l = 0; l < kLayerCount; ++l)
    if (GetCell(l, frame).m_bInSpan && !GetCell(l, frame).m_bKeyframe) return false;
  return true;
}

int CZoltView::LastUsedFrame() const {
  int last = 0;
  for (int l = m_nLayerCount - 1; l >= 0; --l)
    for (int f = 1; f < m_nFrameCount; ++f)
      if (GetCell(l, f).m_bSpanEnd) last = std::max(last, f);
  return last;
}

int CZoltView::EndFrame() const {
  const int last = std::max(LastUsedFrame(), 1);
  return m_nEndFrame > 0 ? std::min(m_nEndFrame, last) : last;
}

bool CZoltView::LayerIsEmpty(int layer, int frame) const {
  const CObjectList& list = m_frameLists[std::size_t(frame)];
  return std::none_of(list.begin(), list.end(), [&](const auto& o) { return o->m_nDepth / 100 == layer; });
}

void CZoltView::UpdateEmptyFlag(int layer, int frame) {
  GetCell(layer, frame).m_bEmpty = LayerIsEmpty(layer, frame) ? 1 : 0;
}

void CZoltView::ClearLayerFrame(int layer, int frame) {
  DropLayerObjects(layer, frame);
  UpdateEmptyFlag(layer, frame);
}

void CZoltView::DropLayerObjects(int layer, int frame) {
  CObjectList& list = m_frameLists[std::size_t(frame)];
  if (LayerIsEmpty(layer, frame)) return;
  // Collected first: forgetting an object may take the selection's aids out
  // of this very list.
  std::vector<const CSceneObject*> doomed;
  for (const auto& o : list)
    if (o->m_nDepth / 100 == layer) doomed.push_back(o.get());
  for (const CSceneObject* o : doomed) DropReferencesTo(o);
  std::erase_if(list, [&](const auto& o) { return o->m_nDepth / 100 == layer; });
}
