#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "json/JsonRef.h"

namespace overture {

struct JsonMember {
    std::string key;
    JsonRef value;
};

/// The members of a JSON object, each key once, in the order in which the keys were first added.
/// Positions are not checked.
class JsonMembers {
public:
    std::span<const JsonMember> All() const { return members_; }
    std::optional<std::size_t> PositionOf(std::string_view key) const;

    /// A key that is present keeps its position.
    void Set(std::string_view key, JsonRef value);
    void SetAt(std::size_t position, JsonRef value) { members_[position].value = std::move(value); }
    /// A key that is present keeps its position here too.
    void Insert(std::size_t position, std::string_view key, JsonRef value);
    void RemoveAt(std::size_t position);
    /// Replaces the members, taking the keys and the values in pairs as `Set` would.
    void Assign(std::span<const std::string_view> keys, std::span<JsonRef> values);

private:
    struct KeyHash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    using Index = std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>>;

    void IndexFrom(std::size_t position);

    std::vector<JsonMember> members_;
    /// Most objects are small enough for a scan to beat hashing, and never get one.
    std::unique_ptr<Index> index_;
};

}  // namespace overture
