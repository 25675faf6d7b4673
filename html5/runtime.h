// The banner runtime (runtime.js), built into the program.
#pragma once
#include <string_view>

namespace html5 {
std::string_view BannerRuntime();
// "sha256-...": the digest of BannerRuntime(), by which the page's content
// security policy lets it run and nothing else.
std::string_view BannerRuntimeHash();
}
