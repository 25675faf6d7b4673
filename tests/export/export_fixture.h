// Scenes built in the editor's model directly, exported to memory and read
// back with the independent parser.
#pragma once
#include <QGuiApplication>
#include <nlohmann/json.hpp>

#include "export/exportsession.h"
#include "swf/swf.h"
#include "tests/support/swftools.h"
#include "tests/support/view_fixture.h"

class ExportTest : public ViewTest {
 protected:
  using json = nlohmann::json;

  // Pictures are written and read with Qt's image plugins, which need an
  // application object.
  static void NeedGuiApplication() {
    static int argc = 1;
    static char arg0[] = "export_tests";
    static char* argv[] = {arg0, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
  }

  // The movie the current model exports, as bytes; fails the test when the
  // export refuses.
  std::vector<std::uint8_t> ExportBytes(int compression = -1) {
    ExportSession session;
    auto movie = view.BuildMovie(session);
    EXPECT_TRUE(movie) << session.fatal;
    if (!movie) return {};
    auto bytes = movie->saveToMemory(compression);
    EXPECT_TRUE(bytes.ok()) << bytes.error();
    return bytes.ok() ? *bytes : std::vector<std::uint8_t>{};
  }
  json Parse(int compression = -1) { return swftools::parseBytes(ExportBytes(compression)); }

  static const json& Tags(const json& movie) { return movie.at("tags"); }
  // The top-level tags of a kind, in file order.
  static std::vector<json> TagsNamed(const json& tags, const std::string& name) {
    std::vector<json> out;
    for (const auto& t : tags)
      if (t.at("tag") == name) out.push_back(t);
    return out;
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
