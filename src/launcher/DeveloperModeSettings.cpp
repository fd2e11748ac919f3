/*
 * Keeps one flag in the key-value store, on top of a default taken from the editor check or the
 * manifest.
 */
#include "launcher/DeveloperModeSettings.h"

#include "config/GameManifestManager.h"
#include "core/PrefsUtil.h"
#include "core/StoreKeys.h"
#include "engine/base/Numbers.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/System.h"

namespace overture {
namespace {

constexpr std::string_view kStoreKey = StoreKeys::kDevelopmentMode.name;

}  // namespace

bool DeveloperModeSettings::IsDevelopmentMode() {
    return PrefsUtil::GetBool(kStoreKey, Default());
}

void DeveloperModeSettings::SetIsDevelopmentMode(bool value) {
    // Stored before the signal, so that a listener asking IsDevelopmentMode finds the new value.
    PrefsUtil::SetBool(kStoreKey, value);
    OnDeveloperModeStateChange.Emit(value);
}

bool DeveloperModeSettings::Default() {
    // The editor answers first and so never needs the manifest entry.
    if (engine::System::IsEditor()) return true;
    // A missing entry becomes an empty text and ends in the exception below.
    const std::string text = GameManifestManager::Stuff()->Get("develop.default", "");
    if (const auto flag = engine::TryParse<bool>(text)) return *flag;
    throw FormatError(R"(the manifest's "develop.default" is "{}", not "true" or "false")", text);
}

void DeveloperModeSettings::DeleteCache() {
    engine::KeyValueStore::Remove(kStoreKey);
}

}  // namespace overture
