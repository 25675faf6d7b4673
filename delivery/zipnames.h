// The names a package's files may have. Ad servers unpack the package on
// systems of every kind and refer to its files from the page, so a name is
// kept to what every one of them reads the same way: ASCII letters, digits,
// '.', '_' and '-', at the package's root (no folders), and unique even where
// case is not told apart.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace delivery {

// Longer names are refused: most file systems take no more.
inline constexpr std::size_t kMaxEntryNameLength = 255;

// Fine, or why name may not name a file in a package.
Status checkEntryName(std::string_view name);

// Each name valid and none repeated (ignoring case); at least one.
Status checkEntryNames(const std::vector<std::string>& names);

}  // namespace delivery
