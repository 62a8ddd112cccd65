// The events of the card and tower pages and their payloads. The card service raises them; the pages
// redraw from the payload.
//   EventManager::StartListening<CardListArgs>(CardEvents::EVENT_UNITCARD_OPEN, this, &UICard::OpenUnit);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/data/game_enums.h"
#include "core/data/unit_args.h"
#include "core/events/ui_args.h"
#include "core/save/user_unit.h"

struct CardEvents {
    static constexpr const char* EVENT_CARD_INIT_UI = "EVENT_CARD_INIT_UI";
    /// A card was selected: its detail (CardSelectArgs).
    static constexpr const char* EVENT_CARD_SELECT_CARD = "EVENT_CARD_SELECT_CARD";
    /// The card list (CardListArgs).
    static constexpr const char* EVENT_UNITCARD_OPEN = "EVENT_UNITCARD_OPEN";
    static constexpr const char* EVENT_CARD_REFRESH_INFO = "EVENT_CARD_REFRESH_INFO";
    /// The equip slots wait for the card to equip (CardListArgs with isMode).
    static constexpr const char* EVENT_CARD_EQUIP_UNIT = "EVENT_CARD_EQUIP_UNIT";
    static constexpr const char* EVENT_TOWERCARD_SELECT_CARD = "EVENT_TOWERCARD_SELECT_CARD";
    static constexpr const char* EVENT_TOWERCARD_OPEN = "EVENT_TOWERCARD_OPEN";
    static constexpr const char* EVENT_TOWERCARD_REFRESH_INFO = "EVENT_TOWERCARD_REFRESH_INFO";
    static constexpr const char* EVENT_TOWERCARD_SELECT_MODE = "EVENT_TOWERCARD_SELECT_MODE";
    /// An asked-for unlock is done, or there was nothing left to unlock: the lobby redraws what it shows
    /// of the collection (no payload).
    static constexpr const char* EVENT_CARD_UNLOCK_DONE = "EVENT_CARD_UNLOCK_DONE";
    /// The player asks where the selected card comes from. A card of the award track: the award page opens
    /// (no payload). Any other card: the talent page jumps to the talent that unlocks it (CardSelectArgs with
    /// the card's row).
    static constexpr const char* EVENT_CARD_FIND_AWARD = "EVENT_CARD_FIND_AWARD";
    static constexpr const char* EVENT_CARD_FIND_TALENT = "EVENT_CARD_FIND_TALENT";
};

/// One cell of the card list.
struct CardSlotInfo {
    std::string unitName;
    std::string unitDisplayName;
    int level = 0;
    int stage = 0;
    Rarity rarity{};
    int exp = 0;
    int needExp = 0;
    bool isLock = false;
    bool isSelcet = false;
    bool isPinShow = false;
    /// In the list: the card is at its last stage.
    bool isMaxLevel = false;
    Race race{};
};

/// The detail of one card.
struct CardInfoArgs {
    std::string unitName;
    std::string unitDisplayName;
    std::string unitDesc;
    int level = 0;
    int stage = 0;
    Rarity rarity{};
    int exp = 0;
    /// The experience shown against: that of the card's stage.
    int needExp = 0;
    bool isLock = false;
    bool isPinShow = false;
    bool isMaxLevel = false;
    bool isMaxStage = false;
    Race race{};
    int maxHealth = 0;
    float attack = 0;
    int cost = 0;
    float baseMoveSpeed = 0;
    bool isEquip = false;
    float attackSpeed = 0;
    PawnType pawnType{};
    float range = 0;
    int unlockLevel = 0;
    int baseNum = 0;
};

/// One stat line of a card; nothing builds one yet.
struct CardStatusInfo {
    std::string statusName;
    int value = 0;
    int valueNextLevel = 0;
};

class CardListArgs : public UIArgs {
public:
    std::vector<std::shared_ptr<UnitArgs>> listUnitArgs;
    std::vector<std::shared_ptr<UserUnit>> listUnitData;
    bool isOpenUnit = false;
    std::vector<std::string> selectTower;
    bool isMode = false;
    std::vector<CardSlotInfo> listCardSlotArgs;
};

class CardSelectArgs : public UIArgs {
public:
    std::shared_ptr<UnitArgs> unitArgs;
    std::shared_ptr<UserUnit> unitData;
    CardInfoArgs cardInfoArgs;
};
