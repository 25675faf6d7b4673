// What a redraw of the window drew below the panels, up to one of the frame's
// objects: the picture as it stood there and the key of every call that made
// it (platform/drawkey.h). A later redraw whose calls begin with the same key
// starts from that picture and draws only the objects after it. While a shape
// is dragged, the objects beneath it are not drawn again at every step.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/drawkey.h"
#include "platform/picture.h"

struct CKeptDrawing {
  std::unique_ptr<CDC> picture;  // null until something is kept
  std::string key;               // the calls' key up to the kept object
  std::size_t objects = 0;       // the frame's objects the picture holds
  CDrawKeyDC::Selections selected;  // what those calls left selected
  std::vector<std::shared_ptr<const Picture>> pictures;  // those the key names, held
  // The whole key of the latest redraw: where the next one first differs
  // from it is where the picture is best kept.
  std::string latest;
};
