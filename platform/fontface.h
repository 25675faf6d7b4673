// Font faces as the editor keeps them: by the family name a user sees.
#pragma once
#include <string>
#include <string_view>

// The family of a face named as a font database names a family that
// several foundries make, "Nimbus Sans [URW ]": "Nimbus Sans". Such a
// foundry may make only some styles (there, the italics), and a player or a
// browser knows the family by its plain name. Other names are kept.
std::string FaceFamily(std::string_view face);
