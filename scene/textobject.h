// A block of text lines in one font and colour, top-left corner at the
// position, with an estimated box used for hit tests and bounds.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "scene/sceneobject.h"

class CTextObject : public CSceneObject {
 public:
  explicit CTextObject(std::string text);
  CRect GetBounds() const override;
  // The font must already be selected into the context.
  void Draw(CDC* pDC) override;
  // The lines as drawn (TextLines of the text); line i is drawn
  // m_fFontSize * 3.6 * i below the first.
  std::vector<std::string_view> Lines() const;

  std::string m_strText;  // lines separated by CR LF
  std::string m_strFont;
  float m_fFontSize = 10.0f;
  float m_fWidth = 0;
  float m_fHeight = 0;
};

// The lines Draw writes: split at each CR LF, and at each bare LF or CR; a
// text ending in a line break ends in an empty line.
std::vector<std::string_view> TextLines(std::string_view text);
