#pragma once

#include "engine/reflect/TypeBuilder.h"

// What a module's generated registration code is written against.

namespace overture {

/// The base of the class that a module lists as "GameEvent.___Injected___".
class IRegisterBridge {
public:
    static void Describe(TypeBuilder<IRegisterBridge>& type) { type.Name("GameEvent.IRegisterBridge"); }

    virtual ~IRegisterBridge() = default;

    /// Registers the module's handlers with `GameEventDriver`.
    virtual void StaticRegister() = 0;
};

/// Marks an argument type of synchronous events.
struct IGameEvent {
    static void Describe(TypeBuilder<IGameEvent>& type) { type.Name("GameEvent.IGameEvent"); }
};

/// Marks an argument type of awaited events.
struct IGameTask {
    static void Describe(TypeBuilder<IGameTask>& type) { type.Name("GameEvent.IGameTask"); }
};

/// Marks a method as a handler. Only the generator reads it.
struct GameEventAttribute {
    bool CallOnlyIfMonoEnable = false;
};

}  // namespace overture
