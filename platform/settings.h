// Configuration values: the five sponsor-link addresses and the default
// click-through address of the exported movie. The application loads them from
// the user's settings; these are the built-in defaults.
#pragma once
#include <array>
#include <string>

struct ZoltSettings {
  std::array<std::string, 5> sponsorUrls{
      "https://www.example.com/",        "https://forex.example.com/",
      "https://shop.example.com/",       "https://games.example.com/",
      "https://hosting.example.com/"};
  // Opened by the exported movie's button unless the options dialog sets another.
  std::string clickThroughUrl = "https://www.example.com/";
  // A JPEG backup image's quality, 1..100: high enough that a banner's
  // flat colours and text show no blocks, low enough to keep it a fraction
  // of a PNG's size where a photograph makes that large.
  static constexpr int kDefaultJpegQuality = 85;
  int jpegQuality = kDefaultJpegQuality;
};

// "www.example.com" from "https://www.example.com/path"
std::string HostOf(const std::string& url);
