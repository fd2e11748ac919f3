#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <typeinfo>

#include "engine/base/Object.h"

namespace overture::engine {

[[noreturn]] void ThrowAbsentObject(const std::type_info& pointerType);

/// Points at an `Object` without owning it. Reads as absent once the object is destroyed, and throws
/// `NullValueError` when dereferenced then. Any thread may copy one; only the main thread looks through it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object), alive_(object ? static_cast<const Object*>(object)->alive_ : nullptr) {}
    Ref(T& object) : Ref(&object) {}

    template <class Derived>
        requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>)
    Ref(const Ref<Derived>& other) : object_(other.Get()), alive_(other.alive_) {}

    /// Null when absent. The pointer is good until the end of the frame.
    T* Get() const { return alive_ && *alive_ ? object_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    T* operator->() const {
        T* object = Get();
        if (!object) ThrowAbsentObject(typeid(T*));
        return object;
    }
    T& operator*() const { return *operator->(); }

    /// Absent unless the object is a `Derived`.
    template <class Derived>
    Ref<Derived> As() const {
        return dynamic_cast<Derived*>(Get());
    }

    /// All absent references are equal.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

private:
    template <class>
    friend class Ref;

    T* object_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

}  // namespace overture::engine

namespace overture {
using engine::Ref;
}
