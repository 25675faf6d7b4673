#include "scene/textobject.h"

#include <algorithm>

CTextObject::CTextObject(std::string text) : m_strText(std::move(text)) { m_type = OT_TEXT; }

CRect CTextObject::GetBounds() const {
  int l = Trunc(m_x), t = Trunc(m_y);
  int r = Trunc(double(m_x) + m_fWidth), b = Trunc(double(m_y) + m_fHeight);
  return CRect{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

std::vector<std::string_view> TextLines(std::string_view rest) {
  std::vector<std::string_view> lines;
  for (;;) {
    auto lf = rest.find('\n');
    lines.push_back(lf == std::string_view::npos ? rest : rest.substr(0, lf == 0 ? 0 : lf - 1));
    if (lf == std::string_view::npos) return lines;
    rest = rest.substr(lf + 1);
  }
}

void CTextObject::Draw(CDC* pDC) {
  pDC->SetTextColor(m_crLine);
  pDC->SetBkMode(TRANSPARENT);
  int i = 0;
  for (std::string_view line : TextLines(m_strText)) {
    pDC->TextOut(Trunc(double(m_x) + 2.0), Trunc(double(m_y) + double(i) * m_fFontSize * 3.6), line);
    ++i;
  }
}
