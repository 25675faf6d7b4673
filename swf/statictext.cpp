#include "swf/statictext.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "swf/definer.h"
#include "base/utf8.h"
#include "swf/utf8.h"

namespace swf {

namespace {

// A run as the file holds it: ids, twips and glyph indices.
struct Record {
  std::uint16_t font = 0, height = 0;
  Rgba color;
  std::int32_t x = 0, y = 0;
  std::vector<std::pair<std::uint32_t, std::int32_t>> glyphs;  // index, advance
};

// The ink box of the records' glyphs, twips.
class InkBounds {
 public:
  void add(const Rect& glyph, double scale, std::int32_t x, std::int32_t y) {
    if (glyph == Rect{}) return;  // a glyph without edges, as a space
    xmin_ = std::min(xmin_, x + glyph.xmin * scale), xmax_ = std::max(xmax_, x + glyph.xmax * scale);
    ymin_ = std::min(ymin_, y + glyph.ymin * scale), ymax_ = std::max(ymax_, y + glyph.ymax * scale);
  }
  Rect rect() const {
    if (xmin_ > xmax_) return Rect{};
    auto clamp = [](double v) { return std::int32_t(std::clamp(v, -double(kMaxTwips), double(kMaxTwips))); };
    return Rect{clamp(std::floor(xmin_)), clamp(std::ceil(xmax_)), clamp(std::floor(ymin_)), clamp(std::ceil(ymax_))};
  }

 private:
  static constexpr double kInf = std::numeric_limits<double>::infinity();
  double xmin_ = kInf, xmax_ = -kInf, ymin_ = kInf, ymax_ = -kInf;
};

bool fitsSi16(std::int64_t v) { return v >= -32768 && v <= 32767; }

Status noGlyph(const SWFFont& font, std::uint32_t code) {
  return Status::fail("text: the font \"" + font.name() + "\" has no glyph for " + detail::codePointName(code));
}

// A record holds at most 255 glyphs: a longer run takes several, each
// saying where it starts. Font and height, and colour, only when they
// change.
void writeRecords(BitWriter& out, const Record& r, const Record* before, int glyphBits, int advanceBits) {
  std::int32_t x = r.x;
  for (std::size_t first = 0; first < r.glyphs.size(); first += 255) {
    const std::size_t n = std::min<std::size_t>(255, r.glyphs.size() - first);
    const bool hasFont = !before || before->font != r.font || before->height != r.height;
    const bool hasColor = !before || before->color != r.color;
    out.u8(std::uint8_t(0x80 | (hasFont ? 0x08 : 0) | (hasColor ? 0x04 : 0) | 0x02 | 0x01));
    if (hasFont) out.u16(r.font);
    if (hasColor) writeRgba(out, r.color);
    out.u16(std::uint16_t(std::int16_t(x)));
    out.u16(std::uint16_t(std::int16_t(r.y)));
    if (hasFont) out.u16(r.height);
    out.u8(std::uint8_t(n));
    for (std::size_t i = first; i < first + n; ++i) {
      out.ub(r.glyphs[i].first, glyphBits);
      out.sb(r.glyphs[i].second, advanceBits);
      x += r.glyphs[i].second;
    }
    out.align();
    before = &r;
  }
}

}  // namespace

void SWFText::setFont(std::shared_ptr<const SWFFont> font) {
  font_ = std::move(font);
  newRun_ = true;
}

void SWFText::setHeight(double px) {
  height_ = px;
  newRun_ = true;
}

void SWFText::setColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  color_ = Rgba{r, g, b, a};
  newRun_ = true;
}

void SWFText::moveTo(double x, double y) {
  penX_ = x, penY_ = y;
  newRun_ = true;
}

Status SWFText::check(std::uint32_t code, double advance) const {
  if (!font_) return Status::fail("text: no font set");
  if (font_->glyphIndex(code) < 0) return noGlyph(*font_, code);
  if (!std::isfinite(advance)) return Status::fail("text: glyph advance is not finite");
  return {};
}

void SWFText::add(std::uint32_t code, double advance) {
  if (newRun_) {
    runs_.push_back(Run{font_, height_, color_, penX_, penY_, {}});
    newRun_ = false;
  }
  runs_.back().glyphs.push_back(Glyph{std::uint16_t(code), advance});
  penX_ += advance;
}

Status SWFText::addGlyph(std::uint32_t code, double advance) {
  if (Status s = check(code, advance); !s) return s;
  add(code, advance);
  return {};
}

Status SWFText::addString(std::string_view utf8) {
  std::u32string codes;
  if (!DecodeUtf8(utf8, &codes)) return Status::fail("text is not UTF-8");
  if (!font_) return Status::fail("text: no font set");
  std::vector<double> advances;
  for (char32_t c : codes) {
    int i = font_->glyphIndex(c);
    double advance = i < 0 ? 0 : font_->advance(i) * height_ / SWFGlyph::kUnitsPerEm;
    if (Status s = check(c, advance); !s) return s;
    advances.push_back(advance);
  }
  for (std::size_t i = 0; i < codes.size(); ++i) add(codes[i], advances[i]);
  return {};
}

Status SWFText::define(detail::Definer& d) const {
  std::vector<Record> records;
  InkBounds ink;
  std::uint32_t maxIndex = 0;
  std::int32_t maxAdvance = 0;
  for (const Run& run : runs_) {
    auto fontId = d.require(*run.font);
    if (!fontId) return fontId.status();
    Record r;
    r.font = *fontId;
    r.color = run.color;
    const double height = std::round(run.height * 20.0);
    if (!(height >= 0 && height <= 65535)) return Status::fail("text: height out of range");
    r.height = std::uint16_t(height);
    auto x = toTwips(run.x), y = toTwips(run.y);
    if (!x || !y || !fitsSi16(*x) || !fitsSi16(*y)) return Status::fail("text: position out of range");
    r.x = *x, r.y = *y;
    // Each glyph at the twip nearest its exact place.
    double pen = run.x;
    std::int32_t at = *x;
    for (const Glyph& g : run.glyphs) {
      int index = run.font->glyphIndex(g.code);
      if (index < 0) return noGlyph(*run.font, g.code);
      pen += g.advance;
      auto next = toTwips(pen);
      if (!next) return Status::fail("text: position out of range");
      // A record after the 255th glyph starts at the pen.
      if (!fitsSi16(*next)) return Status::fail("text: position out of range");
      ink.add(run.font->glyphBounds(index), height / SWFGlyph::kUnitsPerEm, at, r.y);
      r.glyphs.emplace_back(std::uint32_t(index), *next - at);
      maxIndex = std::max(maxIndex, std::uint32_t(index));
      maxAdvance = std::max({maxAdvance, *next - at, at - *next - 1});
      at = *next;
    }
    records.push_back(std::move(r));
  }
  auto id = d.assign(*this);
  if (!id) return id.status();

  const int glyphBits = std::max(1, unsignedBits(maxIndex));
  const int advanceBits = std::max(1, signedBits(maxAdvance));
  BitWriter body(32 + runs_.size() * 16);
  body.u16(*id);
  writeRect(body, ink.rect());
  writeMatrix(body, Matrix{});
  body.u8(std::uint8_t(glyphBits));
  body.u8(std::uint8_t(advanceBits));
  const Record* before = nullptr;
  for (const Record& r : records) {
    writeRecords(body, r, before, glyphBits, advanceBits);
    before = &r;
  }
  body.u8(0);  // end of records
  writeTag(d.out(), kTagDefineText2, body.take());
  return {};
}

}  // namespace swf
