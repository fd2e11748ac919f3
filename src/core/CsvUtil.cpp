/*
 * Converts between text and a table of fields, and reshapes tables. Parsing is one pass that keeps
 * a single flag for being inside quotes and appends to the last field of the last row. Writing
 * quotes just the fields that need it.
 */
#include "core/CsvUtil.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Strings.h"

namespace overture {

CsvTable CsvUtil::ParseCsv(std::string_view csvLine) {
    // One row with one empty field, so that `table.back().back()` exists from the start. Each new
    // row below begins the same way, hence "a,b\n" ends with a row of one empty field.
    CsvTable table = GetRectStringListList(1, 1);
    bool inQuotes = false;
    for (std::size_t i = 0; i < csvLine.size(); ++i) {
        const char character = csvLine[i];
        // Tested before the single quote, which would end the quoting: "a""b" in quotes reads as
        // a"b.
        if (inQuotes && csvLine.substr(i).starts_with(R"("")")) {
            table.back().back() += csvLine[++i];
        } else if (character == '"') {
            inQuotes = !inQuotes;
        } else if (character == ',' && !inQuotes) {
            table.back().emplace_back();
        } else if (character == '\n' && !inQuotes) {
            table.emplace_back(1);
        } else if (character != '\r') {
            table.back().back() += character;
        }
    }
    return table;
}

std::string CsvUtil::ToCsv(const CsvTable& lists) {
    std::string text;
    for (const auto& row : lists) {
        for (const std::string& field : row) {
            // Compares addresses, not contents, so a later field equal to the first still gets its
            // comma.
            if (&field != &row.front()) text += ',';
            text += GetBlock(field);
        }
        text += '\n';
    }
    return text;
}

std::string CsvUtil::GetBlock(std::string_view s) {
    if (s.find_first_of(",\"\n") == std::string_view::npos) return std::string(s);
    return '"' + engine::ReplaceAll(s, R"(")", R"("")") + '"';
}

bool CsvUtil::IsRectangle(const CsvTable& lists) {
    if (lists.empty()) throw OutOfRangeError("[CsvUtil] the table has no rows");
    return std::ranges::all_of(lists, [&](const auto& row) { return row.size() == lists.front().size(); });
}

CsvTable CsvUtil::Transposition(const CsvTable& lists) {
    if (!IsRectangle(lists)) throw ArgumentError("[CsvUtil] List is not rectangle");
    // Two rows of three fields become three rows of two. `front()` is valid here because
    // `IsRectangle` has already thrown for an empty table.
    CsvTable swapped = GetRectStringListList(lists.front().size(), lists.size());
    for (std::size_t row = 0; row < lists.size(); ++row) {
        for (std::size_t column = 0; column < swapped.size(); ++column)
            swapped[column][row] = lists[row][column];
    }
    return swapped;
}

CsvTable CsvUtil::GetRectStringListList(std::size_t row, std::size_t col) {
    return CsvTable(row, std::vector<std::string>(col));
}

}  // namespace overture
