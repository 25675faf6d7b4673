// The banner as one self-contained HTML page: a canvas of the movie's size,
// the banner's content as JSON, and the runtime that plays it. Nothing in it
// refers to another file or host.
#pragma once
#include <string>
#include <string_view>

#include "html5/banner.h"

namespace html5 {

struct PageOptions {
  // Declares `var clickTag = "<the movie's address>";` in the head, as the
  // ad networks that fill in their click address look for it.
  bool declareClickTag = false;
};

// title is shown as the page's title (plain text; it is escaped here).
std::string BannerPage(const BannerData& banner, const std::string& title, const PageOptions& options = {});

// The clickTag declaration's script, as it stands in the page.
std::string ClickTagScript(const BannerData& banner);

// "sha256-...": how the page's content security policy names a script it
// lets run.
std::string ScriptHash(std::string_view script);

// A JavaScript string literal of the text that reads as it: quotes,
// backslashes and '<' (which could end the script element) escaped, and
// every character outside printable ASCII as \u{...}; invalid UTF-8 as U+FFFD.
std::string ScriptString(const std::string& utf8);

// The content as the runtime reads it (the page holds exactly this text).
std::string BannerJson(const BannerData& banner);

// Text for an HTML element or attribute value: &, <, >, " and ' as character
// references, invalid UTF-8 as U+FFFD.
std::string HtmlText(const std::string& utf8);

}  // namespace html5
