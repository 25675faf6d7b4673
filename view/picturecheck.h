// Whether a picture file can go into the movie: the export embeds pictures
// as they are, so only what the SWF writer reads is placed.
#pragma once
#include <cstdint>
#include <string>

// Pictures larger than this are not read at all.
constexpr std::uintmax_t kMaxPictureFileBytes = std::uintmax_t(64) << 20;

// Empty when the file at path is a picture the export can write; otherwise
// why not, in words for the user.
std::string WhyPictureCannotBeExported(const std::string& path);
