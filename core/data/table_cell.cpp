/*
 * Turns list cells into vectors by splitting on semicolons and then on a lowercase x, keeping good
 * items in cell order and dropping the rest without a report.
 */
#include "core/data/table_cell.h"

#include "core/data/game_enums.h"

std::vector<Vector2Int> ParseVector2IntList(std::string_view value) {
    std::vector<Vector2Int> result;
    if (value.empty()) return result;
    for (std::string_view item : SplitText(value, ";")) {
        auto parts = SplitText(item, "x");
        // 3x4x5 gives three parts and a trailing semicolon one empty part, so neither adds a
        // point.
        if (parts.size() != 2) continue;
        auto a = ParseInt32(parts[0]);
        auto b = ParseInt32(parts[1]);
        if (a && b) result.push_back({*a, *b});
    }
    return result;
}

std::vector<BuffArgsStats> ParseBuffArgsStatsList(std::string_view value) {
    std::vector<BuffArgsStats> result;
    if (value.empty()) return result;
    for (std::string_view item : SplitText(value, ";")) {
        auto parts = SplitText(item, "x");
        if (parts.size() != 2) continue;
        std::optional<PropertyStats> stat = EnumFromName<PropertyStats>(parts[0]);
        if (!stat) {
            // The stat may also be written as its number.
            if (auto n = ParseInt32(parts[0])) stat = static_cast<PropertyStats>(*n);
        }
        auto amount = ParseInt32(parts[1]);
        // Amounts may be negative: 2x-5 pushes the stat numbered 2 with amount -5.
        if (stat && amount) result.emplace_back(*stat, *amount);
    }
    return result;
}
