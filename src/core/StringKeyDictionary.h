#pragma once

#include <string>
#include <utility>

#include "engine/base/Error.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Strings.h"

namespace overture {

/// A dictionary whose `Add`, `ContainsKey` and `Get` can ignore case, by using the key in lower case.
/// What it inherits sees the keys as they are stored.
template <class T>
class StringKeyDictionary : public OrderedMap<std::string, T> {
public:
    explicit StringKeyDictionary(bool ignoreCase) : ignoreCase_(ignoreCase) {}

    /// Throws `ArgumentError` when the key is there already.
    void Add(std::string_view key, T value) {
        if (!this->try_emplace(Stored(key), std::move(value)).second) {
            throw ArgumentError("the key \"{}\" has already been added", key);
        }
    }

    bool ContainsKey(std::string_view key) const { return this->contains(Stored(key)); }

    /// Throws `KeyNotFoundError`.
    const T& Get(std::string_view key) const { return this->at(Stored(key)); }

private:
    std::string Stored(std::string_view key) const {
        return ignoreCase_ ? engine::ToLower(key) : std::string(key);
    }

    bool ignoreCase_;
};

}  // namespace overture
