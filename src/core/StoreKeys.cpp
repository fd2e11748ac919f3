/*
 * Looks a name up among the known keys, then accepts whole numbers as integer keys.
 */
#include "core/StoreKeys.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Numbers.h"

namespace overture {

std::optional<StoreKey> StoreKeys::Find(std::string_view name) {
    const auto* key = std::ranges::find(kAll, name, &StoreKey::name);
    if (key != kAll.end()) return *key;
    // The key returned here views the caller's text, which must outlive it.
    if (engine::TryParse<std::int32_t>(name)) return StoreKey{name, StoredKind::Int};
    return std::nullopt;
}

}  // namespace overture
