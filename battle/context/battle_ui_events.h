// The events the battle run raises for the battle screens, and their payloads. The screens answer through
// BattleSystem's operations (OnSelect, OnSelectDoor, OnNextRound, DetermineRoomType, UseCard).
//   BattleUIArgs args;  args.battleType = BattleRoomType::Monster;
//   EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_START_UI, &args);
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/context/battle_types.h"
#include "core/data/battle_item_data.h"
#include "core/data/table_records.h"
#include "core/events/ui_args.h"
#include "engine/core/math.h"

struct BattleUIEvents {
    static constexpr const char* EVENT_BATTLE_INIT_UI = "EVENT_BATTLE_INIT_UI";
    static constexpr const char* EVENT_BATTLE_START_INIT_UI = "EVENT_BATTLE_START_INIT_UI";
    static constexpr const char* EVENT_BATTLE_START_UI = "EVENT_BATTLE_START_UI";
    static constexpr const char* EVENT_BATTLE_READY_UI = "EVENT_BATTLE_READY_UI";
    /// Nothing raises it; its value differs from its name, and senders and listeners use the value.
    static constexpr const char* EVENT_BATTLE_START_PLAY_UI = "EVENT_BATTLE_CHANGE_UI";
    static constexpr const char* EVENT_BATTLE_SELECTBUFF_UI = "EVENT_BATTLE_SELECTBUFF_UI";
    static constexpr const char* EVENT_BATTLE_NEXT_REFRESH_UI = "EVENT_BATTLE_NEXT_REFRESH_UI";
    static constexpr const char* EVENT_BATTLE_NEXTROUNG_UI = "EVENT_BATTLE_NEXTROUNG_UI";
    static constexpr const char* EVENT_BATTLE_CARDADD_UI = "EVENT_BATTLE_CARDADD_UI";
    static constexpr const char* EVENT_BATTLE_CARD_REFRESH = "EVENT_BATTLE_CARD_REFRESH";
    static constexpr const char* EVENT_BATTLE_GOHOME_UI = "EVENT_BATTLE_GOHOME_UI";
    static constexpr const char* EVENT_BATTLE_ROOM_SPECIAL_UI = "EVENT_BATTLE_SPECIAL_UI";
    static constexpr const char* EVENT_BATTLE_ROOM_ITEM_ADD = "EVENT_BATTLE_ROOM_ITEM_ADD";
    static constexpr const char* EVENT_BATTLE_ROOM_CLOSE_UI = "EVENT_BATTLE_ROOM_CLOSE_UI";
    static constexpr const char* EVENT_BATTLE_EMOJI_UI = "EVENT_BATTLE_EMOJI_UI";
    /// The execute gauge's level, experience and time (BattleLevelArgs); nothing raises it.
    static constexpr const char* EVENT_BATTLE_EXECUTE_REFRESH_UI = "EVENT_BATTLE_EXECUTE_REFRESH_UI";
    /// A run ended on an error (a missing template, an empty army, a stall): the screens show `message`.
    static constexpr const char* EVENT_BATTLE_FAILED_UI = "EVENT_BATTLE_FAILED_UI";
};

/// One card in the hand.
struct BattleCardArgs {
    std::shared_ptr<CardData> cardData;
    int cardRefreshCount = 1;
};
using CardHand = std::vector<std::shared_ptr<BattleCardArgs>>;

/// What the battle tells its screens. Every trigger sends a fresh one; the fields a key does not name keep
/// their defaults.
class BattleUIArgs : public UIArgs {
public:
    /// Nobody fills it; the screen writes it to the log when the fight starts.
    bool isReady = false;
    std::shared_ptr<const CardHand> cardList;
    BattleRoomType battleType = BattleRoomType::None;
    bool isShowNextRound = false;
    engine::Vec3 chestPos{};
};

/// The special-room panel: one action per button, in button order.
class BattleSpecialRoomArgs : public UIArgs {
public:
    BattleSpecialType specialType = BattleSpecialType::Spring;
    std::vector<std::function<void()>> listAction;
    std::vector<std::string> buttonInList;
    std::shared_ptr<const BattleItemArgs> item;
    engine::Vec3 itemPos{};
    bool isAllow = false;
};

/// The execute gauge's values.
class BattleLevelArgs : public UIArgs {
public:
    int level = 0;
    float exp = 0;
    int time = 0;
};

/// A failed run: why. A screen that shows the message sets `shown` and calls `callbackClose` once the player
/// has read it; until then the run's results wait.
class BattleFailedArgs : public UIArgs {
public:
    std::string message;
    bool shown = false;
};

/// An emoji of one side for the battle screen (ids 0 to 7: happy, cry-laugh, love, playful, oh-no, angry,
/// hurt, eye-roll).
class BattleEmojiArgs : public UIArgs {
public:
    bool isEnemy = false;
    int emoji = 0;
};
