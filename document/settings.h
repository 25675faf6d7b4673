// What a drawing keeps besides its frames: the movie settings of the options
// dialog and the swatch colours new shapes take.
#pragma once
#include <string>

#include "platform/host.h"
#include "platform/types.h"

class CZoltView;

// The movie settings as the options dialog edits them, and the swatches.
struct DocumentSettings : OptionsData {
  COLORREF lineColor = 0, fillColor = 0;
  friend bool operator==(const DocumentSettings&, const DocumentSettings&) = default;
};

// The ranges the options dialog keeps the movie settings in.
namespace settings_limits {
constexpr int kMaxWidth = 1200;
constexpr int kMaxHeight = 999;
constexpr int kMaxRate = 200;
constexpr int kMinCompression = -1, kMaxCompression = 9;
constexpr int kMaxPlays = 99;      // 0: for ever
constexpr int kMaxEndFrame = 499;  // 0: the last frame in use
// The longest click-through address an exported movie can carry.
constexpr std::size_t kMaxUrlBytes = 65527;
}  // namespace settings_limits

DocumentSettings SettingsOf(const CZoltView& view);
void ApplySettings(CZoltView& view, const DocumentSettings& settings);
