// Editing aids of a selection: handles (small filled circles the user drags)
// and guide lines (tangents and the selection frame). They live only in the
// current frame list while a selection is shown.
#pragma once
#include "scene/sceneobject.h"

class CPathObject;
class CGuideLine;
class CStopHandle;

class CHandle : public CSceneObject {
 public:
  explicit CHandle(int radius) : m_nRadius(radius) {}
  void Draw(CDC* pDC) override;
  int m_nRadius;
};

class CPointHandle : public CHandle {
 public:
  CPointHandle(CPathObject* owner, int index, int radius);
  CPathObject* m_pOwner;
  int m_nIndex;
  CGuideLine* m_pLineNext = nullptr;
  CGuideLine* m_pLinePrev = nullptr;
};

class CRotateHandle : public CHandle {
 public:
  explicit CRotateHandle(CPathObject* owner);
  CPathObject* m_pOwner;
};

class CGroupHandle : public CHandle {
 public:
  CGroupHandle();
};

class CPivotHandle : public CHandle {
 public:
  explicit CPivotHandle(CPathObject* owner);
  CPathObject* m_pOwner;
};

class CGradientHandle : public CHandle {
 public:
  explicit CGradientHandle(CPathObject* owner);
  CPathObject* m_pOwner;
  CStopHandle* m_pStopHandles[9] = {};  // by stop index 1..8
};

class CStopHandle : public CHandle {
 public:
  explicit CStopHandle(int index);
  int m_nIndex;
  CGradientHandle* m_pGradientHandle = nullptr;
};

// The path a handle edits (for a stop handle, the path of its gradient); null
// for other objects and for the group handle.
CPathObject* OwnerOf(const CSceneObject& aid);

class CGuideLine : public CSceneObject {
 public:
  CGuideLine(CSceneObject* end1, CSceneObject* end2, int type);
  void Draw(CDC* pDC) override;
  void Refresh();
  void SetLine(int x1, int y1, int x2, int y2) { m_nX1 = x1, m_nY1 = y1, m_nX2 = x2, m_nY2 = y2; }

  CSceneObject* m_pEnd1;
  CSceneObject* m_pEnd2;
  int m_nX1 = 0, m_nY1 = 0, m_nX2 = 0, m_nY2 = 0;
};
