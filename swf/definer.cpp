#include "swf/definer.h"

namespace swf::detail {

Result<std::uint16_t> Definer::require(const SWFCharacter& c) {
  auto it = ids_.find(&c);
  if (it != ids_.end()) {
    if (it->second == 0) return Status::fail("a character uses itself");
    return it->second;
  }
  ids_.emplace(&c, 0);
  Status s = c.define(*this);
  if (!s) return c.label().empty() ? s : Status::fail(c.label() + ": " + s.error());
  it = ids_.find(&c);
  if (it->second == 0) return Status::fail("a character was not given an id");
  return it->second;
}

Result<std::uint16_t> Definer::assign(const SWFCharacter& c) {
  if (next_ > 0xFFFF) return Status::fail("more than 65535 characters");
  std::uint16_t id = std::uint16_t(next_++);
  ids_[&c] = id;
  return id;
}

}  // namespace swf::detail
