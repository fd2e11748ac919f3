#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace overture {

/// Rows of fields.
using CsvTable = std::vector<std::vector<std::string>>;

/// The dialect of the built-in tables: commas between fields, line feeds between rows. Double quotes protect
/// both, may begin anywhere in a field, and are doubled to stand for themselves. Carriage returns are
/// dropped.
class CsvUtil {
public:
    /// Every text is a table. What follows the last line feed is a row too, even when it is empty.
    static CsvTable ParseCsv(std::string_view csvLine);

    /// Ends every row with a line feed.
    static std::string ToCsv(const CsvTable& lists);
    /// One field as `ToCsv` writes it: quoted if it holds a comma, a double quote or a line feed.
    static std::string GetBlock(std::string_view s);

    /// Whether all rows are as long as the first. Throws `OutOfRangeError` for a table without rows.
    static bool IsRectangle(const CsvTable& lists);
    /// Swaps rows and columns. Throws `ArgumentError` unless the table is a rectangle.
    static CsvTable Transposition(const CsvTable& lists);
    /// A table of empty fields.
    static CsvTable GetRectStringListList(std::size_t row, std::size_t col);
};

}  // namespace overture
