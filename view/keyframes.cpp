// The timeline's keyframe commands on the current cell (layer m_nLayer, frame
// m_nFrame): insert, remove and clear keyframes, switch a motion tween, and
// copy, cut and paste a layer's frame. Each leaves the cells in one span from
// frame 1 with frame 1 a keyframe, and regenerates the frames its change
// reaches.
#include <string>

#include "view/zoltview.h"

namespace {
std::string FrameOfLayer(int frame, int layer) {
  return "Frame " + std::to_string(frame) + " of layer " + std::to_string(layer + 1);
}
}  // namespace

CZoltView::KeyInsert CZoltView::InsertKeyframe() {
  const int L = m_nLayer, F = m_nFrame;
  FrameCell& c = GetCell(L, F);
  if (c.m_bKeyframe) return KeyInsert::AlreadyOne;
  KeyInsert done = KeyInsert::Keyed;
  if (c.m_bInSpan) {
    // The copies already in F become the keyframe's own objects; a tween
    // running through F is split in two with its in-betweens unchanged.
    // They are made again from the two halves all the same, so that they
    // round exactly as the drawing opened afresh would make them. Both
    // halves ease as the whole did.
    if (const int P = TweenThrough(L, F); P >= 0) c.m_easing = GetCell(L, P).m_easing;
    c.m_bKeyframe = 1;
    c.m_bEmpty = LayerIsEmpty(L, F) ? 1 : 0;
    UpdateFrames(L, F);
    if (const int P = PrevKeyframe(L, F); P >= 0) UpdateFrames(L, P);
  } else {
    // Grow the span to F; the new frames follow the old span end.
    done = KeyInsert::SpanGrown;
    c.m_bInSpan = 1;
    c.m_bSpanEnd = 1;
    for (int g = F - 1; g >= 1; --g) {
      FrameCell& cg = GetCell(L, g);
      cg.m_bInSpan = 1;
      if (cg.m_bSpanEnd) {
        cg.m_bSpanEnd = 0;
        UpdateFrames(L, g);
        break;
      }
    }
  }
  SelectCell(L, F);
  return done;
}

void CZoltView::OnInsertKeyframe() {
  switch (InsertKeyframe()) {
    case KeyInsert::AlreadyOne:
      m_services.dialogs.ShowStatus(FrameOfLayer(m_nFrame, m_nLayer) + " is already a keyframe.");
      break;
    case KeyInsert::SpanGrown:
      m_services.dialogs.ShowStatus("Frame " + std::to_string(m_nFrame) +
                                    " now ends the layer's span; Insert KeyFrame again to make it a keyframe.");
      break;
    case KeyInsert::Keyed:
      break;
  }
}

bool CZoltView::RemoveKeyframe() {
  const int L = m_nLayer, F = m_nFrame;
  FrameCell& c = GetCell(L, F);
  if ((!c.m_bKeyframe && !c.m_bSpanEnd) || F == 1) return false;
  c.m_bSpanEnd = 0;
  c.m_bKeyframe = 0;
  c.m_bInSpan = 0;
  c.m_easing = {};  // its tween, if any, is gone
  if (!IsNextInSpan(L, F)) {
    // F ended the span: cut it back to the last keyframe before F.
    for (int g = F; g >= 0; --g) {
      FrameCell& cg = GetCell(L, g);
      if (cg.m_bKeyframe) {
        cg.m_bSpanEnd = 1;
        cg.m_bTween = 0;
        cg.m_easing = {};
        break;
      }
      cg.m_bInSpan = 0;
      cg.m_bTween = 0;
      ClearLayerFrame(L, g);
    }
    UpdatePastSpan(L);
  } else {
    // F becomes an ordinary frame that follows the keyframe before it.
    c.m_bInSpan = 1;
    const int P = PrevKeyframe(L, F);
    if (P >= 0) {
      int N = NextKeyframe(L, F);
      if (N == -1) {
        N = F;
        GetCell(L, P).m_bTween = 0;  // no keyframe left to tween to
        GetCell(L, P).m_easing = {};
      }
      const std::uint8_t tween = GetCell(L, P).m_bTween;
      for (int g = P; g < N; ++g) GetCell(L, g).m_bTween = tween;
      UpdateFrames(L, P);
    }
  }
  SelectCell(L, F);
  return true;
}

std::string CZoltView::WhyNoKeyframeToRemove() const {
  if (m_nFrame == 1) return "Frame 1 is always a keyframe of its layer: it cannot be removed.";
  return FrameOfLayer(m_nFrame, m_nLayer) + " is not a keyframe: there is no keyframe to remove.";
}

void CZoltView::OnRemoveKeyframe() {
  if (!RemoveKeyframe()) m_services.dialogs.ShowStatus(WhyNoKeyframeToRemove());
}

void CZoltView::OnClearKeyframe() {
  const int L = m_nLayer, F = m_nFrame;
  ClearLayerFrame(L, F);  // also drops the selection's references to what it deletes
  RemoveHandles();
  UpdateFrames(L, F);
  const int P = PrevKeyframe(L, F);
  if (P >= 0) UpdateFrames(L, P);  // a tween from P now runs into an empty F
  Redraw();
}

void CZoltView::OnMotionTween() {
  const int L = m_nLayer, F = m_nFrame;
  FrameCell& c = GetCell(L, F);
  if (!c.m_bKeyframe) {
    m_services.dialogs.ShowStatus(FrameOfLayer(F, L) + " is not a keyframe: a motion tween starts at a keyframe.");
    return;
  }
  const std::uint8_t v = c.m_bTween ? 0 : 1;
  const int N = NextKeyframe(L, F);
  if (N < 0) {
    // A tween needs a keyframe to run to.
    m_services.dialogs.ShowStatus("Keyframe " + std::to_string(F) + " of layer " + std::to_string(L + 1) +
                                  " has no keyframe after it to tween to: insert one further on first.");
  }
  for (int g = F; g < N; ++g) GetCell(L, g).m_bTween = v;
  if (!v) c.m_easing = {};  // a tween switched on again starts evenly
  UpdateFrames(L, F);
  SelectCell(L, F);
}

void CZoltView::OnFrameCopy() { TakeFrame(false); }

void CZoltView::OnFrameCut() { TakeFrame(true); }

void CZoltView::TakeFrame(bool cut) {
  m_nCopyLayer = m_nLayer;
  m_nCopyFrame = m_nFrame;
  m_bFrameCut = cut ? 1 : 0;
  m_services.dialogs.ShowStatus(FrameOfLayer(m_nFrame, m_nLayer) +
                                (cut ? " cut: Paste on a timeline cell moves it there."
                                     : " copied: Paste on a timeline cell puts a copy of it there."));
}

void CZoltView::OnFramePaste() {
  if (m_nCopyLayer < 0 || m_nCopyLayer >= m_nLayerCount || m_nCopyFrame < 1 || m_nCopyFrame >= m_nFrameCount) {
    m_services.dialogs.ShowStatus("Nothing to paste: copy or cut a frame of the timeline first.");
    return;
  }
  // A cell pasted onto itself already holds what would be pasted: it stays
  // as it is, and a Cut taken from it is used up without removing anything.
  if (m_nCopyLayer == m_nLayer && m_nCopyFrame == m_nFrame) {
    m_bFrameCut = 0;
    SelectCell(m_nLayer, m_nFrame);
    m_services.dialogs.ShowStatus(FrameOfLayer(m_nFrame, m_nLayer) +
                                  " is the frame copied: pasting it onto itself changes nothing.");
    return;
  }
  if (InsertKeyframe() == KeyInsert::SpanGrown) InsertKeyframe();  // the first only grew the span
  // The whole of the layer's frame, pictures included: what shows there is
  // what shows here.
  CopyLayerFrame(m_nCopyLayer, m_nCopyFrame, m_nLayer, m_nFrame);
  if (m_bFrameCut) {
    const int layer = m_nLayer, frame = m_nFrame;
    m_nLayer = m_nCopyLayer;
    m_nFrame = m_nCopyFrame;
    m_pFrameList = &m_frameLists[std::size_t(m_nFrame)];
    // Frame 1, or a frame that only follows a keyframe, stays: the cut was
    // a copy.
    const std::string stays =
        RemoveKeyframe() ? "" : WhyNoKeyframeToRemove() + " Its objects were copied and stay there.";
    m_nLayer = layer;
    m_nFrame = frame;
    m_pFrameList = &m_frameLists[std::size_t(frame)];  // the list always follows the frame
    Redraw();
    m_bFrameCut = 0;
    if (!stays.empty()) m_services.dialogs.ShowStatus(stays);
  }
  SelectCell(m_nLayer, m_nFrame);
  UpdateEmptyFlag(m_nLayer, m_nFrame);
  auto dc = Services().window.GetClientDC();
  DrawTimeline(dc.get());
}

void CZoltView::CopyLayerFrame(int srcLayer, int srcFrame, int dstLayer, int dstFrame) {
  ClearLayerFrame(dstLayer, dstFrame);
  // Take the sources first: with srcFrame == dstFrame the copies go into the
  // list being read.
  const CObjectList& source = m_frameLists[std::size_t(srcFrame)];
  std::vector<const CSceneObject*> originals;
  originals.reserve(source.size());
  for (const auto& o : source)
    if (o->m_nDepth / 100 == srcLayer) originals.push_back(o.get());

  CObjectList& target = m_frameLists[std::size_t(dstFrame)];
  const int shift = (dstLayer - srcLayer) * 100;
  for (const CSceneObject* o : originals) {
    std::unique_ptr<CSceneObject> c = o->Copy();
    if (!c) continue;
    c->m_nDepth = o->m_nDepth + shift;
    InsertByDepth(target, std::move(c));
  }
  UpdateFrames(dstLayer, dstFrame);
  const int P = PrevKeyframe(dstLayer, dstFrame);
  if (P >= 0) UpdateFrames(dstLayer, P);
}
