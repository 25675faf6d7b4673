/*
 * Checks font names and text, then writes a browser font or a text field as an SWF tag. The bytes
 * are checked as they come in, by create and addString, so both define methods can copy the stored
 * strings without testing them again. Sizes and leading are judged only in define, whose failed
 * Status carries the reason to its caller. A field with a font obtains the font's id from the
 * Definer before it asks for its own.
 */
#include "swf/text.h"

#include <cmath>

#include "swf/definer.h"

namespace swf {

namespace {

// Well-formed UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
bool validUtf8(std::string_view s) {
  std::size_t i = 0, n = s.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int extra;
    std::uint32_t cp;
    // Stray continuation bytes and the leads 0xC0 and 0xC1, which could only begin overlong forms,
    // match no range and are refused.
    if (c >= 0xC2 && c <= 0xDF) extra = 1, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) extra = 2, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) extra = 3, cp = c & 0x07;
    else return false;
    // The last byte needed is at i + extra, so a lone 0xC3 (0 + 1 >= 1) fails before anything is
    // read past the end.
    if (i + std::size_t(extra) >= n) return false;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + std::size_t(k)]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = cp << 6 | (cc & 0x3F);
    }
    // E0 80 80 gives 0 and is overlong, ED A0 80 gives the surrogate 0xD800, and F4 90 80 80 gives
    // 0x110000.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += std::size_t(extra) + 1;
  }
  return true;
}

}  // namespace

Result<std::shared_ptr<SWFBrowserFont>> SWFBrowserFont::create(std::string name) {
  if (name.size() > 255)
    return Status::fail("font name is " + std::to_string(name.size()) + " bytes long (at most 255)");
  // Needs its own test, because validUtf8 takes a zero byte as plain ASCII.
  if (name.find('\0') != std::string::npos) return Status::fail("font name holds a zero byte");
  if (!validUtf8(name)) return Status::fail("font name is not UTF-8");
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
  if (!validUtf8(utf8)) return Status::fail("text is not UTF-8");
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
