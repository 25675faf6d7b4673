// Colours in a drawing file: "#rrggbb" for the editor's COLORREF values,
// "#aarrggbb" for gradient stops.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/types.h"

std::string ColorText(COLORREF c);
std::string ArgbText(ARGB c);
std::optional<COLORREF> ParseColor(std::string_view text);
std::optional<ARGB> ParseArgb(std::string_view text);
