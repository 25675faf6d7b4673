// The two panel pictures: the tool palette (49 x 700) and the timeline
// background (1201 x 120), drawn with device-context primitives. The view
// makes each once and keeps it (they never change), copying from it on
// every redraw.
#pragma once
#include <memory>
#include <optional>

#include "platform/dc.h"
#include "platform/host.h"

constexpr int kPaletteArtWidth = 49;
constexpr int kPaletteArtHeight = 700;
constexpr int kTimelineArtWidth = 1201;
constexpr int kTimelineArtHeight = 120;

// Where a tool's cell sits in the palette picture: the top-left corner of the
// 20 x 17 selection mark, y relative to the palette's top edge.
struct ToolMark {
  int x;
  int y;
};
// nullopt for a value that is no tool.
std::optional<ToolMark> ToolMarkOf(int tool);

void DrawPaletteArt(CDC& dc);
void DrawTimelineArt(CDC& dc);

std::unique_ptr<CDC> MakePaletteArt(IViewWindow& window);
std::unique_ptr<CDC> MakeTimelineArt(IViewWindow& window);
