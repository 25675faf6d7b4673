#include "scene/handles.h"

#include <algorithm>

namespace {
void SetLook(CSceneObject& h, int type, COLORREF fill, COLORREF line, int depth) {
  h.m_type = type;
  h.m_crFill = fill;
  h.m_crLine = line;
  h.m_nDepth = depth;
}
}  // namespace

void CHandle::Draw(CDC* pDC) {
  CBrush oldBrush = pDC->SelectObject(CBrush::Solid(m_crFill));
  CPen oldPen = pDC->SelectObject(CPen::Solid(1, m_crLine));
  // Kept within a range where x +- r cannot overflow; so far out the handle
  // is off the window anyway.
  constexpr int kFar = 1 << 28;
  int x = std::clamp(Trunc(m_x), -kFar, kFar), y = std::clamp(Trunc(m_y), -kFar, kFar);
  int r = std::clamp(m_nRadius, -kFar, kFar);
  pDC->Ellipse(x - r, y - r, x + r, y + r);
  pDC->SelectObject(oldPen);
  pDC->SelectObject(oldBrush);
}

CPointHandle::CPointHandle(CPathObject* owner, int index, int radius)
    : CHandle(radius), m_pOwner(owner), m_nIndex(index) {
  SetLook(*this, OT_POINT_HANDLE, 0x0000FF, 0xFF0000, 32001);
}

CRotateHandle::CRotateHandle(CPathObject* owner) : CHandle(5), m_pOwner(owner) {
  SetLook(*this, OT_ROTATE_HANDLE, 0x00FF00, 0xFF0000, 31999);
}

CGroupHandle::CGroupHandle() : CHandle(5) { SetLook(*this, OT_GROUP_HANDLE, 0x00FFFF, 0xFF0000, 32001); }

CPivotHandle::CPivotHandle(CPathObject* owner) : CHandle(5), m_pOwner(owner) {
  SetLook(*this, OT_PIVOT_HANDLE, 0xFFFF00, 0x0000FF, 31999);
}

CGradientHandle::CGradientHandle(CPathObject* owner) : CHandle(8), m_pOwner(owner) {
  SetLook(*this, OT_GRADIENT_HANDLE, 0x00FF00, 0xFF0000, 33000);
}

CStopHandle::CStopHandle(int index) : CHandle(5), m_nIndex(index) {
  SetLook(*this, OT_STOP_HANDLE, 0x00FFFF, 0xFF00FF, 33000);
}

CPathObject* OwnerOf(const CSceneObject& aid) {
  switch (aid.m_type) {
    case OT_POINT_HANDLE: return static_cast<const CPointHandle&>(aid).m_pOwner;
    case OT_ROTATE_HANDLE: return static_cast<const CRotateHandle&>(aid).m_pOwner;
    case OT_PIVOT_HANDLE: return static_cast<const CPivotHandle&>(aid).m_pOwner;
    case OT_GRADIENT_HANDLE: return static_cast<const CGradientHandle&>(aid).m_pOwner;
    case OT_STOP_HANDLE: {
      const CGradientHandle* g = static_cast<const CStopHandle&>(aid).m_pGradientHandle;
      return g ? g->m_pOwner : nullptr;
    }
    default: return nullptr;
  }
}

CGuideLine::CGuideLine(CSceneObject* end1, CSceneObject* end2, int type) : m_pEnd1(end1), m_pEnd2(end2) {
  m_type = type;
  m_crLine = 0xFF0000;
  m_nDepth = 32000;
  if (m_pEnd1 && m_pEnd2) Refresh();
}

void CGuideLine::Refresh() {
  m_nX1 = Trunc(m_pEnd1->m_x);
  m_nY1 = Trunc(m_pEnd1->m_y);
  m_nX2 = Trunc(m_pEnd2->m_x);
  m_nY2 = Trunc(m_pEnd2->m_y);
}

void CGuideLine::Draw(CDC* pDC) {
  CPen oldPen = pDC->SelectObject(CPen::Solid(1, m_crLine));
  pDC->MoveTo(m_nX1, m_nY1);
  pDC->LineTo(m_nX2, m_nY2);
  pDC->SelectObject(oldPen);
}
