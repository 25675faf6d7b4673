// A layer of the onion skin as last drawn, kept while what is drawn on it
// stays the same (platform/drawkey.h), so that redrawing the current frame
// does not draw its neighbours anew.
#pragma once
#include <memory>
#include <vector>

#include "platform/contentcache.h"
#include "platform/dc.h"
#include "platform/picture.h"

struct COnionLayer {
  std::unique_ptr<CDC> dc;
  ContentKey drawn;
  std::vector<std::shared_ptr<const Picture>> pictures;  // those the key names, held
  bool shown = false;  // its frame takes part in the onion skin now
};
