// The records of the data tables (one row each), the generated talent and award records, and the id holders
// of items and chests. Every public field is a possible table column; the tables are read-only once loaded.
//   const auto& unit = GameData::AllUnit().at("knight");   // std::shared_ptr<UnitArgs>
//   for (const auto& buff : unit->GetBuffList()) ...
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/buff_args_stats.h"
#include "core/data/game_enums.h"
#include "core/data/record_schema.h"

/// Item ids used across the game.
struct ItemNames {
    static constexpr const char* COIN = "item_coin";
    static constexpr const char* GEM = "item_gem";
    static constexpr const char* ENERGY = "item_energy";
    static constexpr const char* TROPHY = "item_trophy";
    static constexpr const char* ITEM_TICKET_AD = "item_ticket_ad";
};

/// Chest ids used across the game.
struct ChestNames {
    static constexpr const char* CHEST_LEVEL1 = "chest_level1";
    static constexpr const char* CHEST_LEVEL2 = "chest_level2";
    static constexpr const char* CHEST_LEVEL3 = "chest_level3";
};

/// The separators of reward texts. A chest's `rewardArgs` is "item_coin:100~200|item_gem:5~10"; a reward
/// stream is "item_coin:150" (the name-amount separator is shared with the reward service).
struct RewardSeparators {
    static constexpr std::string_view LIST = "|";
    static constexpr std::string_view NAME_AMOUNT = ":";
    static constexpr std::string_view RANGE = "~";
};

/// The text that lookups of the game return when they have nothing better (talent targets, chest awards).
inline constexpr const char* kCommonFallbackText = "";

struct ItemData {
    std::string itemName;
    std::string displayName;
    Rarity rarity{};
    bool isHide = false;
    std::string textFlavor;
    std::string textSource;
    ItemType itemType = ItemType::Item;
    std::string sfxDrop;
    std::string sfxCollect;

    static const RecordSchema<ItemData>& Schema();
};

/// One reward range of a chest: `reward` item id, from `min` to `max`.
struct RewardRandomArgs {
    std::string reward;
    int min = 0;
    int max = 0;
};

struct ChestData {
    std::string chestName;
    std::string displayName;
    std::vector<RewardRandomArgs> listRewardRandom;  // no column; built from rewardArgs by Init
    std::string rewardArgs;

    /// Builds `listRewardRandom` from `rewardArgs`; throws std::runtime_error when the text is malformed.
    void Init();
    static const RecordSchema<ChestData>& Schema();
};

struct ShopData {
    std::string shopName;
    std::string displayName;
    ShopType shopType = ShopType::Item;
    AdType adType = AdType::None;
    CostType costType = CostType::Item;
    int costNum = 0;
    int limit = 0;
    std::string chestName;
    std::optional<std::vector<std::string>> listReward;  // no column; unset until SetReward
    std::string productID;
    int chapter = 0;

    /// Replaces `listReward` by the pieces of `text` split on the reward-list separator (empty pieces kept).
    void SetReward(std::string_view text);
    static const RecordSchema<ShopData>& Schema();
};

struct IAPData {
    std::string productID;
    PriceTag priceTag = PriceTag::US_0_99;
    float priceUSD = 0;

    static const RecordSchema<IAPData>& Schema();
};

struct AudioData {
    std::string clipName;

    static const RecordSchema<AudioData>& Schema();
};

struct VFXData {
    std::string vfxName;
    VfxType type = VfxType::world;
    float life = 0;
    bool isLoop = false;

    static const RecordSchema<VFXData>& Schema();
};

struct BuffData;

struct UnitArgs {
    int index = 0;
    std::string unitName;
    std::string unitDisplayName;
    std::string unitDesc;
    Rarity rarity{};
    UnitType unitType = UnitType::My;
    Race race = Race::Human;
    PawnType pawnType = PawnType::Shields;
    std::string buffList;  // buff ids joined by '&'
    int costUnlock = 0;
    int maxLevel = 0;
    bool isRange = false;
    bool isGroup = false;
    float groupRange = 0;
    bool isBeRepel = false;
    int maxHealth = 0;
    float attack = 0;
    float baseMoveSpeed = 0;
    float attackSpeed = 0;
    float range = 0;
    int baseNum = 0;
    int costUpgrade = 0;
    int unlockLevel = 0;
    std::string vfx_fire;
    std::string vfx_beHit;
    std::string vfx_die;
    std::string vfx_blood;
    std::string sfx_fire;
    std::string sfx_beHit;
    std::string sfx_die;

    /// The buff rows named in `buffList`, in order; names missing from the buff table are skipped.
    std::vector<std::shared_ptr<BuffData>> GetBuffList() const;
    static const RecordSchema<UnitArgs>& Schema();
};

struct BuffData {
    std::string buffName;
    std::string buffDisplayName;
    BuffTarget buffTarget = BuffTarget::Self;
    std::string buffInfo;
    std::vector<Vector2Int> buffTargetList;         // (row, column) offsets of a Select buff
    std::vector<std::vector<bool>> buffTargetGrid;  // no column; never filled
    BuffEffectType buffEffectType = BuffEffectType::ArrayAdd;
    std::vector<BuffArgsStats> buffArgsStatsList;
    UnitSkillType unitSkillType = UnitSkillType::None;
    std::string unitSkillName;
    std::string buffInfoIcon;

    static const RecordSchema<BuffData>& Schema();
};

struct CardData {
    std::string cardName;
    std::string description;
    Rarity rarity{};
    BatteleCardType cardType = BatteleCardType::Copy;
    std::string unitName;
    float num = 0;
    bool sign = false;
    float effectRadius = 0;
    std::shared_ptr<const void> indicatorSprite;  // no column; the battle UI's sprite handle
    std::string buffList;                         // buff ids joined by '&'

    static const RecordSchema<CardData>& Schema();
};

struct BulletData {
    std::string bulletName;
    BulletType bulletType = BulletType::Damage;
    BulletImpactType bulletImpactType = BulletImpactType::Single;
    float radius = 0;
    float speed = 0;
    std::string vfxbomb;
    bool isPenetrate = false;
    int penetrateCount = 0;

    static const RecordSchema<BulletData>& Schema();
};

/// One generated talent row: the bonus of one talent level.
struct TalentData {
    TalentType type = TalentType::Add_Base_Atk;
    std::string targetName;
    int data = 0;
};

/// One generated award of the award track.
struct AwardInfo {
    int index = 0;
    AwardType awardType = AwardType::None;
    std::string name;
    int value = 0;
};
