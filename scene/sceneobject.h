// The scene object base: points, the 2x2 transform, the common fields and
// type codes, and the frame-list operations that keep objects in stacking
// order, find them under the pointer and hand out depths.
#pragma once
#include <memory>
#include <vector>

#include "platform/dc.h"
#include "platform/types.h"

struct FPoint {
  float x, y;  // left unset by the default constructor
  FPoint() = default;
  FPoint(int ix, int iy) : x(float(ix)), y(float(iy)) {}
  FPoint(float fx, float fy) : x(fx), y(fy) {}
  FPoint(double, double) = delete;  // say which precision is meant
  friend bool operator==(const FPoint&, const FPoint&) = default;
};

// A counted run of points; the holder owns it.
using FPointArray = std::vector<FPoint>;

// (x, y) -> (x*a + y*c, x*b + y*d), in double precision.
struct CMatrix2 {
  double a = 1, b = 0, c = 0, d = 1;
  void SetIdentity() { a = 1, b = 0, c = 0, d = 1; }
  void SetRotation(double t);
  void ScaleBy(double sx, double sy) { a *= sx, b *= sy, c *= sx, d *= sy; }
  FPoint Apply(float x, float y) const {
    return FPoint(float(double(x) * a + double(y) * c), float(double(x) * b + double(y) * d));
  }
  FPoint Apply(const FPoint& p) const { return Apply(p.x, p.y); }
  friend bool operator==(const CMatrix2&, const CMatrix2&) = default;
};

enum : int {
  OT_PATH = 1,
  OT_TANGENT = 2,
  OT_FRAME_LINE = 3,
  OT_POINT_HANDLE = 5,
  OT_ROTATE_HANDLE = 6,
  OT_GROUP_HANDLE = 7,
  OT_PIVOT_HANDLE = 8,
  OT_TEXT = 9,
  OT_IMAGE = 10,
  OT_GRADIENT_HANDLE = 11,
  OT_STOP_HANDLE = 12,
};

inline bool IsContentType(int type) { return type == OT_PATH || type == OT_TEXT || type == OT_IMAGE; }
inline bool IsHandleType(int type) {
  return type == OT_POINT_HANDLE || type == OT_ROTATE_HANDLE || type == OT_GROUP_HANDLE ||
         type == OT_PIVOT_HANDLE || type == OT_GRADIENT_HANDLE || type == OT_STOP_HANDLE;
}
// Handles and guide lines: the editing aids of a selection.
inline bool IsAidType(int type) {
  return IsHandleType(type) || type == OT_TANGENT || type == OT_FRAME_LINE;
}

class CSceneObject {
 public:
  CSceneObject() = default;
  CSceneObject(const CSceneObject&) = delete;
  CSceneObject& operator=(const CSceneObject&) = delete;
  virtual ~CSceneObject() = default;

  virtual void MoveBy(int dx, int dy) {
    m_x += float(dx);
    m_y += float(dy);
  }
  virtual CRect GetBounds() const { return CRect{}; }
  virtual void Draw(CDC* /*pDC*/) {}
  // An exact copy of a path, text or picture (the fields its kind's list
  // copies, scene/objectfields.h, with what follows from them made again);
  // null for handles and guide lines, which are never copied.
  virtual std::unique_ptr<CSceneObject> Copy() const { return nullptr; }
  // Makes again what follows from the fields once a reader has set them: a
  // path's transform and outline.
  virtual void RebuildFromFields() {}

  // m_mat := rotation by m_fAngle, then scaling by m_fScale
  void UpdateTransform() {
    m_mat.SetIdentity();
    m_mat.SetRotation(m_fAngle);
    m_mat.ScaleBy(m_fScale, m_fScale);
  }
  int Layer() const { return m_nDepth / 100; }

  float m_x = 0;
  float m_y = 0;
  int m_nDepth = 0;
  float m_fAngle = 0;
  float m_fScale = 1.0f;
  float m_fOpacity = 100.0f;  // percent: 0 shows nothing, 100 covers what is below
  CMatrix2 m_mat;
  COLORREF m_crLine = 0;
  COLORREF m_crFill = 0;
  int m_type = 0;
};

// A frame list: owns its objects, kept in ascending depth.
using CObjectList = std::vector<std::unique_ptr<CSceneObject>>;
// Pointers to objects owned elsewhere (hit lists, the multiple selection).
using CObjectRefs = std::vector<CSceneObject*>;

bool HitTest(const CSceneObject& obj, float px, float py);
// Every object the point hits, topmost first (among equal depths, the one
// nearer the list's tail first).
CObjectRefs HitTestList(const CObjectList& list, float x, float y);
// Inserts before the first element of greater depth; returns the object.
CSceneObject* InsertByDepth(CObjectList& list, std::unique_ptr<CSceneObject> obj);
template <class T>
T* InsertByDepth(CObjectList& list, std::unique_ptr<T> obj) {
  T* raw = obj.get();
  InsertByDepth(list, std::unique_ptr<CSceneObject>(std::move(obj)));
  return raw;
}
// Removes the first element equal to obj and deletes it; false when absent.
bool RemoveAndDelete(CObjectList& list, const CSceneObject* obj);
CSceneObject* ElementAt(const CObjectList& list, int index);
void DeleteAllPoints(std::vector<FPoint>& points);
int NextDepth(const CObjectList& list, int layer);
bool TouchesRect(int l, int t, int r, int b, const CSceneObject& obj);
// Adds every object touching the rectangle at the head of multiSel.
CObjectRefs& SelectInRect(const CObjectList& list, int l, int t, int r, int b, CObjectRefs& multiSel);

// Truncation towards zero, the editor's float-to-integer rule. Values beyond
// the int range saturate and NaN gives 0, instead of undefined behaviour.
inline int Trunc(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return int(v);
}
