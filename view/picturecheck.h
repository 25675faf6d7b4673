// Whether a picture file can go into the movie: the export embeds pictures
// as they are, so only what the SWF writer reads is placed.
#pragma once
#include <string>

// Empty when the file at path is a picture the export can write; otherwise
// why not, in words for the user.
std::string WhyPictureCannotBeExported(const std::string& path);
