// A block of text lines in one font and colour, top-left corner at the
// position. Its box (m_fWidth x m_fHeight, estimated from the line count and
// size) is the movie's text field; pointer hits take the box of the lines
// as drawn.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "scene/sceneobject.h"

class CTextObject : public CSceneObject {
 public:
  explicit CTextObject(std::string text = {});
  CRect GetBounds() const override;
  // The font must already be selected into the context.
  void Draw(CDC* pDC) override;
  std::unique_ptr<CSceneObject> Copy() const override;
  // The lines as drawn (TextLines of the text); line i is drawn
  // m_fFontSize * 3.6 * i below the first.
  std::vector<std::string_view> Lines() const;

  // The box of the lines as drawn, from the truncated corner: as wide as the
  // widest line, set 2 pixels in, and down to the foot of the last line.
  // Measured by whoever draws the text, in its font (SetLinesSize); until
  // then, and once the text, face or size have changed, the estimated box.
  CRect LinesBox() const;
  // outlines: measured as drawn from the glyphs' outlines.
  void SetLinesSize(int width, int height, bool outlines = false);
  // Whether LinesBox is measured for the text, face and size as they are.
  bool LinesMeasured() const { return m_lines.set && m_lines.key == LinesKey(); }
  bool LinesMeasuredWithOutlines() const { return m_lines.outlines; }

  std::string m_strText;  // lines separated by CR LF
  std::string m_strFont;
  float m_fFontSize = 10.0f;
  float m_fWidth = 0;
  float m_fHeight = 0;

 private:
  std::size_t LinesKey() const;
  struct Measured {
    std::size_t key = 0;
    bool set = false, outlines = false;
    int width = 0, height = 0;
  } m_lines;
};

// The lines Draw writes: split at each CR LF, and at each bare LF or CR; a
// text ending in a line break ends in an empty line.
std::vector<std::string_view> TextLines(std::string_view text);
