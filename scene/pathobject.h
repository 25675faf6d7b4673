// The path object: a closed outline of cubic Bezier segments with a solid or
// gradient fill, and its flattened polygon in window pixels.
#pragma once
#include <vector>

#include "scene/sceneobject.h"
#include "scene/toolcodes.h"

class CGradientHandle;

class CPathObject : public CSceneObject {
 public:
  enum class Gradient { Radial, Linear };

  CPathObject();

  void MoveBy(int dx, int dy) override;
  CRect GetBounds() const override;
  void Draw(CDC* pDC) override;
  std::unique_ptr<CSceneObject> Copy() const override;  // keeps the transform, rebuilds the outline
  void RebuildFromFields() override;

  // Geometry (bezier.cpp)
  void RebuildOutline();
  void SetControlPoints(FPointArray points);
  void Recentre();

  void ApplyGradientPreset(Gradient kind, FPoint press);

  FPointArray m_ctrl;
  CGradientHandle* m_pGradientHandle = nullptr;  // not owned
  CPoint m_ptGradient{0, 0};
  ARGB m_colors[10];
  float m_positions[10];
  int m_nStops = 0;
  bool m_bLinear = false;
  std::vector<CPoint> m_poly;  // flattened outline, window pixels
};

// Control points of a new TOOL_ELLIPSE, TOOL_RECT or TOOL_OVAL shape with
// half-sizes a, b (negative when dragged up or left); empty for other tools.
FPointArray ToolOutline(int tool, int a, int b);

// Bezier geometry. Pieces are split until they are within 2 pixels, but an
// outline never gets more than about kMaxOutlinePoints points, however large
// it is: beyond that the pieces of a huge outline are simply longer.
constexpr int kMaxOutlinePoints = 1 << 13;
constexpr int kMaxFlattenDepth = 13;  // halvings of one quadratic piece
FPointArray FlattenCubic(FPoint p0, FPoint p1, FPoint p2, FPoint p3);
// Appends the flattened points of one cubic to out (amortised growth only);
// segments: how many cubics share the outline's point budget.
void FlattenCubicInto(FPoint p0, FPoint p1, FPoint p2, FPoint p3, FPointArray& out, int segments = 1);
struct QuadRecord {
  FPoint q0, q1, q2;
};
void SubdivideQuadratic(FPointArray& list, const QuadRecord& q);
bool PointInPolygon(float px, float py, const CPoint* points, int count);
