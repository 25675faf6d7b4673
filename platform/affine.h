// A 2-D affine transform in the 2-D graphics library's row-vector form:
// (x, y) -> (x*m11 + y*m21 + dx, x*m12 + y*m22 + dy). The Translate, Rotate
// and Scale steps are prepended, so the step given last acts first on a point.
#pragma once

struct Affine {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

  void Translate(double tx, double ty);
  void Rotate(double degrees);  // positive turns x towards y (clockwise on screen)
  void Scale(double sx, double sy);
  void Map(double x, double y, double& ox, double& oy) const;
  // false when the transform is singular
  bool Invert(Affine& out) const;
};
