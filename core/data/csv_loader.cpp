/*
 * Reads table files into lines, reports bad cells, and builds the key-text dictionary of one
 * language. Both the record loader in the header and LoadLocalization get their lines from
 * LoadTableAssetAsync, which reports failure by returning nothing. Each caller then decides what
 * that means: LoadLocalization throws, while the record loader throws only for a required table.
 */
#include "core/data/csv_loader.h"

#include "core/data/data_catalog.h"
#include "engine/platform/atomic_file.h"

namespace {
// Cells are shown in log lines only up to this length, so a damaged table cannot flood the log.
constexpr size_t kMaxLoggedCell = 80;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

std::vector<std::string> CSVLoader::SplitLines(std::string_view text) {
    // Editors on some systems save tables with a byte-order mark; left in, it would hide the first column.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::string cleaned;
    cleaned.reserve(text.size());
    for (char c : text)
        if (c != '\r') cleaned.push_back(c);
    std::vector<std::string> lines;
    // The pieces are copied into strings because `cleaned` is gone once the function returns.
    for (std::string_view piece : SplitText(cleaned, "\n")) lines.emplace_back(piece);
    return lines;
}

engine::Task<std::optional<std::vector<std::string>>> CSVLoader::LoadTableAssetAsync(std::string csvFileName,
                                                                                     std::string* error) {
    engine::Log::Info("loading table {}", csvFileName);
    std::string path = ResolveDataAddress(csvFileName);
    std::string text;
    engine::ReadResult read;
    // An address that resolves to no path is turned into a read error, so both failures share the
    // handling below.
    if (path.empty())
        read.error = "not a table address";
    else
        read = engine::ReadFileChecked(path, text);
    if (!read.ok()) {
        engine::Log::Error("table {} cannot be loaded: {}", csvFileName, read.error);
        // `error` is written before the task ends, so the string must live until the task has
        // finished.
        if (error) *error = path.empty() ? read.error : path + ": " + read.error;
        co_return std::nullopt;
    }
    std::vector<std::string> lines = SplitLines(text);
    engine::Log::Info("table {} read: {} lines", csvFileName, lines.size());
    co_return lines;
}

void CSVLoader::LogCellError(std::string_view address, std::string_view field, size_t line, std::string_view cell,
                             std::string_view typeName) {
    std::string shown(cell.substr(0, kMaxLoggedCell));
    // A cell of 80 bytes is shown whole; one of 81 is cut to 80 and marked with dots.
    if (cell.size() > kMaxLoggedCell) shown += "...";
    engine::Log::Error("table {} line {} field {}: '{}' is not a valid {}", address, line, field, shown, typeName);
}

std::vector<std::string> CSVLoader::ParseCSVLine(std::string_view line) {
    std::vector<std::string> cells;
    std::string current;
    bool quoted = false;
    for (char c : line) {
        // The quote only toggles the state and is still stored below. The line key,"a,b" gives two
        // cells, key and "a,b" with its quotes, which LoadLocalization strips.
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            cells.push_back(std::move(current));
            current.clear();
            continue;
        }
        current.push_back(c);
    }
    // The last cell has no comma after it, so it is added here; even an empty line gives one cell.
    cells.push_back(std::move(current));
    return cells;
}

engine::Task<tsl::ordered_map<std::string, std::string>> CSVLoader::LoadLocalization(std::string targetCSV,
                                                                                     std::string languageCode) {
    std::string address = std::string(DataAddresses::LOCALIZATION_PREFIX) + languageCode + "/" + targetCSV;
    std::optional<std::vector<std::string>> lines = co_await LoadTableAssetAsync(address);
    if (!lines) throw CsvLoadError("localization table " + address + " cannot be loaded");
    tsl::ordered_map<std::string, std::string> result;
    // Index 0 is the header line, which is skipped without checking its names.
    for (size_t i = 1; i < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        if (IsBlankText(line)) continue;
        std::vector<std::string> cells = ParseCSVLine(line);
        for (auto& cell : cells) {
            std::string_view v = cell;
            while (!v.empty() && v.front() == '"') v.remove_prefix(1);
            while (!v.empty() && v.back() == '"') v.remove_suffix(1);
            cell = std::string(v);
        }
        // Cells beyond the second are ignored, so a text with a comma needs double quotes to stay
        // whole.
        if (cells.size() < 2) {
            engine::Log::Error("localization {} line {}: '{}' has no text", address, i + 1,
                               line.substr(0, kMaxLoggedCell));
            continue;
        }
        std::string key(TrimBlanks(cells[0]));
        std::string text(TrimBlanks(cells[1]));
        // The check runs on the trimmed key, and the first text of a repeated key stays.
        if (result.contains(key)) {
            engine::Log::Warning("localization {}: key '{}' repeats", address, key);
            continue;
        }
        result.emplace(std::move(key), std::move(text));
    }
    engine::Log::Info("{} texts from localization {}", result.size(), address);
    co_return result;
}
