// Texts become static text with their glyphs' outlines embedded
// (export/glyphtext.h), or, in a drawing from before the movies embedded
// them, edit-text fields in a device font known by name; pictures become
// bitmaps read from their files: a JPEG's bytes as they are, a PNG's pixels
// with their alpha, without loss.
#include <algorithm>

#include "export/exportsession.h"
#include "export/glyphtext.h"
#include "export/swfexport.h"
#include "platform/fontface.h"
#include "scene/imageobject.h"
#include "scene/textobject.h"
#include "swf/swf.h"
#include "view/picturecheck.h"
#include "view/zoltview.h"

namespace {
// The editor sets line i of a text 3.6 x its size below the first; the field
// shows the text at 1.4 x its size.
constexpr double kEditorLinePitch = 3.6;
constexpr double kFieldHeight = 1.4;
// A player sets the lines of a device-font field its font's line height
// (ascent plus descent) apart, plus the field's leading. Measured in the
// Ruffle player the tests use: 1.362 x the field's font height at every
// height from 7 to 140 pixels, whatever the face name (it draws device text
// in one bundled sans face), and the leading adds exactly. The leading that
// makes up the editor's pitch is therefore linear in the size. Players that
// draw with the viewer's own fonts take that font's line height, so their
// lines may stand a little closer or further apart.
constexpr double kPlayerLineHeight = 1.362;
// The file holds the leading in twips within a signed 16-bit number: past
// about 967 points the lines stand a little closer than in the editor.
constexpr double kMaxLeading = 32767.0 / 20.0;

double Leading(float size) {
  return std::min(double(size) * (kEditorLinePitch - kPlayerLineHeight * kFieldHeight), kMaxLeading);
}

// The lines as the editor draws them, joined by a single line feed: players
// break a field's text twice at a CR LF.
std::string FieldText(const CTextObject& o) {
  std::string text;
  const std::vector<std::string_view> lines = o.Lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) text += '\n';
    text += lines[i];
  }
  return text;
}
}  // namespace

Status ExportText(const CZoltView& view, const CTextObject& o, swf::SWFDisplayItem*& slot, swf::SWFMovieClip& clip,
                  const std::string& label, ExportSession& session) {
  if (view.m_bEmbedTextOutlines) {
    auto glyphs = LayOutGlyphText(view, o, label, session);
    if (!glyphs) return glyphs.status();
    if (*glyphs) {
      auto text = GlyphTextCharacter(**glyphs, o, session);
      text->setLabel(label);
      swf::SWFDisplayItem& item = clip.add(std::move(text));
      slot = &item;
      item.setLabel(label);
      item.moveTo((*glyphs)->x, (*glyphs)->y);
      return {};
    }
    if (session.fontsWithoutOutlines.insert(o.m_strFont).second)
      session.warnings.push_back("The " + label + " is in a font with no outlines to embed (\"" + o.m_strFont +
                                 "\"): texts in it are written as device text, which each player shows in a "
                                 "font of its own.");
  }
  auto font = swf::SWFBrowserFont::create(FaceFamily(o.m_strFont));
  if (!font) {
    // Left out, the rest of the movie written; said once per font.
    if (session.refusedFonts.insert(o.m_strFont).second)
      session.warnings.push_back("font def file not found!\n\nThe " + label + " uses a font whose name cannot be "
                                 "written to an SWF file (" + font.error() + "). Texts in that font are left out of "
                                 "the movie.");
    return {};
  }
  auto field = swf::SWFTextField::create();
  field->setLabel(label);
  field->setFont(std::move(*font));
  field->setColor(std::uint8_t(GetRValue(o.m_crLine)), std::uint8_t(GetGValue(o.m_crLine)),
                  std::uint8_t(GetBValue(o.m_crLine)), 255);
  field->setHeight(double(o.m_fFontSize) * kFieldHeight);
  field->setLeading(Leading(o.m_fFontSize));
  field->setBounds(o.m_fWidth, o.m_fHeight);
  field->setAlignment(swf::TextAlign::Left);
  if (auto st = field->addString(FieldText(o)); !st)
    return Status::fail("The " + label + " cannot be written to an SWF file: " + st.error());
  swf::SWFDisplayItem& item = clip.add(std::move(field));
  slot = &item;
  item.setLabel(label);
  item.moveTo(double(o.m_x) - view.m_nCanvasX, double(o.m_y) - view.m_nCanvasY);
  return {};
}

namespace {
// A bitmap of the PNG picture whose bytes were read from path, decoded and
// packed at the first placement of the export.
Result<std::unique_ptr<swf::SWFBitmap>> PngBitmap(const CZoltView& view, const std::string& path,
                                                  const std::vector<std::uint8_t>& bytes, ExportSession& session) {
  auto make = [&]() -> Result<std::shared_ptr<const swf::SWFBitmap>> {
    auto pixels = MoviePngPixels(bytes, view.Services().pictures);
    if (!pixels) return pixels.status();
    auto bitmap = swf::SWFBitmap::fromArgb(pixels->width, pixels->height, pixels->argb);
    if (!bitmap) return bitmap.status();
    return std::shared_ptr<const swf::SWFBitmap>(std::move(*bitmap));
  };
  auto it = session.pngBitmaps.find(path);
  if (it == session.pngBitmaps.end()) it = session.pngBitmaps.emplace(path, make()).first;
  if (!it->second) return it->second.status();
  return (*it->second)->copy();
}
}  // namespace

void ExportImage(const CZoltView& view, const CImageObject& o, swf::SWFDisplayItem*& slot,
                 swf::SWFMovieClip& clip, const std::string& label, ExportSession& session) {
  // Opened from the path the object holds: a bare name from the current
  // directory, a path with its folder from that folder.
  auto input = swf::SWFInput::fromFile(o.m_strFile);
  if (!input) {
    // Said once per file, by name; the export goes on without it.
    if (session.missingPictures.insert(o.m_strFile).second)
      session.warnings.push_back("Couldn't find jpg file!\n\nThe " + label + " cannot be read: " + input.error() +
                                 ".\nIt is left out of the movie wherever it appears.");
    return;
  }
  auto bitmap = SniffPicture(input->bytes()) == PictureKind::Png
                    ? PngBitmap(view, o.m_strFile, input->bytes(), session)
                    : swf::SWFBitmap::fromInput(*input);
  if (!bitmap) {
    // Reported once per file; the export goes on without the picture.
    if (session.refusedPictures.insert(o.m_strFile).second)
      session.warnings.push_back("The picture " + o.m_strFile + " cannot be exported: " + bitmap.error());
    return;
  }
  (*bitmap)->setLabel(label);
  swf::SWFDisplayItem& item = clip.add(std::move(*bitmap));
  slot = &item;
  item.setLabel(label);
  item.moveTo(double(o.m_x) - view.m_nCanvasX, double(o.m_y) - view.m_nCanvasY);
  item.scaleTo(o.m_fScale, o.m_fScale);
  item.rotate(ItemDegrees(view, o.m_fAngle));
}
