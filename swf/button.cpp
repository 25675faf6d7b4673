#include "swf/button.h"

#include "swf/definer.h"
#include "swf/records.h"

namespace swf {

Result<SWFAction> SWFAction::fromBytes(std::vector<std::uint8_t> bytes) {
  std::size_t i = 0, n = bytes.size();
  while (i < n) {
    std::uint8_t code = bytes[i];
    if (code == 0) {
      if (i + 1 != n) return Status::fail("action: end byte at " + std::to_string(i) + " before the last record");
      return SWFAction(std::move(bytes));
    }
    if (code < 0x80) {
      ++i;
      continue;
    }
    if (i + 3 > n) return Status::fail("action: record at " + std::to_string(i) + " runs past the end");
    std::size_t length = std::size_t(bytes[i + 1]) | std::size_t(bytes[i + 2]) << 8;
    if (i + 3 + length > n)
      return Status::fail("action: record at " + std::to_string(i) + " runs past the end");
    i += 3 + length;
  }
  bytes.push_back(0);
  return SWFAction(std::move(bytes));
}

void SWFButton::addShape(std::unique_ptr<SWFShape> shape, std::uint8_t states) {
  if (!shape) {
    if (error_.empty()) error_ = "no shape given";
    return;
  }
  if (states & ~kButtonAllStates) {
    if (error_.empty()) error_ = "state flags " + std::to_string(states) + " beyond the four states";
  }
  // A shape shown in no state shows nowhere, and its zero flags byte would
  // read as the end of the record list: leave it out.
  if ((states & kButtonAllStates) == 0) return;
  records_.push_back(Record{std::move(shape), std::uint8_t(states & kButtonAllStates)});
}

namespace {
// The key codes a condition may carry in bits 9..15 (0: no key).
bool ValidKeyCode(unsigned key) {
  return key == 0 || (key >= 1 && key <= 6) || key == 8 || (key >= 13 && key <= 19) || (key >= 32 && key <= 126);
}
}  // namespace

void SWFButton::addAction(SWFAction action, std::uint16_t conditions) {
  if (!ValidKeyCode(conditions >> 9u)) {
    if (error_.empty()) error_ = "key code " + std::to_string(conditions >> 9u) + " in the conditions is not a key";
    return;
  }
  actions_.push_back(CondAction{std::move(action), conditions});
}

Status SWFButton::define(detail::Definer& d) const {
  if (!error_.empty()) return Status::fail("button: " + error_);
  std::vector<std::uint16_t> ids;
  for (const Record& r : records_) {
    auto id = d.require(*r.shape);
    if (!id) return id.status();
    ids.push_back(*id);
  }
  auto id = d.assign(*this);
  if (!id) return id.status();

  BitWriter body(64);
  body.u16(*id);
  body.u8(0);  // not tracked as a menu
  std::size_t offsetAt = body.size();
  body.u16(0);  // action offset, filled in below
  for (std::size_t i = 0; i < records_.size(); ++i) {
    body.u8(records_[i].states);
    body.u16(ids[i]);
    body.u16(std::uint16_t(i + 1));  // layer
    writeMatrix(body, Matrix{});
    writeEmptyCxformWithAlpha(body);
  }
  body.u8(0);  // end of button records
  if (!actions_.empty()) {
    std::size_t offset = body.size() - offsetAt;
    if (offset > 0xFFFF) return Status::fail("button: records too long");
    body.patchU16(offsetAt, std::uint16_t(offset));
  }
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    const auto& a = actions_[i].action.bytes();
    std::size_t size = 4 + a.size();
    bool last = i + 1 == actions_.size();
    if (!last && size > 0xFFFF) return Status::fail("button: action list too long");
    body.u16(last ? 0 : std::uint16_t(size));
    body.u16(actions_[i].conditions);
    body.append(a);
  }
  writeTag(d.out(), kTagDefineButton2, body.take());
  return {};
}

}  // namespace swf
