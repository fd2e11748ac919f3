/*
 * Turns the built-in table into a map from key to language to text, and answers the launcher's
 * lookups from it. The first lookup loads the table if `Init` has not run. The launcher's language
 * is asked for anew at each lookup, so changing it needs no reload.
 */
#include "localization/LocalConfigManager.h"

#include <array>
#include <span>

#include "config/BuiltInText.h"
#include "core/ArrayUtil.h"
#include "core/CompositeFormat.h"
#include "core/DictionaryUtil.h"
#include "localization/TranslateDataBase.h"

namespace overture {
namespace {

constexpr std::string_view kResource = "LoadingPageTranslate";
/// In the order of the columns that follow the key.
constexpr std::array<std::string_view, 4> kLanguages{"cn", "en", "jp", "tw"};

// Cells are matched to languages by position. The row {"ok", "A", "B"} fills "cn" and "en", then
// throws at "jp" because `cell` has reached 3, and the two texts stay in the table. Cells after
// the fifth are ignored. A repeated key starts from an empty entry, so the later row wins whole.
void AddRow(LocalConfigManager::Table& table, const std::vector<std::string>& row) {
    auto& texts = table[row[0]] = {};
    std::size_t cell = 1;
    for (const std::string_view language : kLanguages) {
        if (cell == row.size()) {
            throw OutOfRangeError("{}: the row \"{}\" has no cell for {}", kResource, row[0], language);
        }
        texts[std::string(language)] = row[cell++];
    }
}

// The code is stored unchecked, and the launcher runs before any code that could repair it.
std::string ColumnInForce() {
    const std::string code = TranslateDataBase::LanguageCode();
    return ArrayUtil::Contains(kLanguages, code) ? code : std::string(TranslateDataBase::kFallbackLanguage);
}

}  // namespace

void LocalConfigManager::Init() {
    // Set before anything can throw: after a failed read the table counts as loaded, so later
    // lookups give back keys instead of reading and throwing again.
    Table& table = loadingPageTranslate_.emplace();
    const CsvTable rows = GetCsvData(kResource);
    // The first row is skipped whatever it holds, and so are rows with an empty key.
    for (const auto& row : std::span(rows).subspan(1)) {
        if (!row[0].empty()) AddRow(table, row);
    }
}

const LocalConfigManager::Table& LocalConfigManager::LoadingPageTranslate() {
    if (!loadingPageTranslate_) Init();
    return *loadingPageTranslate_;
}

std::string LocalConfigManager::GetText(std::string_view key) {
    const Table& table = LoadingPageTranslate();
    const auto row = table.find(std::string(key));
    // A missing key and an empty cell both end as the empty text, hence as the key. An empty "en"
    // cell does not fall back to the "cn" text.
    const std::string text = row == table.end() ? "" : DictionaryUtil::TryGet(row->second, ColumnInForce());
    return text.empty() ? std::string(key) : text;
}

std::string LocalConfigManager::GetText(std::string_view key, const std::vector<std::string>& argList) {
    return CompositeFormat(GetText(key), argList);
}

CsvTable LocalConfigManager::GetCsvData(std::string_view flieName) const {
    const auto text = ReadBuiltInText(flieName);
    if (!text) throw FileNotFoundError("the table {} is not among the built-in resources", flieName);
    return CsvUtil::ParseCsv(*text);
}

}  // namespace overture
