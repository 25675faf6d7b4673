// A view on platforms that show nothing, a folder of the test's own, and
// helpers to save, open and export drawings.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "document/fatfile.h"
#include "document/fatformat.h"
#include "document/snapshot.h"
#include "export/exportsession.h"
#include "swf/swf.h"
#include "tests/support/scratch_files.h"
#include "tests/support/scripted_host.h"
#include "tests/support/view_fixture.h"

namespace fs = std::filesystem;

class DocumentTest : public ViewTest {
 protected:
  std::string In(const std::string& name) const { return (dir / name).string(); }
  // The bytes the view's drawing saves to path.
  std::string Save(const CZoltView& v, const std::string& path) {
    Status s = SaveFatFile(v, path);
    EXPECT_TRUE(s.ok()) << s.error();
    return ReadFile(path);
  }
  // Opens path into v; fails the test when it cannot.
  LoadedDrawing OpenInto(CZoltView& v, const std::string& path) {
    auto loaded = LoadFatFile(path);
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    if (!loaded) return {};
    std::vector<std::string> missing = loaded->missingPictures;
    ShowDrawing(v, std::move(loaded->drawing));
    return LoadedDrawing{{}, missing};
  }

  ScratchDir scratch{"zoltdoc"};
  const fs::path dir = scratch.path;
};

#include <QImage>
#include <nlohmann/json.hpp>

#include "document/gzip.h"
#include "tests/support/swftools.h"

// A small JPEG picture written to path.
inline void WriteJpeg(const std::string& path, Qt::GlobalColor color = Qt::darkCyan) {
  fs::create_directories(fs::path(path).parent_path());
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(color);
  WriteFile(path, swftools::jpegBytes(image));
}

// A drawing file's lines as JSON values, and back.
inline std::vector<nlohmann::json> LinesOf(const std::string& fileBytes) {
  auto text = Gunzip(reinterpret_cast<const std::uint8_t*>(fileBytes.data()), fileBytes.size(), 1u << 30);
  EXPECT_TRUE(text.ok()) << text.error();
  std::vector<nlohmann::json> lines;
  std::istringstream in(text.ok() ? *text : std::string());
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}
inline std::string Packed(const std::vector<nlohmann::json>& lines) {
  std::string text;
  for (const auto& l : lines) text += l.dump() + "\n";
  auto packed = Gzip(text);
  return std::string(packed->begin(), packed->end());
}
