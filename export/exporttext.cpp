// Texts become edit-text fields in a device font known by name; pictures
// become JPEG bitmaps read from their files.
#include "export/exportsession.h"
#include "scene/imageobject.h"
#include "scene/textobject.h"
#include "swf/swf.h"
#include "view/zoltview.h"

namespace {
// A field showing text in the object's font, colour and size.
std::unique_ptr<swf::SWFTextField> Field(const CTextObject& o, std::shared_ptr<swf::SWFBrowserFont> font,
                                         std::string_view text, double boxHeight, const std::string& label,
                                         ExportSession& session) {
  auto field = swf::SWFTextField::create();
  field->setLabel(label);
  field->setFont(std::move(font));
  field->setColor(std::uint8_t(GetRValue(o.m_crLine)), std::uint8_t(GetGValue(o.m_crLine)),
                  std::uint8_t(GetBValue(o.m_crLine)), 255);
  field->setHeight(double(o.m_fFontSize) * 1.4);
  field->setBounds(o.m_fWidth, boxHeight);
  field->setAlignment(swf::TextAlign::Left);
  if (auto st = field->addString(text); !st) {
    session.fatal = "The " + label + " cannot be written to an SWF file: " + st.error();
    return nullptr;
  }
  return field;
}
}  // namespace

void CZoltView::ExportText(const CTextObject& o, swf::SWFDisplayItem*& slot, swf::SWFMovieClip& clip,
                           const std::string& label, ExportSession& session) {
  auto font = swf::SWFBrowserFont::create(o.m_strFont);
  if (!font) {
    // Left out, the rest of the movie written; said once per font.
    if (session.refusedFonts.insert(o.m_strFont).second)
      Services().dialogs.WarningBox("font def file not found!\n\nThe " + label + " uses a font whose name cannot be "
                                        "written to an SWF file (" + font.error() + "). Texts in that font are left "
                                        "out of the movie.",
                                    kExportCaption);
    return;
  }
  const std::vector<std::string_view> lines = o.Lines();
  swf::SWFDisplayItem* item = nullptr;
  if (lines.size() == 1) {
    auto field = Field(o, *font, lines[0], o.m_fHeight, label, session);
    if (!field) return;
    item = &clip.add(std::move(field));
  } else {
    // A field for each line, at the line's place in the editor: how far
    // apart a player sets the lines of one field depends on its fonts.
    const double pitch = double(o.m_fFontSize) * 3.6;
    auto block = swf::SWFMovieClip::create();
    block->setLabel(label);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].empty()) continue;
      auto field = Field(o, *font, lines[i], pitch, label, session);
      if (!field) return;
      swf::SWFDisplayItem& line = block->add(std::move(field));
      line.setLabel(label);
      line.moveTo(0, double(i) * pitch);
    }
    block->nextFrame();
    item = &clip.add(std::move(block));
  }
  slot = item;
  item->setLabel(label);
  item->moveTo(double(o.m_x) - m_nCanvasX, double(o.m_y) - m_nCanvasY);
}

void CZoltView::ExportImage(const CImageObject& o, swf::SWFDisplayItem*& slot, swf::SWFMovieClip& clip,
                            const std::string& label, ExportSession& session) {
  // Opened from the path the object holds: a bare name from the current
  // directory, a path with its folder from that folder.
  auto input = swf::SWFInput::fromFile(o.m_strFile);
  if (!input) {
    // Said once per file, by name; the export goes on without it.
    if (session.missingPictures.insert(o.m_strFile).second)
      Services().dialogs.WarningBox("Couldn't find jpg file!\n\nThe " + label + " cannot be read: " + input.error() +
                                        ".\nIt is left out of the movie wherever it appears.",
                                    kExportCaption);
    return;
  }
  auto bitmap = swf::SWFBitmap::fromInput(*input);
  if (!bitmap) {
    // Reported once per file; the export goes on without the picture.
    if (session.refusedPictures.insert(o.m_strFile).second)
      Services().dialogs.WarningBox("The picture " + o.m_strFile + " cannot be exported: " + bitmap.error(),
                                    kExportCaption);
    return;
  }
  (*bitmap)->setLabel(label);
  swf::SWFDisplayItem& item = clip.add(std::move(*bitmap));
  slot = &item;
  item.setLabel(label);
  item.moveTo(double(o.m_x) - m_nCanvasX, double(o.m_y) - m_nCanvasY);
  item.scaleTo(o.m_fScale, o.m_fScale);
  item.rotate(-double(o.m_fAngle) * 180 / double(m_fPi));
}
