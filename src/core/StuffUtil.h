#pragma once

#include <concepts>
#include <type_traits>
#include <vector>

#include "core/ReflectionUtil.h"

namespace overture {

/// Marks a manager that `StuffUtil::AotoTouch` creates. Its description names the mark as a base.
struct IAutoTouch {};
/// The same, in the editor only.
struct IAutoTouchEditor {};

/// Reaches managers whose types are known only at run time. Main thread only.
class StuffUtil {
public:
    /// Reads the type's `Stuff`, which creates the manager. Throws `NullValueError` for a type without one.
    static Value GetStuff(const Type& type);

    /// Creates the marked managers of all loaded modules.
    static void AotoTouch();

    /// The managers of the module that derive from T, each created if need be. They come as `Ref`s, or as
    /// plain pointers where T is a mere interface.
    template <class T>
    static auto GetAllSubClassStuff(const Module& assembly) {
        std::vector<std::conditional_t<std::derived_from<T, engine::Object>, Ref<T>, T*>> managers;
        for (const Type* type : ReflectionUtil::GetSubClasses<T>(assembly, false)) {
            const Value manager = GetStuff(*type);
            managers.push_back(manager.IsNull() ? nullptr : &manager.As<T>());
        }
        return managers;
    }
};

}  // namespace overture
