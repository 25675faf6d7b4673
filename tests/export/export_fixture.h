// Scenes built in the editor's model directly, exported to memory and read
// back with the independent parser.
#pragma once
#include <nlohmann/json.hpp>

#include "export/exportsession.h"
#include "swf/swf.h"
#include "tests/support/scratch_files.h"
#include "tests/support/swftools.h"
#include "tests/support/view_fixture.h"
#include "tests/view/gui_app.h"

class ExportTest : public ViewTest {
 protected:
  using json = nlohmann::json;
  // The recording platform has no glyph outlines: these drawings are of
  // device-font texts, as drawings made before the movies embedded them
  // (texts with outlines are tested on Qt's platform).
  ExportTest() { view.m_bEmbedTextOutlines = false; }

  json Parse(int compression = -1) { return swftools::parseBytes(MovieBytes(view, compression)); }

  static const json& Tags(const json& movie) { return movie.at("tags"); }
  // The top-level tags of a kind, in file order.
  static std::vector<json> TagsNamed(const json& tags, const std::string& name) {
    return swftools::tagsNamed(tags, name);
  }
  // The control tags of the layer's clip (clips are written in layer order).
  static json Clip(const json& movie, int layer) { return TagsNamed(Tags(movie), "DefineSprite").at(std::size_t(layer)); }

  // A layer with keyframes at keys and its span ending at last.
  void Keys(int layer, int last, std::initializer_list<int> keys, bool tweenFirst = false) {
    SetSpan(layer, last, keys);
    if (tweenFirst) {
      int k0 = *keys.begin(), k1 = view.NextKeyframe(layer, k0);
      for (int f = k0; f < k1; ++f) view.GetCell(layer, f).m_bTween = 1;
    }
    for (int k : keys) view.UpdateEmptyFlag(layer, k);
  }
};
