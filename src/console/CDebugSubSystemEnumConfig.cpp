#include "console/CDebugSubSystemEnumConfig.h"

#include <algorithm>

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
        if (const auto found = names_.find(key); found != names_.end()) return found->second;
        if (key == kNotClassified && stage_ == Stage::Collecting) {
            return TypeOf<UnDefinedSubSystem>().Enumerators().front().Name();
        }
        return SetName(key, std::to_string(key));
    }

    const std::string& LabelOf(std::int32_t key) {
        return labels_.try_emplace(key, std::to_string(key)).first->second;
    }

private:
    enum class Stage { Empty, Collecting, Built };

    void Collect() {
        stage_ = Stage::Collecting;
        CollectEnumType(TypeOf<EngineNativeSubSystem>());
        for (const std::string& name : std::vector(CDebugSettings::Instance().SubSystemDefinedAssembly())) {
            try {
                CollectByAssembly(Modules::Load(name));
            } catch (const engine::ModuleNotFoundError&) {
                Log::Error("未找到Assembly {} ", name);
            } catch (...) {
                Log::Exception();
            }
        }
        stage_ = Stage::Built;
        CollectEnumType(TypeOf<UnDefinedSubSystem>());
    }

    void CollectByAssembly(const Module& module) {
        for (const Type* type : module.Types()) {
            if (type->Kind() == engine::TypeKind::Enum &&
                type->FindOwnAttribute<CDebugSubSystemAttribute>()) {
                CollectEnumType(*type);
            }
        }
    }

    void CollectEnumType(const Type& type) {
        // Ordered by bit pattern, so negative members come last.
        std::multimap<std::uint32_t, const engine::Enumerator*> members;
        for (const auto& member : type.Enumerators()) members.emplace(member.Number(), &member);

        for (const auto& [pattern, member] : members) {
            const auto key = static_cast<std::int32_t>(pattern);
            SetName(key, member->Name());
            const auto* attribute = member->FindAttribute<CDebugSubSystemLabelAttribute>();
            if (!labels_.try_emplace(key, attribute ? attribute->label : member->Name()).second) {
                throw ArgumentError("[CDebugSubSystemEnumConfig] {}.{} takes {}, which is registered already",
                                    type.FullName(), member->Name(), key);
            }
        }
    }

    const std::string& SetName(std::int32_t key, std::string name) {
        const auto [place, isNew] = names_.insert_or_assign(key, std::move(name));
        if (isNew) keys_.push_back(key);
        return place->second;
    }

    Stage stage_ = Stage::Empty;
    std::vector<std::int32_t> keys_;
    std::map<std::int32_t, std::string> names_, labels_;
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
