// Whether a picture file can go into the movie: the export embeds a JPEG's
// bytes as they are and a PNG's pixels without loss, so only what the SWF
// writer reads, and what the PNG decoder decodes within the movie's limits,
// is placed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/result.h"
#include "platform/picture.h"

// Empty when the file at path is a picture the export can write; otherwise
// why not, in words for the user. decoder: the platform's PNG decoder (null
// where there is none: a PNG is then refused).
std::string WhyPictureCannotBeExported(const std::string& path, const IPictureDecoder* decoder);

// The pixels of a PNG file's bytes as the movie keeps them: within
// limits::kMaxPictureSide on a side.
Result<PicturePixels> MoviePngPixels(const std::vector<std::uint8_t>& bytes, const IPictureDecoder* decoder);
