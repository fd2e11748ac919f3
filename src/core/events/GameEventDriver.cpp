#include "core/events/GameEventDriver.h"

#include <set>
#include <string>
#include <vector>

#include "core/events/IRegisterBridge.h"
#include "engine/base/Log.h"
#include "engine/reflect/Module.h"
#include "engine/scene/Scene.h"

namespace overture {
namespace {

const Module* LoadOrLog(std::string_view name) {
    try {
        return &Modules::Load(name);
    } catch (const engine::ModuleNotFoundError&) {
        Log::Error("Not Found Assembly {}", name);
    } catch (...) {
        Log::Exception();
    }
    return nullptr;
}

}  // namespace

void GameEventDriver::Initialize(std::string_view assemblyName, bool throwOnError) {
    static std::set<std::string, std::less<>> initializedModules;
    if (initializedModules.contains(assemblyName)) return;

    const Module* module = throwOnError ? &Modules::Load(assemblyName) : LoadOrLog(assemblyName);
    if (!module) return;

    const std::string typeName = fmt::format("{}.{}", InjectedNameSpace, InjectedClazz);
    const Type* type = module->FindType(typeName);
    if (!type && throwOnError) {
        throw engine::TypeNotFoundError("the module {} has no type {}", assemblyName, typeName);
    }
    if (!type) return;

    // Kept even if it fails half-way, because the handlers that it has registered may point at it.
    static std::vector<Value> registerBridgeList;
    registerBridgeList.push_back(type->Create());
    registerBridgeList.back().As<IRegisterBridge>().StaticRegister();
    initializedModules.emplace(assemblyName);
}

bool GameEventDriver::IsSceneObj(const Component& component) {
    return !component.GetNode().GetScene();
}

}  // namespace overture
