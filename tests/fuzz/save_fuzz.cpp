// Feeds arbitrary text to the save reader and, when it reads, runs the merge and the range checks and writes
// it back; also reads the text as the two data assets. Nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/data/battle_item_data.h"
#include "core/data/game_data.h"
#include "core/data/level_data.h"
#include "core/data/record_schema.h"
#include "core/save/save_ranges.h"
#include "core/save/user_data_storage.h"
#include "engine/core/log.h"

namespace {
template <SchemaRecord T>
void ReadAsset(std::string_view text) {
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return;
    T asset;
    try {
        ReadRecord(j, asset);
        asset.Init();
    } catch (const std::runtime_error&) {  // SchemaError, or a repeated item name
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    SaveParseResult parsed = UserDataStorage::FromJsonText(text);
    if (parsed.data) {
        auto defaults = std::make_shared<UserSaveData>();
        defaults->Init();
        auto merged = GameData::MergeUserData(parsed.data, defaults);
        SaveRanges::Apply(*merged);
        std::string again = UserDataStorage::ToJsonText(*merged);
        SaveParseResult reread = UserDataStorage::FromJsonText(again);
        // Whatever the game writes, it must read back whole, and already within its ranges.
        if (!reread.data || !reread.resetSections.empty()) __builtin_trap();
        auto second = GameData::MergeUserData(reread.data, defaults);
        if (SaveRanges::Apply(*second) != 0) __builtin_trap();
    }
    ReadAsset<AllLevelData>(text);
    ReadAsset<AllBattleItem>(text);
    return 0;
}
