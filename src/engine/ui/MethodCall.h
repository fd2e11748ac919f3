#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace overture::engine {

/// A call that an asset file sets up: a described method, which takes one text or nothing, of whichever
/// component of the target has it.
struct MethodCall {
    static void Describe(TypeBuilder<MethodCall>& type);

    Ref<Node> target;
    std::string method;
    std::string argument;

    /// Throws `ArgumentError` unless the call can be made, or names no method.
    void Validate() const;
    /// Does nothing when it names no method or the target is gone.
    void Invoke() const;
};

}  // namespace overture::engine
