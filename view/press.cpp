// The first step of a tool in the work area: picking an object or handle,
// starting a stroke, creating a shape, a picture or a text, erasing,
// recolouring or applying a gradient.
#include <algorithm>

#include "scene/imageobject.h"
#include "scene/limits.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"
#include "view/actionnames.h"
#include "view/picturecheck.h"
#include "view/zoltview.h"

namespace {
// The tools that make something new, rather than edit what is there.
constexpr int kDrawingTools[] = {TOOL_PEN, TOOL_PENCIL, TOOL_ELLIPSE, TOOL_RECT, TOOL_OVAL, TOOL_IMAGE, TOOL_TEXT};
// The tools whose new selection the depth box shows at once.
constexpr int kToolsShowingNewDepth[] = {TOOL_IMAGE, TOOL_BUCKET, TOOL_INK, TOOL_ELLIPSE, TOOL_RECT, TOOL_OVAL};

bool DrawsNew(int tool) { return std::ranges::find(kDrawingTools, tool) != std::end(kDrawingTools); }
bool ShowsDepthOfNewSelection(int tool) {
  return std::ranges::find(kToolsShowingNewDepth, tool) != std::end(kToolsShowingNewDepth);
}
}  // namespace

void CZoltView::OnCanvasPress(FPoint p) {
  m_ptPress = p;
  if (!KeyedHere(m_nLayer)) {
    m_services.dialogs.ShowStatus(NoKeyframeHere(m_nLayer, DrawsNew(m_nTool) ? "draw on it" : "edit it"));
    return;
  }
  CSceneObject* const selectedBefore = m_pSelected;
  PressTool(p);
  m_strAction = GestureActionName(m_nTool, m_pDragTarget ? m_pDragTarget->m_type : 0);
  if (ShowsDepthOfNewSelection(m_nTool) && m_pSelected) SetDepthBox(m_pSelected->m_nDepth);
  // Handles always belong to the selection: a tool that selected something
  // else (or nothing) shows that selection's handles instead of the old ones.
  const bool selectTool = m_nTool == TOOL_SELECT || m_nTool == TOOL_SUBSELECT;
  if (!selectTool && m_pSelected != selectedBefore)
    RebuildHandles();
  else
    Redraw();
}

void CZoltView::PressTool(FPoint p) {
  switch (m_nTool) {
    case TOOL_SELECT:
    case TOOL_SUBSELECT:
      PressSelect(p);
      break;
    case TOOL_PEN:
    case TOOL_PENCIL:
      PressStroke(p);
      break;
    case TOOL_ELLIPSE:
    case TOOL_RECT:
    case TOOL_OVAL:
      PressShape(p);
      break;
    case TOOL_TEXT:
      InsertText();
      UpdateEmptyFlag(m_nLayer, m_nFrame);
      break;
    case TOOL_ERASER:
      EraseAtPress();
      break;
    case TOOL_BUCKET:
    case TOOL_INK:
      PressRecolour(p);
      break;
    case TOOL_LINEAR:
    case TOOL_RADIAL:
      PressGradient(p);
      break;
    case TOOL_IMAGE:
      PressPicture();
      break;
    default:
      break;
  }
}

void CZoltView::PressStroke(FPoint p) {
  DeleteAllPoints(m_strokePoints);
  m_strokePoints.push_back(p);
  m_pSelected = nullptr;
  SetDepthBox(NextDepth(*m_pFrameList, m_nLayer));
}

void CZoltView::PressShape(FPoint p) {
  CObjectList& list = *m_pFrameList;
  auto shape = std::make_unique<CPathObject>();
  shape->m_x = p.x;
  shape->m_y = p.y;
  shape->SetControlPoints(ToolOutline(m_nTool, 3, 3));
  shape->m_crFill = m_crFillColor;
  shape->m_crLine = m_crLineColor;
  shape->m_nDepth = NextDepth(list, m_nLayer);
  m_pNewObject = InsertByDepth(list, std::move(shape));
  m_pSelected = m_pNewObject;
}

void CZoltView::PressRecolour(FPoint p) {
  for (CSceneObject* o : HitTestList(*m_pFrameList, p.x, p.y)) {
    if (o->m_type == OT_IMAGE) break;
    if (o->m_type != OT_PATH && o->m_type != OT_TEXT) continue;
    if (RefusedAsCopy(*o)) break;
    if (m_nTool == TOOL_BUCKET)
      o->m_crLine = m_crLineColor;
    else if (o->m_type == OT_PATH)
      o->m_crFill = m_crFillColor;
    m_pSelected = o;
    break;
  }
}

void CZoltView::PressGradient(FPoint p) {
  for (CSceneObject* o : HitTestList(*m_pFrameList, p.x, p.y)) {
    if (o->m_type == OT_TEXT || o->m_type == OT_IMAGE) break;
    if (o->m_type != OT_PATH) continue;
    if (RefusedAsCopy(*o)) break;
    static_cast<CPathObject*>(o)->ApplyGradientPreset(
        m_nTool == TOOL_LINEAR ? CPathObject::Gradient::Linear : CPathObject::Gradient::Radial, p);
    RebuildHandles();
    break;
  }
}

void CZoltView::PressPicture() {
  CObjectList& list = *m_pFrameList;
  FileDialogRequest request;
  request.save = false;
  request.defaultExt = "jpg";
  request.filterLabel = "Pictures";
  request.filterPattern = "*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG";
  request.overwritePrompt = true;
  std::string path;
  if (!m_services.dialogs.FileDialog(request, path) || path.empty()) return;
  // A picture the movie could not hold is refused now, not at export.
  if (std::string why = WhyPictureCannotBeExported(path, m_services.pictures); !why.empty()) {
    const std::string refusal = "The picture " + path + " cannot be placed: " + why;
    m_services.dialogs.ShowStatus(refusal);
    m_services.dialogs.WarningBox(refusal, "zolt");
    return;
  }
  // The whole path, so the picture is found from any folder.
  auto image = std::make_unique<CImageObject>(path);
  image->m_x = m_ptPress.x;
  image->m_y = m_ptPress.y;
  image->m_nDepth = NextDepth(list, m_nLayer);
  m_pSelected = InsertByDepth(list, std::move(image));
}

void CZoltView::InsertText() {
  TextEntryData data;
  data.pointSize = 10;
  m_services.dialogs.TextEntry(data);  // a cancelled dialog leaves the text empty
  if (data.text.empty()) return;
  auto text = std::make_unique<CTextObject>(data.text);
  TakeTextEntry(*text, data);
  text->m_crLine = m_crLineColor;
  text->m_nDepth = NextDepth(*m_pFrameList, m_nLayer);
  text->m_x = m_ptPress.x;
  text->m_y = m_ptPress.y;
  m_pSelected = InsertByDepth(*m_pFrameList, std::move(text));
  SetDepthBox(m_pSelected->m_nDepth);
}

void CZoltView::TakeTextEntry(CTextObject& text, const TextEntryData& data) {
  // The box follows the dialog's line metrics at the size it reports, kept
  // within the font sizes the editor draws and exports.
  const int size = std::clamp(data.pointSize, 1, int(limits::kMaxFontSize));
  text.m_strText = data.text;
  text.m_fWidth = float(data.maxLineLength * size);
  text.m_fHeight = float(double(data.lineCount * size) * 3.6);
  text.m_fFontSize = float(size);
  text.m_strFont = data.face;
}

void CZoltView::EraseAtPress() {
  CObjectList& list = *m_pFrameList;
  if (m_pMultiSel->empty()) {
    for (CSceneObject* o : HitTestList(list, m_ptPress.x, m_ptPress.y)) {
      if (o->m_type != OT_PATH && o->m_type != OT_TEXT) continue;  // pictures and aids are passed over
      if (RefusedAsCopy(*o)) break;
      m_nLayer = std::clamp(o->m_nDepth / 100, 0, m_nLayerCount - 1);
      DeleteObject(list, o);
      RemoveHandles();
      m_pSelected = nullptr;
      break;
    }
  } else {
    while (!m_pMultiSel->empty()) {
      CSceneObject* member = m_pMultiSel->front();
      m_pMultiSel->erase(m_pMultiSel->begin());
      DeleteObject(list, member);  // a member of another frame is only dropped
    }
    RemoveHandles();
    m_pSelected = nullptr;
  }
  Redraw();
}
