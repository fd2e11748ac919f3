#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CsvUtil.h"
#include "core/StuffObject.h"
#include "engine/base/OrderedMap.h"

namespace overture {

/// Holds the launcher's own texts, which travel inside the application as "LoadingPageTranslate".
/// Main thread only.
class LocalConfigManager final : public StuffObject<LocalConfigManager> {
public:
    /// From key to language code to text.
    using Table = OrderedMap<std::string, OrderedMap<std::string, std::string>>;

    /// Reads the table anew. Throws `FileNotFoundError` without the resource, and `OutOfRangeError` at a row
    /// that is too short. What was read up to then stays, so that the failure can still be shown.
    void Init();
    /// Reads the table if `Init` has not run.
    const Table& LoadingPageTranslate();

    /// The text in the launcher's language, or in "cn" if the table lacks that language.
    /// A key without a text comes back unchanged.
    std::string GetText(std::string_view key);
    /// The same as a `CompositeFormat`.
    std::string GetText(std::string_view key, const std::vector<std::string>& argList);

    /// The rows of a built-in text resource. Throws `FileNotFoundError`.
    CsvTable GetCsvData(std::string_view flieName) const;

private:
    std::optional<Table> loadingPageTranslate_;
};

}  // namespace overture
