/*
 * Settles on one environment name and reads that environment's object from the game manifest. The
 * name comes from the run's override, then the stored choice, then the manifest's default, then
 * the first listed name. Nothing but the list is kept, so a changed override or choice shows in
 * the next look-up.
 */
#include "config/EnvManager.h"

#include <algorithm>

#include "config/GameManifestManager.h"
#include "core/StoreKeys.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/system/KeyValueStore.h"

namespace overture {
namespace {

constexpr std::string_view kStoreKey = StoreKeys::kEnv.name;

}  // namespace

const std::vector<std::string>& EnvManager::EnvList() {
    if (envList_) return *envList_;
    // Set before the manifest is read: if `Get` throws, later calls find this empty list and do
    // not ask again.
    envList_.emplace();
    const std::string text = GameManifestManager::Stuff()->Get("env.list");
    Log::Info("env.list: {}", text);
    // "dev, live" splits into "dev" and " live", and trimming makes the second one match "live".
    for (const std::string& name : engine::Split(text, ",")) envList_->emplace_back(engine::Trim(name));
    return *envList_;
}

bool EnvManager::IsEnvValid(std::string_view env) {
    return std::ranges::count(EnvList(), env) > 0;
}

std::string EnvManager::OriginEnvDefault() {
    std::string name = GameManifestManager::Stuff()->Get("env.default");
    if (!name.empty()) return name;
    if (EnvList().empty()) throw OutOfRangeError("[EnvManager] there are no environments to choose from");
    return EnvList().front();
}

std::string EnvManager::OriginEnv() {
    const std::string stored = engine::KeyValueStore::GetText(kStoreKey);
    // An empty stored text counts as no choice, even if the list holds an empty name. A stored
    // name that is no longer listed gives way to the default but stays in the store.
    return !stored.empty() && IsEnvValid(stored) ? stored : OriginEnvDefault();
}

void EnvManager::SetOriginEnv(std::string_view env) {
    if (!IsEnvValid(env))
        throw ArgumentError("env {} is invalid. forget to config in game-manifest.json?", env);
    engine::KeyValueStore::SetText(kStoreKey, env);
    Log::Info("[EnvManager] env has been set to: {}", env);
}

void EnvManager::DeleteLocalCache() {
    engine::KeyValueStore::Remove(kStoreKey);
}

std::string EnvManager::FinalEnv() {
    // An override need not be listed; `RequiredConfig` throws if the manifest has no object for
    // it.
    return overrideEnv.empty() ? OriginEnv() : overrideEnv;
}

JsonRef EnvManager::LocalConfig() {
    return GameManifestManager::Stuff()->GetObject(FinalEnv());
}

std::string EnvManager::GetConfigOfEnv(std::string_view key, std::string_view defaultValue) {
    return RequiredConfig()->TryGet(key, std::string(defaultValue));
}

JsonRef EnvManager::GetConfigObjectOfEnv(std::string_view key) {
    return RequiredConfig()->TryGet(key, JsonRef());
}

JsonRef EnvManager::RequiredConfig() {
    // This happens, for example, without "env.default" when the list begins with an empty name.
    if (FinalEnv().empty()) throw InvalidOperationError("env not set, set EnvManager.Env first");
    auto config = LocalConfig();
    if (!config)
        throw KeyNotFoundError("[EnvManager] the game manifest has no object for env {}", FinalEnv());
    return config;
}

}  // namespace overture
