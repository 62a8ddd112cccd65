// Where the game's data assets live: the addresses the data code asks for, and the one mapping from an
// address to a file under the content folder (data/). When the asset catalogue takes over, only this
// mapping moves.
//   std::string path = ResolveDataAddress(DataAddresses::UNIT_TABLE);   // ".../data/tables/Unit.csv"
#pragma once

#include <string>
#include <string_view>

/// The addresses of the data tables and data assets.
struct DataAddresses {
    static constexpr const char* ITEM_TABLE = "Tables/Item";
    static constexpr const char* CHEST_TABLE = "Tables/Chest";
    static constexpr const char* SHOP_TABLE = "Tables/Shop";
    static constexpr const char* IAP_TABLE = "Tables/IAP";
    static constexpr const char* AUDIO_TABLE = "Tables/Audio";
    static constexpr const char* VFX_TABLE = "Tables/VFX";
    static constexpr const char* UNIT_TABLE = "Tables/Unit";
    static constexpr const char* BUFF_TABLE = "Tables/Buff";
    static constexpr const char* CARD_TABLE = "Tables/Card";
    static constexpr const char* BULLET_TABLE = "Tables/Bullet";
    static constexpr const char* LEVEL_DATA = "Data/AllLevelData";
    static constexpr const char* BATTLE_ITEM_DATA = "Data/AllBattleItem";
    /// The localization tables: this prefix, the language code, a slash, the table name.
    static constexpr const char* LOCALIZATION_PREFIX = "Localization/";
};

/// The file holding the data asset at `address`, or empty when no asset has that address.
/// Addresses are looked up, never pasted into paths, so no address can reach outside data/.
std::string ResolveDataAddress(std::string_view address);
