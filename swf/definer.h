// Writes definitions in dependency order while a movie is saved, and knows
// the ids given so far. Used by the characters' define(), not by the
// library's users.
#pragma once
#include <cstdint>
#include <unordered_map>

#include "swf/bitwriter.h"
#include "swf/character.h"

namespace swf::detail {

class Definer {
 public:
  explicit Definer(BitWriter& out) : out_(out) {}

  // c's id, writing its definition (and those of what it uses) first when
  // this movie hasn't had it yet.
  Result<std::uint16_t> require(const SWFCharacter& c);
  // Called from c.define() once its dependencies are written: c's new id.
  Result<std::uint16_t> assign(const SWFCharacter& c);

  BitWriter& out() { return out_; }

 private:
  BitWriter& out_;
  std::unordered_map<const SWFCharacter*, std::uint16_t> ids_;  // 0: being defined
  std::uint32_t next_ = 1;
};

}  // namespace swf::detail
