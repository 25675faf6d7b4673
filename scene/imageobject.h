// A picture placed from a file: its top-left corner at the position, turned
// about that corner by the angle and scaled. The file is looked at on every
// drawing (through the graphics layer's decoded-picture cache), and the
// drawing sets the drawn size that hit tests and bounds use.
#pragma once
#include <string>

#include "scene/sceneobject.h"

class CImageObject : public CSceneObject {
 public:
  // path: as the picture tool hands it, a bare name (opened relative to the
  // current directory) or a path with its folder.
  explicit CImageObject(std::string path = {});
  CRect GetBounds() const override;
  void Draw(CDC* pDC) override;
  std::unique_ptr<CSceneObject> Copy() const override;  // with the drawn size its source last had

  std::string m_strFile;
  int m_nWidth = 0;   // drawn size: picture size times scale, truncated
  int m_nHeight = 0;
};
