// Sizes as a user reads them in the status bar and on the command line.
#pragma once
#include <cstdint>
#include <string>

namespace delivery {

inline constexpr std::uint64_t kKB = 1024;
inline constexpr std::uint64_t kMB = 1024 * 1024;

// "850 bytes", "12.4 KB", "5 MB": kilobytes of 1024 bytes, as the ad
// networks' upload checks count them. A fraction is rounded up, so that a
// size over a limit never reads as the limit itself.
std::string formatSize(std::uint64_t bytes);

}  // namespace delivery
