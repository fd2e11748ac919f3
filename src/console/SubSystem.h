#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/reflect/Value.h"

namespace overture {

/// Marks an enumeration whose members are sub-systems:
///
///     void Describe(TypeBuilder<Area>& type) {
///         type.Attribute(CDebugSubSystemAttribute{})
///             .Enumerator("Shop", Area::Shop).With(CDebugSubSystemLabelAttribute{"The shop"});
///     }
struct CDebugSubSystemAttribute {};

/// What a viewer shows for such a member in place of its name.
struct CDebugSubSystemLabelAttribute {
    std::string label;
};

/// Of every record whose caller names no sub-system.
enum class UnDefinedSubSystem : std::int32_t { Not_Classified = std::numeric_limits<std::int32_t>::min() };
/// Of the engine's own messages, and of remote commands that fail.
enum class EngineNativeSubSystem : std::int32_t {
    Engine_Native_Log = std::numeric_limits<std::int32_t>::max()
};

inline constexpr auto kNotClassified = static_cast<std::int32_t>(UnDefinedSubSystem::Not_Classified);
inline constexpr auto kEngineNativeLog = static_cast<std::int32_t>(EngineNativeSubSystem::Engine_Native_Log);

void Describe(TypeBuilder<UnDefinedSubSystem>& type);
void Describe(TypeBuilder<EngineNativeSubSystem>& type);

}  // namespace overture
