#include "platform/qt/qttext.h"

#include <QFontMetrics>

void AddFont(ContentKey& key, const CFont& font) {
  key.Add(font.height).Add(font.weight).Add(font.italic).Add(font.outlines).AddArray(font.face.data(), font.face.size());
}

const TextShape& ShapeOfText(const QPainter& painter, const CFont& font, std::string_view text) {
  static ContentCache<TextShape> shapes(4u << 20);
  ContentKey key;
  AddFont(key, font);
  key.AddArray(text.data(), text.size());
  if (const auto* device = painter.device()) key.Add(device->logicalDpiX()).Add(device->logicalDpiY());
  if (const TextShape* kept = shapes.Find(key)) return *kept;
  TextShape s;
  s.text = QString::fromUtf8(text.data(), qsizetype(text.size()));
  const QFontMetrics fm(painter.font());
  s.ascent = fm.ascent();
  s.height = fm.height();
  s.advance = fm.horizontalAdvance(s.text);
  const std::size_t cost = sizeof(TextShape) + std::size_t(s.text.size()) * 2 + key.Bytes().size();
  if (const TextShape* kept = shapes.Insert(std::move(key), s, cost)) return *kept;
  static TextShape unkept;  // too big to keep (a text of megabytes)
  unkept = std::move(s);
  return unkept;
}
