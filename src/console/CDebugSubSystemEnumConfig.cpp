#include "console/CDebugSubSystemEnumConfig.h"

#include <algorithm>
#include <set>
#include <utility>

#include "console/CDebugSettings.h"
#include "engine/base/Log.h"
#include "engine/reflect/Module.h"
#include "engine/system/KeyValueStore.h"

namespace overture {
namespace {

class Registry {
public:
    /// What is logged during the collection may become a record, and finds the registry as far as it has got.
    static Registry& Get() {
        static auto& registry = *new Registry;  // Never destroyed, since the destructors of statics may log.
        if (registry.stage_ == Stage::Empty) registry.Collect();
        return registry;
    }

    const std::vector<std::int32_t>& Keys() const { return keys_; }

    const std::string& NameOf(std::int32_t key) {
        // Most records name the sub-system of the one before. A name, once there, stays where it is.
        if (lastName_ && key == lastKey_) return *lastName_;
        if (const auto found = names_.find(key); found != names_.end()) {
            lastKey_ = key;
            lastName_ = &found->second;
            return found->second;
        }
        if (key == kNotClassified && stage_ == Stage::Collecting) {
            return TypeOf<UnDefinedSubSystem>().Enumerators().front().Name();
        }
        // Only now does it matter that a module is missing, and it may well be why.
        ReportMissingModules();
        return Guess(key);
    }

    const std::string& LabelOf(std::int32_t key) {
        const auto [label, isNew] = labels_.try_emplace(key, std::to_string(key));
        if (isNew) guessed_.insert(key);
        return label->second;
    }

private:
    enum class Stage { Empty, Collecting, Built };

    struct Missing {
        std::string module;
        bool isReported = false;
    };

    void Collect() {
        stage_ = Stage::Collecting;
        CollectEnumType(TypeOf<EngineNativeSubSystem>(), keys_);
        for (const std::string& name : std::vector(CDebugSettings::Instance().SubSystemDefinedAssembly())) {
            try {
                CollectByAssembly(Modules::Load(name), keys_);
            } catch (const engine::ModuleNotFoundError&) {
                // Later-loaded code arrives after the first record.
                if (missing_.empty())
                    Modules::Added().Connect([this](const Module& module) { TakeIn(module); });
                missing_.push_back({name});
            } catch (...) {
                Log::Exception();
            }
        }
        stage_ = Stage::Built;
        CollectEnumType(TypeOf<UnDefinedSubSystem>(), keys_);
    }

    /// A listed module that has come after the registry was built goes where it would have gone then, before
    /// the default; so do the integers that it names and that were known only by their numbers until now.
    void TakeIn(const Module& module) {
        const auto found = std::ranges::find(missing_, module.Name(), &Missing::module);
        if (found == missing_.end()) return;
        missing_.erase(found);

        std::vector<std::int32_t> lateKeys;
        try {
            CollectByAssembly(module, lateKeys);
        } catch (...) {
            Log::Exception();
        }
        keys_.insert(std::ranges::find(keys_, kNotClassified), lateKeys.begin(), lateKeys.end());
    }

    void CollectByAssembly(const Module& module, std::vector<std::int32_t>& keys) {
        for (const Type* type : module.Types()) {
            if (type->Kind() == engine::TypeKind::Enum &&
                type->FindOwnAttribute<CDebugSubSystemAttribute>()) {
                CollectEnumType(*type, keys);
            }
        }
    }

    /// Adds the integers that are new to `keys`. One that was known only by its number takes its names and
    /// its place now; what was handed out for it stays valid.
    void CollectEnumType(const Type& type, std::vector<std::int32_t>& keys) {
        // Ordered by bit pattern, so negative members come last.
        std::multimap<std::uint32_t, const engine::Enumerator*> members;
        for (const auto& member : type.Enumerators()) members.emplace(member.Number(), &member);

        for (const auto& [pattern, member] : members) {
            const auto key = static_cast<std::int32_t>(pattern);
            const bool wasGuessed = guessed_.erase(key) > 0;
            if (wasGuessed) std::erase(keys_, key);
            if (names_.insert_or_assign(key, member->Name()).second || wasGuessed) keys.push_back(key);

            const auto* attribute = member->FindAttribute<CDebugSubSystemLabelAttribute>();
            const std::string& label = attribute ? attribute->label : member->Name();
            if (const auto [place, isNew] = labels_.try_emplace(key, label); wasGuessed) {
                place->second = label;
            } else if (!isNew) {
                throw ArgumentError("[CDebugSubSystemEnumConfig] {}.{} takes {}, which is registered already",
                                    type.FullName(), member->Name(), key);
            }
        }
    }

    const std::string& Guess(std::int32_t key) {
        guessed_.insert(key);
        keys_.push_back(key);
        return names_.emplace(key, std::to_string(key)).first->second;
    }

    void ReportMissingModules() {
        for (Missing& missing : missing_) {
            if (!std::exchange(missing.isReported, true)) Log::Error("未找到Assembly {} ", missing.module);
        }
    }

    Stage stage_ = Stage::Empty;
    std::vector<std::int32_t> keys_;
    std::map<std::int32_t, std::string> names_, labels_;
    /// Integers that have their decimal text for a name or a label, for want of an enumeration.
    std::set<std::int32_t> guessed_;
    std::vector<Missing> missing_;
    std::int32_t lastKey_ = 0;
    const std::string* lastName_ = nullptr;
};

}  // namespace

int CDebugSubSystemEnumConfig::SubSystemSettingsVersion = 0;

const std::string& CDebugSubSystemEnumConfig::GetSubSystemName(std::int32_t key) {
    return Registry::Get().NameOf(key);
}

const std::string& CDebugSubSystemEnumConfig::GetSubSystemLabel(std::int32_t key) {
    return Registry::Get().LabelOf(key);
}

std::vector<std::int32_t> CDebugSubSystemEnumConfig::GetAllSubSystemList() {
    return Registry::Get().Keys();
}

int CDebugSubSystemEnumConfig::AllSubSystemListCount() {
    return static_cast<int>(Registry::Get().Keys().size());
}

bool CDebugSubSystemEnumConfig::GetSubSystemPrefs(std::int32_t key) {
    const auto [flag, isNew] = prefsDic().try_emplace(key);
    if (isNew) flag->second = engine::KeyValueStore::GetInt(std::to_string(key), 1) == 1;
    return flag->second;
}

void CDebugSubSystemEnumConfig::SetSubSystemPrefs(std::int32_t key, bool value) {
    engine::KeyValueStore::SetInt(std::to_string(key), value ? 1 : 0);
    prefsDic()[key] = value;
    ++SubSystemSettingsVersion;
}

void CDebugSubSystemEnumConfig::SetAllState(bool isOn) {
    for (const std::int32_t key : GetAllSubSystemList()) SetSubSystemPrefs(key, isOn);
}

bool CDebugSubSystemEnumConfig::IsSubSystemOn(std::span<const std::int32_t> keys) {
    return std::ranges::any_of(keys, GetSubSystemPrefs);
}

std::map<std::int32_t, bool>& CDebugSubSystemEnumConfig::prefsDic() {
    static std::map<std::int32_t, bool> flags;
    return flags;
}

}  // namespace overture
