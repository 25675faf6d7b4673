#include "scene/imageobject.h"

#include <algorithm>

#include "platform/graphics.h"
#include "scene/objectfields.h"

CImageObject::CImageObject(std::string path) : m_strFile(std::move(path)) { m_type = OT_IMAGE; }

std::unique_ptr<CSceneObject> CImageObject::Copy() const {
  return fields::CopyOf(*this);
}

void CImageObject::Draw(CDC* pDC) {
  CGraphics& g = pDC->Graphics();
  auto picture = g.LoadPicture(m_strFile);
  if (!picture) {
    // Not readable now; tried again at the next drawing.
    m_nWidth = m_nHeight = 0;
    return;
  }
  m_nWidth = Trunc(double(picture->Width()) * m_fScale);
  m_nHeight = Trunc(double(picture->Height()) * m_fScale);
  Affine t;
  t.Translate(m_x, m_y);
  t.Rotate(double(m_fAngle) * 180.0 / 3.14159265);
  t.Scale(m_fScale, m_fScale);
  g.FillRectangleTexture(CRect{0, 0, 1250, 1250}, *picture, t);
}

CRect CImageObject::GetBounds() const {
  CMatrix2 m;
  m.SetIdentity();
  m.SetRotation(m_fAngle);
  const FPoint corners[4] = {m.Apply(0.0f, 0.0f), m.Apply(float(m_nWidth), float(m_nHeight)),
                             m.Apply(0.0f, float(m_nHeight)), m.Apply(float(m_nWidth), 0.0f)};
  int minx = Trunc(corners[0].x), maxx = minx, miny = Trunc(corners[0].y), maxy = miny;
  for (const FPoint& c : corners) {
    int x = Trunc(c.x), y = Trunc(c.y);
    minx = std::min(minx, x), maxx = std::max(maxx, x);
    miny = std::min(miny, y), maxy = std::max(maxy, y);
  }
  return CRect{Trunc(double(minx) + m_x), Trunc(double(miny) + m_y), Trunc(double(maxx) + m_x),
               Trunc(double(maxy) + m_y)};
}
