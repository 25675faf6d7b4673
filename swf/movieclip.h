// A movie clip (DefineSprite): a timeline of its own. Characters added to it
// are defined at the top level of the file ahead of the clip; the clip
// itself holds only PlaceObject2, RemoveObject2, ShowFrame and End. Frame
// count = number of nextFrame calls; changes after the last one are not
// written.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "swf/bitwriter.h"
#include "swf/character.h"
#include "swf/displayitem.h"

namespace swf {

class SWFShape;
class SWFMorph;
class SWFTextField;
class SWFText;
class SWFBitmap;

class SWFMovieClip : public SWFCharacter {
 public:
  // newSWFMovieClip
  static std::unique_ptr<SWFMovieClip> create() {
    return std::unique_ptr<SWFMovieClip>(new SWFMovieClip);
  }

  // SWFMovieClip_add: the clip takes the character and places it at the
  // next depth (1, 2, ...; never reused). The item stays valid as long as
  // the clip. A bitmap is placed through a rectangle shape filled with it.
  SWFDisplayItem& add(std::unique_ptr<SWFShape> shape);
  SWFDisplayItem& add(std::unique_ptr<SWFMorph> morph);
  SWFDisplayItem& add(std::unique_ptr<SWFTextField> text);
  SWFDisplayItem& add(std::unique_ptr<SWFText> text);
  SWFDisplayItem& add(std::unique_ptr<SWFBitmap> bitmap);
  // A clip in a clip: defined ahead of this one, it plays its own frames
  // wherever it is placed, moved, turned and scaled with its item.
  SWFDisplayItem& add(std::unique_ptr<SWFMovieClip> clip);

  // Puts another character in an item's place: at its depth, with its
  // position, rotation, scale and colour transform, from the frame being
  // built on. It goes out as the old character's removal and a placement of
  // the new one at the same depth, which every player reads alike, where a
  // move that names a character is taken only between characters of one
  // kind. A shape or text takes no ratio; a morph starts at ratio 0.
  void replace(SWFDisplayItem& item, std::unique_ptr<SWFShape> shape);
  void replace(SWFDisplayItem& item, std::unique_ptr<SWFMorph> morph);
  void replace(SWFDisplayItem& item, std::unique_ptr<SWFText> text);

  // SWFMovieClip_nextFrame: writes the frame's removals, then its
  // placements and moves in depth order, then ShowFrame.
  void nextFrame();

  int frameCount() const { return frames_; }
  // The first problem met (a value out of range, too many frames or
  // depths), empty if none. Saving a movie holding the clip fails with it.
  const std::string& error() const { return error_; }

 private:
  friend class SWFDisplayItem;
  struct IdPatch {
    std::uint32_t offset;     // of a character id in tags_
    std::uint32_t character;  // index into placed_
  };

  SWFMovieClip() = default;
  Status define(detail::Definer& d) const override;
  SWFDisplayItem& place(const SWFCharacter* c);
  void replaceWith(SWFDisplayItem& item, std::unique_ptr<SWFCharacter> c, bool ratio);
  void fail(std::string message);
  void writePlacement(SWFDisplayItem& item);

  std::vector<std::unique_ptr<SWFCharacter>> owned_;
  std::vector<const SWFCharacter*> placed_;
  std::vector<std::unique_ptr<SWFDisplayItem>> items_;
  std::vector<SWFDisplayItem*> dirty_;
  std::vector<std::uint16_t> removals_;

  BitWriter tags_;  // the control tags of the finished frames
  std::vector<IdPatch> patches_;
  BitWriter scratch_;
  int frames_ = 0;
  std::uint32_t nextDepth_ = 1;
  std::string error_;
};

}  // namespace swf
