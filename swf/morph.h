// A morph shape (DefineMorphShape): a start and an end shape that a player
// blends by the placement's ratio. Both are drawn with the usual SWFShape
// calls. The start shape's styles and style changes are the morph's; the
// end shape gives the end colours, widths and gradient placements of the
// styles with the same index (or none at all, for the start ones unchanged),
// and the end positions of the edges. The two must have the same number of
// edges; the n-th edges pair up, a straight one with a curve making both
// curves.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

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

  // The steps of define that read the two shapes' styles. The end styles
  // are the end shape's own, or the start ones when it has none.
  const std::vector<std::unique_ptr<SWFFillStyle>>& endFills() const;
  const std::vector<SWFShape::LineStyle>& endLines() const;
  // Both shapes drawn without a fault, and their styles pairing up, index
  // for index.
  Status checkStylePairs() const;
  // The fill and line style arrays, each style with its start and end values.
  Status writeStyles(BitWriter& out) const;
  Status writeFillPair(BitWriter& out, std::size_t i, const SWFFillStyle& f1, const SWFFillStyle& f2,
                       const Rect& edges1, const Rect& edges2) const;
  // Half of each line style's width, the start shape's or the end shape's.
  std::vector<std::int32_t> halfLineWidths(bool end) const;

  std::unique_ptr<SWFShape> start_, end_;
};

}  // namespace swf
