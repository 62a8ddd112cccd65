// The enumerations that the data tables, the data assets and the save name, shared by every subsystem.
// Each one is declared with its name table (see enum_info.h), so a table cell can name a value.
#pragma once

#include "core/data/enum_info.h"
#include "core/flow/speed_type.h"

// ---------------------------------------------------------------- units and cards

#define RARITY_VALUES(X) X(Common, 1) X(Rare, 2) X(Epic, 3) X(Legendary, 4)
// The pairs give each value its name and its number, and stored data depends on both. JsonCodec
// writes an enumeration as its number, so Rare is stored as 2, and changing that number makes
// existing records read as another value. It also accepts a name, matched exactly, so the spelling
// of a name is part of the data format and can't change without the data that uses it. A number is
// read back with a plain cast, without a check that the list holds it. Rarity starts at 1, so a
// value-initialised Rarity is 0 and equals none of the four names.
GAME_ENUM(Rarity, RARITY_VALUES)

#define UNIT_TYPE_VALUES(X) X(My, 0) X(Enemy, 1) X(Boss, 2)
GAME_ENUM(UnitType, UNIT_TYPE_VALUES)

#define PAWN_TYPE_VALUES(X) \
    X(Fodder, -1) X(Shields, 0) X(Lancer, 1) X(Warriors, 2) X(Mages, 3) X(Archers, 4) X(Assassins, 5) X(Battery, 6)
GAME_ENUM(PawnType, PAWN_TYPE_VALUES)

#define RACE_VALUES(X)                                                                                               \
    X(Human, 0)                                                                                                      \
    X(Goblin, 1) X(Merfolk, 2) X(Tomb, 3) X(Slime, 4) X(Elf, 5) X(Lizardfolk, 6) X(Treants, 7) X(Werewolf, 8)        \
        X(Mummy, 9) X(Yeti, 10) X(Zombie, 11) X(Beetle, 12) X(Cephalid, 13) X(Ghost, 14) X(Demon, 15) X(Vampire, 16) \
            X(Icekin, 17) X(Rockkin, 18) X(Shadowkin, 19) X(Monster, 20) X(Group4, 21) X(Earth, 22) X(Farstar, 23)   \
                X(Vxhuman, 24) X(Vxmonster, 25) X(Pirate, 26) X(Seamonster, 27) X(Ironsortie, 28)                    \
                    X(Ironsortie_evil, 29) X(Saint_orrin, 30) X(Saint_evil, 31) X(streetbrawl, 32)
GAME_ENUM(Race, RACE_VALUES)

#define PROPERTY_STATS_VALUES(X)                                                                             \
    X(None, 0)                                                                                               \
    X(Attack, 1) X(Health, 2) X(Speed, 3) X(AtkSpeed, 4) X(AtkRange, 5) X(Size, 6) X(Num, 7) X(BloodSuck, 8) \
        X(Critical, 9) X(CriticalRate, 10) X(AttackCount, 11)
GAME_ENUM(PropertyStats, PROPERTY_STATS_VALUES)

#define BUFF_TARGET_VALUES(X) X(Self, 0) X(All, 1) X(Select, 2)
GAME_ENUM(BuffTarget, BUFF_TARGET_VALUES)

#define BUFF_EFFECT_TYPE_VALUES(X) X(ArrayAdd, 0) X(UnitSkill, 1)
GAME_ENUM(BuffEffectType, BUFF_EFFECT_TYPE_VALUES)

#define UNIT_SKILL_TYPE_VALUES(X) \
    X(None, 0) X(Born, 1) X(BattleStart, 2) X(AttackStart, 3) X(Hit, 4) X(Kill, 5) X(Death, 6)
GAME_ENUM(UnitSkillType, UNIT_SKILL_TYPE_VALUES)

#define BATTELE_CARD_TYPE_VALUES(X) X(Copy, 0) X(Add_Pawn, 1) X(Rank_Up, 2) X(Add_Buff, 3)
GAME_ENUM(BatteleCardType, BATTELE_CARD_TYPE_VALUES)

#define BULLET_TYPE_VALUES(X) X(Damage, 0) X(Sheild, 1)
GAME_ENUM(BulletType, BULLET_TYPE_VALUES)

#define BULLET_IMPACT_TYPE_VALUES(X) X(Single, 0) X(Area, 1)
GAME_ENUM(BulletImpactType, BULLET_IMPACT_TYPE_VALUES)

// ---------------------------------------------------------------- items, shop, audio, effects

#define ITEM_TYPE_VALUES(X) X(Item, 0) X(Currency, 1) X(Token, 2)
GAME_ENUM(ItemType, ITEM_TYPE_VALUES)

#define SHOP_TYPE_VALUES(X) X(Item, 0) X(Pack, 1) X(Chest, 2) X(Offer, 3) X(Pass, 4)
GAME_ENUM(ShopType, SHOP_TYPE_VALUES)

#define COST_TYPE_VALUES(X) X(Item, 0) X(IAP, 1) X(Free, 2) X(AD, 3)
GAME_ENUM(CostType, COST_TYPE_VALUES)

#define AD_TYPE_VALUES(X)                                                                                          \
    X(None, 0)                                                                                                     \
    X(LevelRevive, 1) X(LevelWaveBonus, 2) X(LevelRewardBonus, 3) X(LevelSilver, 4) X(Patrol, 5) X(AchvBonus, 6)   \
        X(ChestNormal, 7) X(ChestEpic, 8) X(Energy, 9) X(ShopDaily, 10) X(BattleGrid, 11) X(BattleRefreshShop, 12) \
            X(BattleAbility, 13) X(RefreshTavern, 14) X(CoinDaily, 15) X(GemDaily, 16) X(BonfireSpeedUp, 17)       \
                X(EggPetRefresh, 18) X(PetShopDaily, 19) X(Endless, 20) X(TimePackDaily, 21) X(TimePackWeekly, 22) \
                    X(TimePackMonthly, 23) X(BattleHighGear, 24) X(MiniTrekHighChest, 25)
GAME_ENUM(AdType, AD_TYPE_VALUES)

#define PRICE_TAG_VALUES(X)                                                                                            \
    X(US_0_99, 0)                                                                                                      \
    X(US_1_99, 1) X(US_2_99, 2) X(US_4_99, 3) X(US_7_99, 4) X(US_9_99, 5) X(US_14_99, 6) X(US_19_99, 7) X(US_29_99, 8) \
        X(US_39_99, 9) X(US_49_99, 10) X(US_69_99, 11) X(US_79_99, 12) X(US_99_99, 13)
GAME_ENUM(PriceTag, PRICE_TAG_VALUES)

#define VFX_TYPE_VALUES(X) X(world, 0) X(ui, 1)
GAME_ENUM(VfxType, VFX_TYPE_VALUES)

// ---------------------------------------------------------------- generated tables, levels, battle items

#define TALENT_TYPE_VALUES(X)                                                                     \
    X(Add_Base_Atk, 0)                                                                            \
    X(Add_Base_Hp, 1) X(Add_Unit_Atk, 2) X(Add_Unit_Hp, 3) X(Add_Tower_Atk, 4) X(Add_Tower_Hp, 5) \
        X(Add_Miner_Speed, 6) X(Unlock_Card, 7)
GAME_ENUM(TalentType, TALENT_TYPE_VALUES)

#define AWARD_TYPE_VALUES(X) X(None, 0) X(Chest, 1) X(UnlockWeather, 2) X(UnlockCard, 3)
GAME_ENUM(AwardType, AWARD_TYPE_VALUES)

#define LEVEL_TYPE_VALUES(X) X(Chapter, 0) X(Event, 1) X(Dungeon, 2)
GAME_ENUM(LevelType, LEVEL_TYPE_VALUES)

#define BATTLE_SPECIAL_TYPE_VALUES(X) \
    X(Spring, 0) X(CardChest, 1) X(RelicChest, 2) X(Sacrifice, 3) X(Thief, 4) X(Merchant, 5)
GAME_ENUM(BattleSpecialType, BATTLE_SPECIAL_TYPE_VALUES)

#define BATTLE_ITEM_TYPE_VALUES(X) X(Special, 0) X(UnitBuff, 1) X(EnemyDebuff, 2)
GAME_ENUM(BattleItemType, BATTLE_ITEM_TYPE_VALUES)

#define SPECIAL_ITEM_TYPE_VALUES(X) \
    X(CoinDrop, 0) X(CardCount, 1) X(CardRefreshCount, 2) X(CardRange, 3) X(RewardBonus, 4)
GAME_ENUM(SpecialItemType, SPECIAL_ITEM_TYPE_VALUES)

#define UNIT_BUFF_TYPE_VALUES(X) X(AllUnits, 0) X(SpecificType, 1) X(RangeUnits, 2)
GAME_ENUM(UnitBuffType, UNIT_BUFF_TYPE_VALUES)

#define CONDITION_TYPE_VALUES(X) X(SpecificRoom, 0) X(RequireUnitType, 1)
GAME_ENUM(ConditionType, CONDITION_TYPE_VALUES)

// ---------------------------------------------------------------- the save

#define USER_ACQUISITION_TYPE_VALUES(X) X(None, 0) X(Ogranic, 1) X(AD, 2)
GAME_ENUM(UserAcquisitionType, USER_ACQUISITION_TYPE_VALUES)

#define AEO_TYPE_VALUES(X) X(None, 0) X(IAP, 1) X(AD, 2) X(Custom, 3)
GAME_ENUM(AeoType, AEO_TYPE_VALUES)

template <>
struct EnumInfo<SpeedType> {
    // SpeedType is declared in speed_type.h, so only its name table is written here, by hand. The
    // two have to be kept in step: a value added to the enumeration gets no name until it has an
    // entry in this list. The text is the name and the second member the value it stands for, so
    // "x2" belongs to SpeedType::x2. JSON written from a SpeedType holds the number, not this
    // text.
    static constexpr EnumEntry<SpeedType> entries[] = {
        {"x1", SpeedType::x1}, {"x2", SpeedType::x2}, {"x3", SpeedType::x3}};
};
