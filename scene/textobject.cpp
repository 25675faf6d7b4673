#include "scene/textobject.h"

#include <algorithm>
#include <functional>

#include "scene/objectfields.h"

CTextObject::CTextObject(std::string text) : m_strText(std::move(text)) { m_type = OT_TEXT; }

std::unique_ptr<CSceneObject> CTextObject::Copy() const {
  return fields::CopyOf(*this);
}

CRect CTextObject::GetBounds() const {
  int l = Trunc(m_x), t = Trunc(m_y);
  int r = Trunc(double(m_x) + m_fWidth), b = Trunc(double(m_y) + m_fHeight);
  return CRect{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

std::vector<std::string_view> TextLines(std::string_view rest) {
  std::vector<std::string_view> lines;
  for (;;) {
    const auto end = rest.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      lines.push_back(rest);
      return lines;
    }
    lines.push_back(rest.substr(0, end));
    // CR LF is one break; a bare LF or CR (a hand-edited file) is one too.
    const bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
    rest = rest.substr(end + (crlf ? 2 : 1));
  }
}

std::vector<std::string_view> CTextObject::Lines() const { return TextLines(m_strText); }

std::size_t CTextObject::LinesKey() const {
  std::size_t key = std::hash<std::string_view>{}(m_strText);
  key = key * 31 + std::hash<std::string_view>{}(m_strFont);
  return key * 31 + std::hash<float>{}(m_fFontSize);
}

void CTextObject::SetLinesSize(int width, int height, bool outlines) {
  m_lines = Measured{LinesKey(), true, outlines, width, height};
}

CRect CTextObject::LinesBox() const {
  if (!LinesMeasured()) return GetBounds();
  const int l = Trunc(m_x), t = Trunc(m_y);
  return CRect{l, t, Trunc(double(l) + m_lines.width), Trunc(double(t) + m_lines.height)};
}

void CTextObject::Draw(CDC* pDC) {
  pDC->SetTextColor(m_crLine);
  pDC->SetBkMode(TRANSPARENT);
  const std::vector<std::string_view> lines = Lines();
  for (std::size_t i = 0; i < lines.size(); ++i)
    pDC->TextOut(Trunc(double(m_x) + 2.0), Trunc(double(m_y) + double(i) * m_fFontSize * 3.6), lines[i]);
}
