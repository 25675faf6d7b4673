// Pictures for the page: the bytes of a picture file as a data: URI the
// browser shows as the editor does. JPEG files lose their metadata segments
// (orientation, colour profile, camera data), which the editor does not apply
// either and which only make the page larger; PNG files go in as they are.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/result.h"

namespace html5 {

// A data: URI of the file's picture; fails with the reason.
Result<std::string> PictureDataUri(const std::string& path);

// The same for bytes already read.
Result<std::string> PictureDataUri(const std::vector<std::uint8_t>& bytes);

// JPEG bytes without their APP1..APP13, APP15 and comment segments. Bytes
// whose header cannot be walked are returned as they are.
std::vector<std::uint8_t> StripJpegMetadata(const std::vector<std::uint8_t>& jpeg);

}  // namespace html5
