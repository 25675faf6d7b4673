// Shapes the parser and player suites draw their movies with.
#pragma once
#include <memory>

#include "swf/swf.h"

// A w x h rectangle at (x, y) pixels, filled with c on its right.
inline std::unique_ptr<swf::SWFShape> box(double x, double y, double w, double h, swf::Rgba c) {
  auto s = swf::SWFShape::create();
  s->setRightFill(s->addSolidFill(c.r, c.g, c.b, c.a));
  s->movePenTo(x, y);
  s->drawLine(w, 0);
  s->drawLine(0, h);
  s->drawLine(-w, 0);
  s->drawLine(0, -h);
  return s;
}
