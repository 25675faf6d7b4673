// The banner runtime (runtime.js), built into the program.
#pragma once
#include <string_view>

namespace html5 {
std::string_view BannerRuntime();
}
