#pragma once

#include <span>

#include "engine/base/CallStack.h"

namespace overture::engine {

/// The calls that a return address stands for, innermost first: several where code was inlined, and none
/// where there is no code, or only the standard library's. Each address is looked up once, and its answer
/// is good for the life of the process. Any thread.
std::span<const StackFrame> FramesAt(const void* returnAddress);

}  // namespace overture::engine
