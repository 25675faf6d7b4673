#include "swf/text.h"

#include <cmath>

#include "base/utf8.h"
#include "swf/definer.h"
#include "swf/utf8.h"

namespace swf {

Result<std::shared_ptr<SWFBrowserFont>> SWFBrowserFont::create(std::string name) {
  if (Status s = detail::checkFontName(name); !s) return s;
  return std::shared_ptr<SWFBrowserFont>(new SWFBrowserFont(std::move(name)));
}

Status SWFBrowserFont::define(detail::Definer& d) const {
  auto id = d.assign(*this);
  if (!id) return id.status();
  BitWriter body(8 + name_.size());
  body.u16(*id);
  body.u8(0x04);  // wide codes; no layout, not bold or italic
  body.u8(0);     // language: none given
  body.u8(std::uint8_t(name_.size()));
  body.append(reinterpret_cast<const std::uint8_t*>(name_.data()), name_.size());
  body.u16(0);  // no glyphs
  body.u16(2);  // code table offset: right after this field, empty
  writeTag(d.out(), kTagDefineFont2, body.take());
  return {};
}

Status SWFTextField::addString(std::string_view utf8) {
  if (utf8.find('\0') != std::string_view::npos) return Status::fail("text holds a zero byte");
  if (!IsUtf8(utf8)) return Status::fail("text is not UTF-8");
  text_.append(utf8);
  return {};
}

Status SWFTextField::define(detail::Definer& d) const {
  std::uint16_t fontId = 0;
  if (font_) {
    auto f = d.require(*font_);
    if (!f) return f.status();
    fontId = *f;
  }
  auto w = toTwips(width_), h = toTwips(boxHeight_);
  // The 40 twips held back are the margin added to the rectangle below.
  if (!w || !h || *w < 0 || *h < 0 || *w > kMaxTwips - 40 || *h > kMaxTwips - 40)
    return Status::fail("text field: bounds out of range");
  double fontHeight = std::round(height_ * 20.0);
  // Written as a negated range so that NaN is refused too.
  if (!(fontHeight >= 0 && fontHeight <= 65535)) return Status::fail("text field: font height out of range");
  double leading = std::round(leading_ * 20.0);
  if (!(leading >= -32767 && leading <= 32767)) return Status::fail("text field: leading out of range");

  auto id = d.assign(*this);
  if (!id) return id.status();
  BitWriter body(40 + text_.size());
  body.u16(*id);
  writeRect(body, Rect{-40, *w + 40, -40, *h + 40});
  // HasText, Multiline (so line breaks show), ReadOnly, HasTextColor, HasFont.
  body.u8(std::uint8_t(0x80 | 0x20 | 0x08 | 0x04 | (font_ ? 0x01 : 0)));
  // HasLayout, NoSelect; device font (no UseOutlines), no border, not HTML.
  body.u8(0x20 | 0x10);
  // Must follow the same condition as the HasFont bit above, or a reader would take the following
  // fields from the wrong place.
  if (font_) {
    body.u16(fontId);
    body.u16(std::uint16_t(fontHeight));
  }
  writeRgba(body, color_);
  body.u8(std::uint8_t(align_));
  body.u16(0);   // left margin
  body.u16(0);   // right margin
  body.u16(0);   // indent
  // Negative leading is stored in two's complement: -1 pixel is -20 twips, written as 0xFFEC.
  body.u16(std::uint16_t(std::int16_t(leading)));
  body.string("");  // no variable
  body.string(text_);
  writeTag(d.out(), kTagDefineEditText, body.take());
  return {};
}

}  // namespace swf
