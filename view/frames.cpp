// Regeneration of the frames that follow a keyframe, from its objects and, in
// a motion tween, those of the next keyframe (timeline/objectcopies.h), and
// of the frames past a layer's span, which show its last frame.
#include "timeline/objectcopies.h"
#include "timeline/tweenpairs.h"
#include "view/zoltview.h"

namespace {
bool OnLayer(const CSceneObject& o, int layer) { return o.m_nDepth / 100 == layer; }
}  // namespace

CPathObject* CZoltView::CopyPathObject(const CPathObject& src, CObjectList& list) {
  return static_cast<CPathObject*>(InsertByDepth(list, src.Copy()));
}

void CZoltView::UpdateFrames(int layer, int frame) {
  EnsureAllFrames();
  if (frame < 0 || frame >= m_nFrameCount) return;
  const int K = frame;
  auto follows = [&](int g) {
    if (g >= m_nFrameCount) return false;
    const FrameCell& c = GetCell(layer, g);
    return !c.m_bKeyframe && c.m_bInSpan;
  };
  int end = K + 1;  // one past the last frame that follows K
  for (; follows(end); ++end) ClearLayerFrame(layer, end);

  const CObjectList& source = m_frameLists[std::size_t(K)];
  const int N = NextKeyframe(layer, K);
  // A tween flag without a keyframe to run to would break the model; such a
  // frame is followed by exact copies rather than by nothing.
  const bool tween = GetCell(layer, K).m_bTween && N > K;
  // The run from K ends the span when no keyframe stops it: what the layer
  // shows past its span follows too.
  const bool endsSpan = end >= m_nFrameCount || !GetCell(layer, end).m_bKeyframe;

  if (!tween) {
    for (int g = K + 1; g < end; ++g) {
      CObjectList& list = m_frameLists[std::size_t(g)];
      for (const auto& o : source)
        if (OnLayer(*o, layer))
          if (auto c = o->Copy()) InsertByDepth(list, std::move(c));
    }
    if (endsSpan) UpdatePastSpan(layer);
    return;
  }

  // Objects without a partner get no in-betweens.
  const std::vector<TweenPair> pairs = PairOnLayer(source, &m_frameLists[std::size_t(N)], layer);

  // The frames between K and N are exactly the ones cleared above.
  const Easing& easing = GetCell(layer, K).m_easing;
  for (int g = K + 1; g < N; ++g) {
    const double t = Eased(easing, double(g - K) / double(N - K));
    CObjectList& list = m_frameLists[std::size_t(g)];
    for (const auto& [o, p] : pairs)
      if (p)
        if (auto c = TweenCopy(*o, *p, t)) InsertByDepth(list, std::move(c));
  }
  if (endsSpan) UpdatePastSpan(layer);
}

void CZoltView::UpdatePastSpan(int layer) {
  int spanEnd = 1;
  for (int f = 1; f < m_nFrameCount; ++f)
    if (GetCell(layer, f).m_bInSpan) spanEnd = f;
  const int last = LastUsedFrame();
  for (int g = spanEnd + 1; g < m_nFrameCount; ++g) DropLayerObjects(layer, g);
  // The span's last frame is its last keyframe or an exact copy of it.
  const CObjectList& source = m_frameLists[std::size_t(spanEnd)];
  for (int g = spanEnd + 1; g <= last; ++g) {
    CObjectList& list = m_frameLists[std::size_t(g)];
    for (const auto& o : source)
      if (OnLayer(*o, layer))
        if (auto c = o->Copy()) InsertByDepth(list, std::move(c));
  }
  // The movie's length may have changed with this span: the other layers
  // then reach as far as it.
  if (last != m_nPastSpansLast) {
    m_nPastSpansLast = last;
    for (int l = 0; l < m_nLayerCount; ++l)
      if (l != layer) UpdatePastSpan(l);
  }
}

void CZoltView::UpdatePastSpans() {
  m_nPastSpansLast = LastUsedFrame();
  for (int l = 0; l < m_nLayerCount; ++l) UpdatePastSpan(l);
}

void CZoltView::UpdateFramesAround(int layer) {
  UpdateFrames(layer, m_nFrame);
  if (const int prev = PrevKeyframe(layer, m_nFrame); prev >= 0) UpdateFrames(layer, prev);
  UpdateEmptyFlag(layer, m_nFrame);
}

void CZoltView::RefreshKeyframes() {
  bool refreshed = false;
  for (int l = 0; l < m_nLayerCount; ++l) {
    if (!GetCell(l, m_nFrame).m_bKeyframe) continue;
    UpdateFramesAround(l);
    refreshed = true;
  }
  // The timeline once, as every layer left it.
  if (!refreshed) return;
  auto dc = Services().window.GetClientDC();
  DrawTimeline(dc.get());
}
