// The data-table reader: turns a comma-separated table into a dictionary of records, keyed by one field.
// Line 1 names the record's fields (matched ignoring letter case); every further line is one record.
// There is no quoting: a comma always separates cells. A bad cell is logged with its field and line and
// the record is kept; the first record of a repeated key stays. Header cells naming no field are ignored. A
// header naming a field's column twice, or a record whose key field got no value, fails the whole load (the
// task ends with CsvLoadError). A UTF-8 byte-order mark at the start of the text is dropped. A row with
// fewer or more cells than the header is loaded and reported (a warning with table and line); a row whose
// key cell is empty is reported (an error with table and line) and left out. A table the game cannot do
// without is loaded as Required: missing, unreadable or without a record, it fails the load.
//   auto units = co_await CSVLoader::LoadCSV(DataAddresses::UNIT_TABLE, &UnitArgs::unitName);
//   auto rows = CSVLoader::ParseCSV("test", CSVLoader::SplitLines(text), &ItemData::itemName);
// The start-up adds the reader as a component of its own object (the instance); the loads themselves are
// static and need none.
#pragma once

#include <tsl/ordered_map.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/base/singleton.h"
#include "core/data/buff_args_stats.h"
#include "core/data/data_table.h"
#include "core/data/record_schema.h"
#include "engine/core/log.h"
#include "engine/task/task.h"

/// A table that cannot be loaded at all (a column named twice, a record without a key).
class CsvLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Whether the game can go on without a table's records.
enum class TableNeed { Optional, Required };

class CSVLoader : public Singleton<CSVLoader> {
public:
    /// Reads the table at `csvFileName` and keys every record by its field `keyField`. An Optional table that
    /// cannot be read, or holds no record, loads empty (logged); a Required one fails with CsvLoadError naming
    /// the table and the reason. Any table fails with CsvLoadError on a repeated column or a record without a key.
    template <class T, class K>
    static engine::Task<DataTable<T, K>> LoadCSV(std::string csvFileName, K T::*keyField,
                                                 TableNeed need = TableNeed::Optional);

    /// The lines of the table text at `csvFileName` (carriage returns removed), or nothing when it cannot be
    /// read; then `error`, when given, receives the reason.
    static engine::Task<std::optional<std::vector<std::string>>> LoadTableAssetAsync(std::string csvFileName,
                                                                                     std::string* error = nullptr);

    /// The table from its lines (the same rules as LoadCSV); `address` names the table in log lines.
    template <class T, class K>
    static DataTable<T, K> ParseCSV(std::string_view address, const std::vector<std::string>& lines, K T::*keyField);

    /// Drops a leading UTF-8 byte-order mark, removes every carriage return and splits at each line feed; a
    /// final line feed gives a last, empty line.
    static std::vector<std::string> SplitLines(std::string_view text);

    static std::vector<Vector2Int> ParseVector2IntList(std::string_view value) { return ::ParseVector2IntList(value); }
    static std::vector<BuffArgsStats> ParseBuffArgsStatsList(std::string_view value) {
        return ::ParseBuffArgsStatsList(value);
    }

    /// A two-column key-text table for one language (`Localization/<language>/<targetCSV>`); fails with
    /// CsvLoadError when the table cannot be read.
    static engine::Task<tsl::ordered_map<std::string, std::string>> LoadLocalization(std::string targetCSV,
                                                                                     std::string languageCode);
    /// The cells of one localization line: commas inside double quotes do not split.
    static std::vector<std::string> ParseCSVLine(std::string_view line);

private:
    static void LogCellError(std::string_view address, std::string_view field, size_t line, std::string_view cell,
                             std::string_view typeName);
};

// ---------------------------------------------------------------- template implementation

template <class T, class K>
engine::Task<DataTable<T, K>> CSVLoader::LoadCSV(std::string csvFileName, K T::*keyField, TableNeed need) {
    DataTable<T, K> result;
    std::string error;
    std::optional<std::vector<std::string>> lines = co_await LoadTableAssetAsync(csvFileName, &error);
    if (!lines) {
        if (need == TableNeed::Required)
            throw CsvLoadError("table " + csvFileName + " cannot be read (" + error +
                               "); the game cannot start without it");
        co_return result;
    }
    if (!lines->empty()) result = ParseCSV<T, K>(csvFileName, *lines, keyField);
    if (result.empty() && need == TableNeed::Required)
        throw CsvLoadError("table " + csvFileName + " holds no records; the game cannot start without it");
    co_return result;
}

template <class T, class K>
DataTable<T, K> CSVLoader::ParseCSV(std::string_view address, const std::vector<std::string>& lines, K T::*keyField) {
    DataTable<T, K> result;
    if (lines.empty()) {
        engine::Log::Error("table {} has no lines", address);
        return result;
    }
    const RecordSchema<T>& schema = T::Schema();
    const int keyIndex = schema.IndexOf(keyField);

    // Header: each cell text maps to the first field of that name (ignoring case). Cells that name no field
    // (notes, empty trailing cells) are ignored however often they appear; a field's text may appear once.
    std::vector<std::string_view> header = SplitText(lines[0], ",");
    std::vector<int> columnField(header.size());
    std::unordered_set<std::string_view> seen;
    for (size_t c = 0; c < header.size(); ++c) {
        columnField[c] = schema.FindIgnoreCase(header[c]);
        if (columnField[c] >= 0 && !seen.insert(header[c]).second)
            throw CsvLoadError("table " + std::string(address) + " names column '" + std::string(header[c]) +
                               "' twice");
    }

    const auto& fields = schema.fields();
    // The header column that fills the key, if any.
    size_t keyColumn = header.size();
    for (size_t c = 0; c < header.size(); ++c)
        if (keyIndex >= 0 && columnField[c] == keyIndex) keyColumn = c;
    std::vector<bool> assigned(fields.size());
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (IsBlankText(line)) continue;
        const size_t lineNumber = i + 1;
        std::vector<std::string_view> cells = SplitText(line, ",");
        if (cells.size() != header.size())
            engine::Log::Warning("table {} line {}: {} cells where the header has {}; {}", address, lineNumber,
                                 cells.size(), header.size(),
                                 cells.size() < header.size() ? "the missing fields keep their defaults"
                                                              : "the extra cells are ignored");
        if (keyColumn < cells.size() && IsBlankText(cells[keyColumn])) {
            engine::Log::Error("table {} line {}: the key cell ({}) is empty; the row is left out", address, lineNumber,
                               fields[static_cast<size_t>(keyIndex)].name);
            continue;
        }
        auto record = std::make_shared<T>();
        std::fill(assigned.begin(), assigned.end(), false);
        const size_t count = std::min(header.size(), cells.size());
        for (size_t c = 0; c < count; ++c) {
            int fi = columnField[c];
            if (fi < 0) continue;
            const FieldInfo<T>& f = fields[static_cast<size_t>(fi)];
            if (f.setFromCell && f.setFromCell(*record, cells[c]))
                assigned[static_cast<size_t>(fi)] = true;
            else
                LogCellError(address, f.name, lineNumber, cells[c], f.cellTypeName);
        }
        if (keyIndex < 0 || !assigned[static_cast<size_t>(keyIndex)])
            throw CsvLoadError("table " + std::string(address) + " line " + std::to_string(lineNumber) +
                               ": the record has no key");
        // A record that keeps its line (a field `sourceLine`) can name it when a later check refuses a cell.
        if constexpr (requires(T & r) { r.sourceLine = lineNumber; }) record->sourceLine = lineNumber;
        const K& key = (*record).*keyField;
        if (result.contains(key)) {
            engine::Log::Warning("table {} line {}: key '{}' repeats; the first row stays", address, lineNumber, key);
            continue;
        }
        result.emplace(key, std::move(record));
    }
    engine::Log::Info("{} records from table {}", result.size(), address);
    return result;
}
