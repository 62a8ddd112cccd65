// Feeds arbitrary text to the table reader, as every table of the game and as a chest's reward text.
// The first byte picks the record type. Neither may crash or hang; a failed load is an exception, a
// malformed chest reward only a log line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/data/battle_item_data.h"
#include "core/data/csv_loader.h"
#include "core/data/table_records.h"
#include "engine/core/log.h"

namespace {
template <class T, class K>
void Parse(const std::vector<std::string>& lines, K T::*key) {
    try {
        auto table = CSVLoader::ParseCSV("fuzz", lines, key);
        if constexpr (std::is_same_v<T, ChestData>) {
            for (auto& [name, chest] : table) chest->Init();
        }
        if constexpr (std::is_same_v<T, ShopData>) {
            for (auto& [name, row] : table) row->SetReward(row->displayName);
        }
    } catch (const CsvLoadError&) {  // a table that cannot be loaded at all
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const uint8_t pick = data[0];
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<std::string> lines = CSVLoader::SplitLines(text);
    switch (pick % 10) {
        case 0:
            Parse(lines, &ItemData::itemName);
            break;
        case 1:
            Parse(lines, &ChestData::chestName);
            break;
        case 2:
            Parse(lines, &ShopData::shopName);
            break;
        case 3:
            Parse(lines, &IAPData::productID);
            break;
        case 4:
            Parse(lines, &AudioData::clipName);
            break;
        case 5:
            Parse(lines, &VFXData::vfxName);
            break;
        case 6:
            Parse(lines, &UnitArgs::unitName);
            break;
        case 7:
            Parse(lines, &BuffData::buffName);
            break;
        case 8:
            Parse(lines, &CardData::cardName);
            break;
        default:
            Parse(lines, &BulletData::bulletName);
            break;
    }
    return 0;
}
