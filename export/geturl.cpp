#include "export/geturl.h"

std::optional<std::vector<std::uint8_t>> GetUrlRecord(const std::string& address) {
  static const std::string kTarget = "_blank";
  if (address.find('\0') != std::string::npos) return std::nullopt;
  const std::size_t length = address.size() + 1 + kTarget.size() + 1;
  if (length > 0xFFFF) return std::nullopt;
  std::vector<std::uint8_t> out;
  out.reserve(length + 4);
  out.push_back(0x83);
  out.push_back(std::uint8_t(length & 0xFF));
  out.push_back(std::uint8_t(length >> 8));
  out.insert(out.end(), address.begin(), address.end());
  out.push_back(0);
  out.insert(out.end(), kTarget.begin(), kTarget.end());
  out.push_back(0);
  out.push_back(0);
  return out;
}

swf::Result<swf::SWFAction> MakeGetUrlAction(const std::string& address) {
  auto record = GetUrlRecord(address);
  if (!record)
    return swf::Status::fail("The click-through address is too long or holds a zero byte (" +
                             std::to_string(address.size()) + " bytes; at most 65527 fit).");
  return swf::SWFAction::fromBytes(std::move(*record));
}
