// Errors as values, as the SWF writer reports them: a Status is fine or
// carries a message; a Result<T> is a T or such a message.
#pragma once
#include "swf/result.h"

using Status = swf::Status;
template <class T>
using Result = swf::Result<T>;
