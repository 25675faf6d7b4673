// The files an installation of Zolt holds, relative to its prefix: the same
// for `cmake --install` and for the Debian package under /usr.
#pragma once
#include <set>
#include <string>

// The hicolor theme's usual fixed sizes, besides the scalable SVG.
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

inline std::set<std::string> ExpectedInstalledFiles() {
  std::set<std::string> files = {
      "bin/zolt",
      "share/applications/zolt.desktop",
      "share/mime/packages/zolt.xml",
      "share/man/man1/zolt.1.gz",
      "share/doc/zolt/README.md",
      "share/doc/zolt/docs/fat-format.md",
      "share/doc/zolt/docs/screenshot.png",
      "share/icons/hicolor/scalable/apps/zolt.svg",
      "share/icons/hicolor/scalable/mimetypes/application-x-zolt-drawing.svg",
  };
  for (int size : kIconSizes) {
    const std::string dir = "share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size);
    files.insert(dir + "/apps/zolt.png");
    files.insert(dir + "/mimetypes/application-x-zolt-drawing.png");
  }
  return files;
}
