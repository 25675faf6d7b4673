#include "view/zoltview.h"

#include <algorithm>

#include "scene/handles.h"
#include "scene/pathobject.h"
#include "view/onionskin.h"

namespace {
// Every cell outside the span, frame 1 of each layer a one-frame span that is
// its own keyframe.
void ResetCells(std::array<std::vector<FrameCell>, CZoltView::kLayerCount>& layers, int frameCount) {
  for (auto& cells : layers) {
    cells.assign(std::size_t(frameCount), FrameCell{});
    cells[1] = FrameCell{1, 1, 1, 0, 1};
  }
}
}  // namespace

CZoltView::CZoltView(ViewServices services, ZoltSettings settings)
    : m_pMultiSel(std::make_unique<CObjectRefs>()),
      m_services(services),
      m_settings(std::move(settings)),
      m_playback(services.timer, [this](int frame) { ShowPlayedFrame(frame); }) {
  ResetCells(m_pCells, m_nFrameCount);
  m_pFrameList = &m_frameLists[1];
  m_strURL = m_settings.clickThroughUrl;
}

CZoltView::~CZoltView() = default;

void CZoltView::NewDrawing() {
  EnsureAllFrames();
  // The frames it plays, the onion skin's pictures of them and the kept
  // picture of the last redraw go.
  if (IsPlaying()) LetPlayedFramesGo();
  m_onion.clear();
  m_kept = CKeptDrawing{};
  // References first: everything they point to goes with the lists.
  m_pSelected = nullptr;
  m_pDragTarget = nullptr;
  m_pNewObject = nullptr;
  m_turn.members.clear();
  m_pMultiSel->clear();
  std::fill(std::begin(m_pBandLine), std::end(m_pBandLine), nullptr);
  m_strokePoints.clear();
  for (CObjectList& list : m_frameLists) list.clear();
  ResetCells(m_pCells, m_nFrameCount);
  m_nPastSpansLast = 1;
  m_nLayer = 0;
  m_nFrame = 1;
  m_pFrameList = &m_frameLists[1];
  m_nFirstFrame = 0;
  m_nPressArea = AREA_NONE;
  if (m_services.window.HasCapture()) m_services.window.ReleaseCapture();
  m_nCopyLayer = m_nCopyFrame = -1;
  m_bFrameCut = 0;
  m_bCutPending = 0;
  m_nMovieWidth = kDefaultMovieWidth;
  m_nMovieHeight = kDefaultMovieHeight;
  m_nRate = kDefaultRate;
  m_nCompression = kDefaultCompression;
  m_nPlays = 0;
  m_nEndFrame = 0;
  m_crBackground = kDefaultBackground;
  m_strURL = m_settings.clickThroughUrl;
  m_bEmbedTextOutlines = true;
  m_crLineColor = kDefaultLineColor;
  m_crFillColor = kDefaultFillColor;
  m_strFileName.clear();
  m_services.window.ForgetDrawing();
}

void CZoltView::DropReferencesTo(const CSceneObject* obj) {
  if (!obj) return;
  // A handle set never outlives what it edits, whatever deletes it.
  if (IsContentType(obj->m_type) && AidsReferTo(obj)) RemoveHandles();
  if (m_pSelected == obj) m_pSelected = nullptr;
  if (m_pDragTarget == obj) m_pDragTarget = nullptr;
  if (static_cast<const CSceneObject*>(m_pNewObject) == obj) m_pNewObject = nullptr;
  std::erase_if(m_turn.members, [&](const CTurnStart::Member& m) { return m.obj == obj; });
  std::erase(*m_pMultiSel, obj);
  for (auto*& line : m_pBandLine)
    if (static_cast<const CSceneObject*>(line) == obj) line = nullptr;
}

void CZoltView::DeleteObject(CObjectList& list, const CSceneObject* obj) {
  DropReferencesTo(obj);
  RemoveAndDelete(list, obj);
}
