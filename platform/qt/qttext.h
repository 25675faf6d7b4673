// A line of text's metrics in a font, worked out once per font and text
// (measuring a text lays it out anew each time).
#pragma once
#include <QPainter>
#include <QString>
#include <string_view>

#include "platform/contentcache.h"
#include "platform/dc.h"

struct TextShape {
  QString text;
  int ascent = 0, advance = 0, height = 0;
};

// The shape of text in the painter's font, which is the font of the logical
// font `font` on the painter's device.
const TextShape& ShapeOfText(const QPainter& painter, const CFont& font, std::string_view text);

void AddFont(ContentKey& key, const CFont& font);
