// How many characters a movie needs, counted from the drawing's keyframes as
// the export would define them, without building any of them: a movie the
// file cannot hold is refused before the work and the memory of building
// it. Each count follows the export's own choices (exportobject.cpp,
// exporttext.cpp, exportdriver.cpp); the export's tests check the count
// against the characters a movie really defines.
#include <filesystem>
#include <map>

#include "export/swfexport.h"
#include "platform/fontface.h"
#include "scene/imageobject.h"
#include "scene/textobject.h"
#include "swf/swf.h"
#include "view/zoltview.h"

namespace {
// A layer's clip; the button and the shape it is pressed on.
constexpr std::size_t kPerLayer = 1, kButton = 2;

// What one keyframe object adds: a path its shape or morph shape; a text its
// field and the font the field names, unless the font's name cannot be
// written (the text is left out); a picture its bitmap and the shape that
// shows it, unless its file is not there (left out too). A file that is
// there but proves unreadable is counted: the count may then be one or two
// above what the movie holds.
//
// A text drawn from its glyphs' outlines is one static text, and the movie
// has one font for each face those texts use; it is counted as the text
// alone, with one font for all, because which faces the texts fall to is
// known only once their glyphs are laid out. Its in-betweens that need
// characters of their own (a text re-set for its size, a gradient that a
// tween moves off its shape's) are known only once built. So with outlines
// the count is never above what the movie holds: what it refuses the movie
// could not hold, and the rest is refused by the build as it goes.
struct Counter {
  bool outlines = false;
  bool anyText = false;
  std::map<std::string, bool> pictureThere, fontWritable;

  std::size_t Of(const CSceneObject& o) {
    switch (o.m_type) {
      case OT_PATH:
        return 1;
      case OT_TEXT: {
        if (outlines) return anyText ? 1 : (anyText = true, 2);
        const std::string& font = static_cast<const CTextObject&>(o).m_strFont;
        auto [it, added] = fontWritable.try_emplace(font, false);
        if (added) it->second = swf::SWFBrowserFont::create(FaceFamily(font)).ok();
        return it->second ? 2 : 0;
      }
      case OT_IMAGE: {
        const std::string& file = static_cast<const CImageObject&>(o).m_strFile;
        auto [it, added] = pictureThere.try_emplace(file, false);
        std::error_code ec;
        if (added) it->second = std::filesystem::is_regular_file(file, ec);
        return it->second ? 2 : 0;
      }
      default:
        return 0;
    }
  }
};
}  // namespace

std::size_t CountMovieCharacters(const CZoltView& view) {
  Counter counter;
  counter.outlines = view.m_bEmbedTextOutlines;
  std::size_t count = kButton + kPerLayer * std::size_t(view.m_nLayerCount);
  const int last = view.LastUsedFrame();
  for (int layer = 0; layer < view.m_nLayerCount; ++layer)
    for (int f = 1; f <= last; ++f) {
      if (!view.GetCell(layer, f).m_bKeyframe) continue;
      for (const auto& o : view.FrameList(f))
        if (o->m_nDepth / 100 == layer) count += counter.Of(*o);
    }
  return count;
}

Status CheckMovieCharacters(const CZoltView& view) {
  const std::size_t count = CountMovieCharacters(view);
  if (count <= kMaxMovieCharacters) return {};
  // Short enough for the status bar, whole.
  return Status::fail("The movie would need " + std::to_string(count) + " characters, more than the " +
                      std::to_string(kMaxMovieCharacters) + " an SWF file holds: use fewer objects or keyframes.");
}
