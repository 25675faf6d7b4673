// A character placed on a clip's timeline. Changes are collected until the
// clip's nextFrame, which writes them as one PlaceObject2: the first time
// with the character, its matrix (and its colour transform and ratio when
// they were set); later, as a move carrying only what changed.
//
// The matrix is built from position, rotation and scale, scale first along
// the item's own axes, then rotation: for rotation r (positive turns
// counter-clockwise on screen) and scale (sx, sy), a = sx·cos r,
// b = -sx·sin r, c = sy·sin r, d = sy·cos r, each rounded down to 16.16, and
// the translation is the position in twips.
#pragma once
#include <cstdint>
#include <string>

#include "swf/records.h"

namespace swf {

class SWFMovieClip;

class SWFDisplayItem {
 public:
  SWFDisplayItem(const SWFDisplayItem&) = delete;
  SWFDisplayItem& operator=(const SWFDisplayItem&) = delete;

  // SWFDisplayItem_moveTo: position of the item's origin, pixels.
  void moveTo(double x, double y);
  // SWFDisplayItem_rotate: adds to the rotation, degrees.
  void rotate(double degrees);
  // SWFDisplayItem_rotateTo: degrees.
  void rotateTo(double degrees);
  // SWFDisplayItem_scaleTo
  void scaleTo(double sx, double sy);
  void scaleTo(double s) { scaleTo(s, s); }
  // SWFDisplayItem_setRatio: morph position 0..1 (clamped), stored as
  // floor(r × 65535).
  void setRatio(double ratio);
  // SWFDisplayItem_setColorMult: multiplies each channel of what the item
  // shows (1 leaves it; alpha 0.5 draws it half transparent). Stored 8.8,
  // rounded to the nearest 1/256, within -64..64.
  void setColorMult(double r, double g, double b, double a);
  // SWFDisplayItem_setColorAdd: adds to each channel after the multiply, in
  // channel units (255 is full), rounded, within -16384..16383.
  // An item whose transform leaves every colour as it is carries none, so
  // movies that never set one keep their bytes.
  void setColorAdd(double r, double g, double b, double a);
  // SWFDisplayItem_remove: a RemoveObject2 in the frame being built, ahead
  // of its placements. The item then ignores further calls.
  void remove();

  // What the item shows in its user's terms, named when the item cannot be
  // written.
  void setLabel(std::string label) { label_ = std::move(label); }

  std::uint16_t depth() const { return depth_; }
  bool removed() const { return removed_; }

 private:
  friend class SWFMovieClip;
  SWFDisplayItem(SWFMovieClip* clip, std::uint16_t depth, std::uint32_t character)
      : clip_(clip), depth_(depth), character_(character) {}
  void touch();
  bool matrix(Matrix& m) const;
  bool cxform(Cxform& c) const;

  SWFMovieClip* clip_;
  std::uint16_t depth_;
  std::uint32_t character_;  // index into the clip's placed characters
  std::string label_;
  double x_ = 0, y_ = 0, rotation_ = 0, sx_ = 1, sy_ = 1;
  double mul_[4] = {1, 1, 1, 1}, add_[4] = {0, 0, 0, 0};  // red, green, blue, alpha
  std::uint16_t ratio_ = 0;
  bool hasRatio_ = false;
  bool placed_ = false, removed_ = false, dirty_ = false, badValue_ = false;
  Matrix shownMatrix_;
  Cxform shownCxform_;  // a new placement starts with none
  std::uint16_t shownRatio_ = 0;
  bool ratioShown_ = false;
};

}  // namespace swf
