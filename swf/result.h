// The writer reports errors as the rest of the program does (base/result.h):
// a Status is fine or carries a message; a Result<T> is a T or such a message.
#pragma once
#include "base/result.h"

namespace swf {
using ::Result;
using ::Status;
}  // namespace swf
