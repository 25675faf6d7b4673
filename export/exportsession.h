// What one export run keeps while it walks the animation.
#pragma once
#include <set>
#include <string>

struct ExportSession {
  // Set when something in the drawing cannot be written: nothing is saved.
  std::string fatal;
  // Pictures that could not be read or that the writer refused, fonts whose
  // names it refused: each reported once.
  std::set<std::string> missingPictures;
  std::set<std::string> refusedPictures;
  std::set<std::string> refusedFonts;
};

class CSceneObject;
// An object in the user's terms, for messages: its kind and what tells it
// apart (a text's first words, a picture's file, a path's depth), its layer
// and the keyframe it stands in, as the timeline numbers them.
std::string DescribeObject(const CSceneObject& o, int keyframe);
