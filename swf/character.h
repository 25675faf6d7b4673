// The base of everything that has a character id: shapes, morph shapes,
// bitmaps, fonts, text fields, clips and buttons. Ids are handed out when a
// movie is written, in the order the definitions land in the file, so a
// character can be built in any order and saved more than once.
#pragma once
#include <string>

#include "swf/result.h"

namespace swf {

namespace detail {
class Definer;
}

class SWFCharacter {
 public:
  virtual ~SWFCharacter() = default;
  SWFCharacter(const SWFCharacter&) = delete;
  SWFCharacter& operator=(const SWFCharacter&) = delete;

  // What the character stands for in its user's terms; a failure to write
  // it names the label first.
  void setLabel(std::string label) { label_ = std::move(label); }
  const std::string& label() const { return label_; }

 protected:
  SWFCharacter() = default;

 private:
  friend class detail::Definer;
  // Defines what this character uses (Definer::require), then takes its id
  // (Definer::assign) and writes its definition tag.
  virtual Status define(detail::Definer& d) const = 0;

  std::string label_;
};

}  // namespace swf
