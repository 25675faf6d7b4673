// The banner as one self-contained HTML page: a canvas of the movie's size,
// the banner's content as compact JSON (docs/page-format.md), deflated and
// in base64, and the runtime that plays it. Nothing in it refers to another
// file or host.
#pragma once
#include <string>

#include "html5/banner.h"

namespace html5 {

// title is shown as the page's title (plain text; it is escaped here).
std::string BannerPage(const BannerData& banner, const std::string& title);

// The content as the runtime reads it once inflated (the page holds this
// text deflated by zlib, in base64).
std::string BannerJson(const BannerData& banner);

// Text for an HTML element or attribute value: &, <, >, " and ' as character
// references, invalid UTF-8 as U+FFFD.
std::string HtmlText(const std::string& utf8);

}  // namespace html5
