// A morph shape (DefineMorphShape): a start and an end shape that a player
// blends by the placement's ratio. Both are drawn with the usual SWFShape
// calls. The start shape's styles and style changes are the morph's; the
// end shape gives the end colours, widths and gradient placements of the
// styles with the same index (or none at all, for the start ones unchanged),
// and the end positions of the edges. The two must have the same number of
// edges; the n-th edges pair up, a straight one with a curve making both
// curves.
#pragma once
#include <memory>

#include "swf/character.h"
#include "swf/shape.h"

namespace swf {

class SWFMorph : public SWFCharacter {
 public:
  // newSWFMorphShape
  static std::unique_ptr<SWFMorph> create() { return std::unique_ptr<SWFMorph>(new SWFMorph); }

  // SWFMorph_getShape1 / SWFMorph_getShape2; owned by the morph.
  SWFShape& getShape1() { return *start_; }
  SWFShape& getShape2() { return *end_; }

 private:
  SWFMorph() : start_(SWFShape::create()), end_(SWFShape::create()) {}
  Status define(detail::Definer& d) const override;

  std::unique_ptr<SWFShape> start_, end_;
};

}  // namespace swf
