// The package's all-at-once file write: the program's one writer
// (base/atomicfile.h), taking the bytes as a span. Its errors are the
// program's one error type (base/result.h), as every library's are.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "base/atomicfile.h"
#include "base/result.h"

namespace delivery {

// Replaces path with bytes all at once (a temporary file in its folder,
// renamed over it when complete); a failure leaves path as it was and no
// temporary file, and says why.
inline Status writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  return WriteFileAtomically(path, bytes.data(), bytes.size());
}

}  // namespace delivery
