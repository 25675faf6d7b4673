// Replacing a file all at once: the bytes go to a temporary file in the
// target's folder, which is then renamed over the target. A failure at any
// step removes the temporary file and leaves the target as it was.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "swf/result.h"

namespace swf::detail {

// The error names the file and the system's reason.
Status writeFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size);

}  // namespace swf::detail
