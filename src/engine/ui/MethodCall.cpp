/*
 * Checks and makes calls that are set up as data: a node, a method name and one text. Validate and
 * Invoke share Bind, which looks the method up anew each time, so a call that passed validation
 * can still throw later if the node's components have changed.
 */
#include "engine/ui/MethodCall.h"

#include <array>

#include "engine/base/Error.h"

namespace overture::engine {

namespace {

struct BoundMethod {
    Component& component;
    const Method& method;
};

BoundMethod Bind(const Node& target, const std::string& name) {
    for (const auto& component : target.Components()) {
        // The first component with a method of this name decides. If its parameters do not fit,
        // that is an error, even when a later component has one that would.
        const Method* method = component->GetType().FindMethod(name);
        if (!method) continue;
        const std::size_t count = method->ParameterCount();
        if (count > 1 || (count == 1 && method->ParameterType(0) != TypeOf<std::string>())) {
            throw ArgumentError("{}.{} must take one text or nothing", component->GetType().FullName(), name);
        }
        return {*component, *method};
    }
    throw ArgumentError("no component of \"{}\" has a method \"{}\"", target.Name(), name);
}

}  // namespace

void MethodCall::Describe(TypeBuilder<MethodCall>& type) {
    type.Field("target", &MethodCall::target)
        .Field("method", &MethodCall::method)
        .Field("argument", &MethodCall::argument)
        .Method("Validate", &MethodCall::Validate);
}

void MethodCall::Validate() const {
    if (method.empty()) return;
    if (!target) throw ArgumentError("the call of \"{}\" has no target", method);
    Bind(*target, method);
}

void MethodCall::Invoke() const {
    if (method.empty() || !target) return;
    const BoundMethod bound = Bind(*target, method);
    const std::array arguments{Value::Of(argument)};
    // Bind admits one parameter at most, so the span holds either the argument or nothing.
    bound.method.Invoke(Value::Borrow(bound.component),
                        std::span(arguments).first(bound.method.ParameterCount()));
}

}  // namespace overture::engine
