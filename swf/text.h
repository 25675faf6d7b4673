// Device-font text: a browser font (DefineFont2 with a name and no glyphs,
// so the player draws with a system font of that name) and a display text
// field (DefineEditText) using it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "swf/character.h"
#include "swf/records.h"
#include "swf/result.h"

namespace swf {

class SWFBrowserFont : public SWFCharacter {
 public:
  // newSWFBrowserFont. The name is UTF-8 of at most 255 bytes without zero
  // bytes. Shared: text fields keep it alive, and a movie defines it once
  // however many fields use it.
  static Result<std::shared_ptr<SWFBrowserFont>> create(std::string name);

  const std::string& name() const { return name_; }

 private:
  explicit SWFBrowserFont(std::string name) : name_(std::move(name)) {}
  Status define(detail::Definer& d) const override;

  std::string name_;
};

enum class TextAlign : std::uint8_t { Left = 0, Right = 1, Center = 2, Justify = 3 };

// A read-only, unselectable, multi-line field showing its text as given
// (line breaks included), without word wrap, in a device font. Its bounds
// are the given size with 2 pixels added on every side.
class SWFTextField : public SWFCharacter {
 public:
  // newSWFTextField
  static std::unique_ptr<SWFTextField> create() {
    return std::unique_ptr<SWFTextField>(new SWFTextField);
  }

  // SWFTextField_setFont. Without a font the player picks its default.
  void setFont(std::shared_ptr<const SWFBrowserFont> font) { font_ = std::move(font); }
  // SWFTextField_setColor
  void setColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    color_ = Rgba{r, g, b, a};
  }
  // SWFTextField_setHeight: font height in pixels.
  void setHeight(double px) { height_ = px; }
  // SWFTextField_setBounds: width and height in pixels.
  void setBounds(double width, double height) { width_ = width, boxHeight_ = height; }
  // SWFTextField_setAlignment (0 = left).
  void setAlignment(TextAlign align) { align_ = align; }
  // SWFTextField_setLeading: extra space between lines in pixels, added to
  // the font's own line height (2 unless set; negative moves lines closer).
  // The file holds it in whole twips within +-32767.
  void setLeading(double px) { leading_ = px; }
  // SWFTextField_addString: appends UTF-8 text. Fails, adding nothing, for
  // text that is not UTF-8 or holds a zero byte.
  Status addString(std::string_view utf8);

  const std::string& text() const { return text_; }

 private:
  SWFTextField() = default;
  Status define(detail::Definer& d) const override;

  std::shared_ptr<const SWFBrowserFont> font_;
  Rgba color_{0, 0, 0, 255};
  double height_ = 12, width_ = 0, boxHeight_ = 0, leading_ = 2;
  TextAlign align_ = TextAlign::Left;
  std::string text_;
};

}  // namespace swf
