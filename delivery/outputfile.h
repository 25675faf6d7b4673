// Where the package gets its error values and its all-at-once file write:
// the ones the rest of the program uses, which today live with the SWF
// writer. The delivery code reaches them only through these names, so that
// moving them elsewhere changes this file alone.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "swf/atomicfile.h"
#include "swf/result.h"

namespace delivery {

namespace output = swf;

using Status = output::Status;
template <class T>
using Result = output::Result<T>;

// Replaces path with bytes all at once (a temporary file in its folder,
// renamed over it when complete); a failure leaves path as it was and no
// temporary file, and says why.
inline Status writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  return output::detail::writeFileAtomically(path, bytes.data(), bytes.size());
}

}  // namespace delivery
