// What one export run keeps while it walks the animation.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/result.h"
#include "swf/bitmap.h"

struct ExportSession {
  // What the movie lacks, in words for the user, in the order met: a picture
  // that could not be read or that the writer refused, a font whose name it
  // refused. The movie is still written; the command says each.
  std::vector<std::string> warnings;
  // Each such picture and font, so that it is said once.
  std::set<std::string> missingPictures;
  std::set<std::string> refusedPictures;
  std::set<std::string> refusedFonts;
  // Each PNG picture's bitmap, its file decoded and packed once however
  // many keyframes place it; or why it cannot be.
  std::map<std::string, Result<std::shared_ptr<const swf::SWFBitmap>>> pngBitmaps;
};

class CSceneObject;
// An object in the user's terms, for messages: its kind and what tells it
// apart (a text's first words, a picture's file, a path's depth), its layer
// and the keyframe it stands in, as the timeline numbers them.
std::string DescribeObject(const CSceneObject& o, int keyframe);
