#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Module.h"

namespace overture {

/// Runs commands of the form "Full.Type.Method argument argument". Main thread only.
///
/// A command can name nothing but a static method, public or not, that a type of the settings' first module
/// describes itself. Arguments may be flags, numbers, characters, texts and enumerators.
class Cmd {
public:
    /// Throws when the settings list no module, or it cannot be loaded.
    Cmd();

    const std::string& cmdContent() const { return cmdContent_; }
    /// Line breaks are dropped.
    void SetCmdContent(std::string content);

    /// Whether the command names a method. These two throw `InvalidOperationError` if it names several.
    bool cmdValid() const { return CmdMethod() != nullptr; }
    /// Whether the method ran to its end. If not, an error record says why.
    bool ExecuteCmd() const;

private:
    const engine::Method* CmdMethod() const;

    const Module& asm_;
    std::string cmdContent_;
};

}  // namespace overture
