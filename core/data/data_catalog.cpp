/*
 * Turns a data address into a file path under the content folder in two steps: an exact match
 * against a fixed table, then, for localization addresses, a path built from two checked name
 * pieces. Whatever matches neither gives an empty string, which LoadDataAsset reports as an error.
 */
#include "core/data/data_catalog.h"

#include <array>
#include <utility>

#include "engine/platform/paths.h"

namespace {

// The count is written by hand: a row beyond it does not compile, while a count above the rows
// leaves empty pairs that an empty address would match.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kFiles = {{
    {DataAddresses::ITEM_TABLE, "tables/Item.csv"},
    {DataAddresses::CHEST_TABLE, "tables/Chest.csv"},
    {DataAddresses::SHOP_TABLE, "tables/Shop.csv"},
    {DataAddresses::IAP_TABLE, "tables/IAP.csv"},
    {DataAddresses::AUDIO_TABLE, "tables/Audio.csv"},
    {DataAddresses::VFX_TABLE, "tables/VFX.csv"},
    {DataAddresses::UNIT_TABLE, "tables/Unit.csv"},
    {DataAddresses::BUFF_TABLE, "tables/Buff.csv"},
    {DataAddresses::CARD_TABLE, "tables/Card.csv"},
    {DataAddresses::BULLET_TABLE, "tables/Bullet.csv"},
    {DataAddresses::LEVEL_DATA, "levels.json"},
    {DataAddresses::BATTLE_ITEM_DATA, "battle_items.json"},
}};

/// A name piece made of letters, digits, '_' and '-' only: no separators, no "..".
bool IsPlainName(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::string ResolveDataAddress(std::string_view address) {
    for (const auto& [addr, file] : kFiles)
        if (addr == address) return engine::Paths::dataPath() + "/" + std::string(file);

    std::string_view prefix = DataAddresses::LOCALIZATION_PREFIX;
    // substr clamps its length, so an address shorter than the prefix simply compares unequal.
    if (address.substr(0, prefix.size()) == prefix) {
        std::string_view rest = address.substr(prefix.size());
        size_t slash = rest.find('/');
        if (slash == std::string_view::npos) return {};
        std::string_view language = rest.substr(0, slash);
        // Only the first slash splits, so "Localization/en/a/b" gives the table "a/b", which
        // IsPlainName refuses.
        std::string_view table = rest.substr(slash + 1);
        if (!IsPlainName(language) || !IsPlainName(table)) return {};
        return engine::Paths::dataPath() + "/localization/" + std::string(language) + "/" + std::string(table) + ".csv";
    }
    return {};
}
