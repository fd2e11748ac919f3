#include "console/remote/Cmd.h"

#include "console/CDebug.h"
#include "console/CDebugSettings.h"
#include "engine/base/Strings.h"

namespace overture {
namespace {

const Module& CommandModule() {
    const std::vector<std::string>& names = CDebugSettings::Instance().SubSystemDefinedAssembly();
    if (names.empty())
        throw InvalidOperationError("[Cmd] the settings list no module to look commands up in");
    return Modules::Load(names.front());
}

std::vector<Value> ArgumentsFor(const engine::Method& method, const std::string& command) {
    const std::vector<std::string> words = engine::Split(command, " ");
    if (words.size() - 1 != method.ParameterCount())
        throw ArgumentError("Parameters not match to {}", command);

    std::vector<Value> arguments;
    for (std::size_t i = 1; i < words.size(); ++i)
        arguments.push_back(method.ParameterType(i - 1).Parse(words[i]));
    return arguments;
}

}  // namespace

Cmd::Cmd() : asm_(CommandModule()) {}

void Cmd::SetCmdContent(std::string content) {
    std::erase_if(content, [](char character) { return character == '\n' || character == '\r'; });
    cmdContent_ = std::move(content);
}

bool Cmd::ExecuteCmd() const {
    const engine::Method* method = CmdMethod();
    if (!method) {
        CDebug::LogError("Not Found Cmd " + cmdContent_, kEngineNativeLog);
        return false;
    }
    try {
        method->Invoke({}, ArgumentsFor(*method, cmdContent_));
        return true;
    } catch (...) {
        const std::string failure = engine::FailureReport::Of(std::current_exception()).FullText();
        CDebug::LogError(fmt::format("Execute Cmd {} With Exception:\n{}", cmdContent_, failure),
                         kEngineNativeLog);
        return false;
    }
}

const engine::Method* Cmd::CmdMethod() const {
    const std::string_view name = std::string_view(cmdContent_).substr(0, cmdContent_.find(' '));
    const std::size_t dot = name.rfind('.');
    const Type* type = dot == std::string_view::npos ? nullptr : asm_.FindType(name.substr(0, dot));
    if (!type) return nullptr;

    const engine::Method* found = nullptr;
    for (const engine::Method& method : type->Methods()) {
        // What the type inherits may be another module's.
        if (method.Name() != name.substr(dot + 1) || !method.IsStatic() || method.DeclaringType() != *type)
            continue;
        if (found) throw InvalidOperationError("[Cmd] {} names several methods", name);
        found = &method;
    }
    return found;
}

}  // namespace overture
