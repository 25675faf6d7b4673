// Regeneration of the frames that follow a keyframe, from its objects and, in
// a motion tween, those of the next keyframe (timeline/objectcopies.h).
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

  if (!tween) {
    for (int g = K + 1; g < end; ++g) {
      CObjectList& list = m_frameLists[std::size_t(g)];
      for (const auto& o : source)
        if (OnLayer(*o, layer))
          if (auto c = o->Copy()) InsertByDepth(list, std::move(c));
    }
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
}

void CZoltView::RefreshKeyframes() {
  for (int l = 0; l < m_nLayerCount; ++l) {
    if (!GetCell(l, m_nFrame).m_bKeyframe) continue;
    UpdateFrames(l, m_nFrame);
    int prev = PrevKeyframe(l, m_nFrame);
    if (prev >= 0) UpdateFrames(l, prev);
    UpdateEmptyFlag(l, m_nFrame);
    auto dc = Services().window.GetClientDC();
    DrawTimeline(dc.get());
  }
}
