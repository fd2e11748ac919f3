#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Bytes.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Signal.h"
#include "engine/reflect/TypeBuilder.h"

namespace overture::engine {

/// A named unit of code and the types that it offers, in the order in which it lists them.
class Module {
public:
    explicit Module(std::string name) : name_(std::move(name)) {}

    template <class... Types>
    Module& Add() {
        (types_.push_back(&TypeOf<Types>()), ...);
        return *this;
    }

    /// The hook runs once, when the first scene's objects have woken. Modules loaded later have missed that.
    Module& AddStartupHook(std::function<void()> hook);

    const std::string& Name() const { return name_; }
    std::span<const Type* const> Types() const { return types_; }
    std::span<const std::function<void()>> StartupHooks() const { return startupHooks_; }
    /// By full name, or null.
    const Type* FindType(std::string_view fullName) const;

private:
    std::string name_;
    std::vector<const Type*> types_;
    std::vector<std::function<void()>> startupHooks_;
};

// clang-format off
class ModuleNotFoundError : public FileNotFoundError { public: using FileNotFoundError::FileNotFoundError; };
/// A module is there but cannot be used.
class BadModuleError      : public Error { public: using Error::Error; };
class TypeNotFoundError   : public Error { public: using Error::Error; };
// clang-format on

/// The modules of this process, in the order of their loading. None is ever unloaded.
/// Load on the main thread; look up on any.
class Modules {
public:
    /// Adds a module that is linked in. Throws `BadModuleError` if the name is taken.
    static const Module& Add(std::string name, const std::function<void(Module&)>& describe);

    /// The loaded module of that name, else NAME.so from the search folder.
    /// Throws `ModuleNotFoundError` or `BadModuleError`.
    static const Module& Load(std::string_view name);
    /// Loads every module of the search folder, in the order of their names.
    static void LoadAll();
    static void SetSearchFolder(Path folder);

    /// Loads a shared object from memory. Throws `BadModuleError`, and if the name is taken, before any of
    /// its code has run.
    static const Module& LoadFromBytes(std::string name, ByteView sharedObject);

    /// Raised on the thread that loads, once a module is in the list and before the call that loaded it
    /// returns. A handler must not throw.
    static Signal<const Module&>& Added();

    static std::vector<const Module*> All();
    /// Null unless it is loaded.
    static const Module* Find(std::string_view name);
    /// The first type of that full name in any module, or null.
    static const Type* FindType(std::string_view fullName);
};

}  // namespace overture::engine

namespace overture {
using engine::Module, engine::Modules;
}

/// The one function that a loadable module must define. It lists the module's types.
extern "C" [[gnu::visibility("default")]] void OvertureDescribeModule(overture::Module& module);
