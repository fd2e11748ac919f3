#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace overture {

/// How the launcher turns a key into a text of its own table. Main thread only.
class LocalTranslateExtension {
public:
    /// The text of the trimmed key, or that key when it has none. Empty for a blank key.
    static std::string LocalizeInRes(std::string_view key);
    /// The text of the untrimmed key as a `CompositeFormat`. Empty for the empty key.
    static std::string LocalizeInRes(std::string_view key, const std::vector<std::string>& paramList);
};

}  // namespace overture
