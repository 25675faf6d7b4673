#include "platform/fontface.h"

std::string FaceFamily(std::string_view face) {
  if (face.empty() || face.back() != ']') return std::string(face);
  const std::size_t open = face.rfind(" [");
  if (open == std::string_view::npos || open == 0) return std::string(face);
  return std::string(face.substr(0, open));
}
