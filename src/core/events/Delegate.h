#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/base/Error.h"
#include "engine/base/Ref.h"

namespace overture {

/// A handler that can be found again. Two are equal when they call the same function, or the same method on
/// the same object, or when one is a copy of the other. To unregister a lambda, keep its delegate.
template <class Result, class Argument>
class Delegate {
public:
    template <std::invocable<const Argument&> Function>
        requires(!std::same_as<Function, Delegate>)
    Delegate(Function function) : target_(std::make_shared<TargetOf<Function>>(std::move(function))) {}

    /// An owner that is an engine object is not called once it has been destroyed. Any other owner must
    /// outlive the delegate.
    template <class Owner, class Method>
    Delegate(Owner* owner, Method method) : Delegate(Bound<Owner, Method>(owner, method)) {}

    Result operator()(const Argument& argument) const { return target_->Call(argument); }

    bool operator==(const Delegate& other) const {
        return target_ == other.target_ || target_->Equals(*other.target_);
    }

private:
    struct Target {
        virtual ~Target() = default;
        virtual Result Call(const Argument& argument) = 0;
        virtual bool Equals(const Target& other) const = 0;
    };

    template <class Function>
    struct TargetOf final : Target {
        explicit TargetOf(Function callable) : function(std::move(callable)) {
            if constexpr (std::is_pointer_v<Function>) {
                if (!function) throw NullValueError("a handler needs a function to call");
            }
        }

        Result Call(const Argument& argument) override { return function(argument); }
        bool Equals([[maybe_unused]] const Target& other) const override {
            if constexpr (std::equality_comparable<Function>) {
                const auto* twin = dynamic_cast<const TargetOf*>(&other);
                return twin && twin->function == function;
            }
            return false;
        }

        Function function;
    };

    template <class Owner, class Method>
    struct Bound {
        Bound(Owner* object, Method member) : owner(object), method(member) {
            if (!owner) throw NullValueError("a handler needs an object to call");
        }

        Result operator()(const Argument& argument) const {
            return owner ? ((*owner).*method)(argument) : Result();
        }
        bool operator==(const Bound&) const = default;

        std::conditional_t<std::derived_from<Owner, engine::Object>, Ref<Owner>, Owner*> owner;
        Method method;
    };

    std::shared_ptr<Target> target_;
};

}  // namespace overture
