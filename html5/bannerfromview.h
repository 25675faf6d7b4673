// The banner page's content from the editor: the movie settings and every
// layer's keyframes up to the movie's last frame, with the objects they hold.
#pragma once
#include <string>
#include <vector>

#include "html5/banner.h"

class CPathObject;
class CZoltView;

namespace html5 {

// Reads the model only. Pictures that cannot go into the page are left out,
// each named once in warnings.
BannerData BannerFromView(const CZoltView& view, std::vector<std::string>& warnings);

// A path's gradient as the page's runtime paints it.
BannerGradient BannerGradientOf(const CPathObject& path);

// The CSS font-family list for an editor font face: the faces the editor
// draws with, then what a browser without them should take.
std::string CssFontFamily(const std::string& face);

}  // namespace html5
