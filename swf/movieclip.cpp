#include "swf/movieclip.h"

#include <algorithm>

#include "swf/bitmap.h"
#include "swf/definer.h"
#include "swf/morph.h"
#include "swf/records.h"
#include "swf/shape.h"
#include "swf/statictext.h"
#include "swf/text.h"

namespace swf {

namespace {

enum : std::uint8_t {
  kPlaceMove = 0x01,
  kPlaceHasCharacter = 0x02,
  kPlaceHasMatrix = 0x04,
  kPlaceHasColorTransform = 0x08,
  kPlaceHasRatio = 0x10,
};

}  // namespace

void SWFMovieClip::fail(std::string message) {
  if (error_.empty()) error_ = std::move(message);
}

SWFDisplayItem& SWFMovieClip::place(const SWFCharacter* c) {
  std::uint16_t depth = 0;
  if (!c) {
    fail("nothing to add");
  } else if (nextDepth_ > 0xFFFF) {
    fail("more than 65535 depths");
  } else {
    depth = std::uint16_t(nextDepth_++);
  }
  placed_.push_back(c);
  items_.emplace_back(new SWFDisplayItem(this, depth, std::uint32_t(placed_.size() - 1)));
  SWFDisplayItem& item = *items_.back();
  if (depth == 0) {
    item.removed_ = true;  // inert: never written
  } else {
    item.touch();
  }
  return item;
}

SWFDisplayItem& SWFMovieClip::add(std::unique_ptr<SWFShape> shape) {
  const SWFCharacter* c = shape.get();
  if (shape) owned_.push_back(std::move(shape));
  return place(c);
}

SWFDisplayItem& SWFMovieClip::add(std::unique_ptr<SWFMorph> morph) {
  const SWFCharacter* c = morph.get();
  if (morph) owned_.push_back(std::move(morph));
  return place(c);
}

SWFDisplayItem& SWFMovieClip::add(std::unique_ptr<SWFTextField> text) {
  const SWFCharacter* c = text.get();
  if (text) owned_.push_back(std::move(text));
  return place(c);
}

SWFDisplayItem& SWFMovieClip::add(std::unique_ptr<SWFText> text) {
  const SWFCharacter* c = text.get();
  if (text) owned_.push_back(std::move(text));
  return place(c);
}

SWFDisplayItem& SWFMovieClip::add(std::unique_ptr<SWFBitmap> bitmap) {
  if (!bitmap) return place(nullptr);
  auto shape = detail::bitmapShape(*bitmap);
  const SWFCharacter* c = shape.get();
  owned_.push_back(std::move(bitmap));
  owned_.push_back(std::move(shape));
  return place(c);
}

SWFDisplayItem& SWFMovieClip::add(std::unique_ptr<SWFMovieClip> clip) {
  const SWFCharacter* c = clip.get();
  if (clip) owned_.push_back(std::move(clip));
  return place(c);
}

void SWFMovieClip::replaceWith(SWFDisplayItem& item, std::unique_ptr<SWFCharacter> c, bool ratio) {
  if (item.clip_ != this || item.removed_ || !c) return;
  if (item.placed_) removals_.push_back(item.depth_);
  placed_.push_back(c.get());
  owned_.push_back(std::move(c));
  item.character_ = std::uint32_t(placed_.size() - 1);
  item.placed_ = false;
  item.shownCxform_ = Cxform{};
  item.ratioShown_ = false;
  item.hasRatio_ = ratio;
  item.ratio_ = 0;
  item.touch();
}

void SWFMovieClip::replace(SWFDisplayItem& item, std::unique_ptr<SWFShape> shape) {
  replaceWith(item, std::move(shape), false);
}

void SWFMovieClip::replace(SWFDisplayItem& item, std::unique_ptr<SWFMorph> morph) {
  replaceWith(item, std::move(morph), true);
}

void SWFMovieClip::replace(SWFDisplayItem& item, std::unique_ptr<SWFText> text) {
  replaceWith(item, std::move(text), false);
}

void SWFMovieClip::writePlacement(SWFDisplayItem& item) {
  Matrix m;
  Cxform cx;
  const bool matrixOk = item.matrix(m), cxformOk = matrixOk && item.cxform(cx);
  if (!cxformOk) {
    fail("display item at depth " + std::to_string(item.depth_) +
         (item.label_.empty() ? std::string() : " (" + item.label_ + ")") + " in frame " +
         std::to_string(frames_ + 1) +
         (matrixOk ? ": colour transform out of range" : ": position, rotation, scale or ratio out of range"));
    return;
  }
  // Before its first placement the item shows the identity transform.
  const bool newCxform = cx != item.shownCxform_;
  std::uint8_t flags;
  if (!item.placed_) {
    flags = kPlaceHasCharacter | kPlaceHasMatrix | (newCxform ? kPlaceHasColorTransform : 0) |
            (item.hasRatio_ ? kPlaceHasRatio : 0);
  } else {
    flags = kPlaceMove;
    if (m != item.shownMatrix_) flags |= kPlaceHasMatrix;
    if (newCxform) flags |= kPlaceHasColorTransform;
    if (item.hasRatio_ && (!item.ratioShown_ || item.ratio_ != item.shownRatio_)) flags |= kPlaceHasRatio;
    if (flags == kPlaceMove) return;  // nothing changed after all
  }
  scratch_.clear();
  scratch_.u8(flags);
  scratch_.u16(item.depth_);
  std::size_t idAt = scratch_.size();
  if (flags & kPlaceHasCharacter) scratch_.u16(0);  // the id is known only when saving
  if (flags & kPlaceHasMatrix) writeMatrix(scratch_, m);
  if (flags & kPlaceHasColorTransform) writeCxformWithAlpha(scratch_, cx);
  if (flags & kPlaceHasRatio) scratch_.u16(item.ratio_);
  const auto& body = scratch_.bytes();
  writeTagHeader(tags_, kTagPlaceObject2, body.size());
  if (flags & kPlaceHasCharacter)
    patches_.push_back(IdPatch{std::uint32_t(tags_.size() + idAt), item.character_});
  tags_.append(body);

  item.placed_ = true;
  item.shownMatrix_ = m;
  item.shownCxform_ = cx;
  if (flags & kPlaceHasRatio) item.shownRatio_ = item.ratio_, item.ratioShown_ = true;
}

void SWFMovieClip::nextFrame() {
  if (frames_ == 0xFFFF) {
    fail("more than 65535 frames");
    return;
  }
  for (std::uint16_t depth : removals_) {
    writeTagHeader(tags_, kTagRemoveObject2, 2);
    tags_.u16(depth);
  }
  removals_.clear();
  std::sort(dirty_.begin(), dirty_.end(),
            [](const SWFDisplayItem* a, const SWFDisplayItem* b) { return a->depth_ < b->depth_; });
  for (SWFDisplayItem* item : dirty_) {
    item->dirty_ = false;
    if (!item->removed_) writePlacement(*item);
  }
  dirty_.clear();
  writeTagHeader(tags_, kTagShowFrame, 0);
  ++frames_;
}

Status SWFMovieClip::define(detail::Definer& d) const {
  if (!error_.empty()) return Status::fail("movie clip: " + error_);
  for (const auto& c : owned_) {
    auto id = d.require(*c);
    if (!id) return id.status();
  }
  std::vector<std::uint16_t> ids(placed_.size(), 0);
  for (std::size_t i = 0; i < placed_.size(); ++i) {
    if (!placed_[i]) continue;
    auto id = d.require(*placed_[i]);
    if (!id) return id.status();
    ids[i] = *id;
  }
  auto id = d.assign(*this);
  if (!id) return id.status();

  // Written straight into the file, the frames copied once and their ids
  // filled in place.
  BitWriter& out = d.out();
  const std::vector<std::uint8_t>& bytes = tags_.written();
  writeTagHeader(out, kTagDefineSprite, 2 + 2 + bytes.size() + 2);
  out.u16(*id);
  out.u16(std::uint16_t(frames_));
  std::size_t base = out.size();
  out.append(bytes);
  for (const IdPatch& p : patches_) out.patchU16(base + p.offset, ids[p.character]);
  writeTagHeader(out, kTagEnd, 0);
  return {};
}

}  // namespace swf
