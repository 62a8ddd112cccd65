// Player actions: a sender announces what the player just did on the action event.
//   PlayerActionArgs args;
//   args.action = ActionType::ChestOpened;
//   EventManager::TriggerEvent(ActionEvents::EVENT_ON_ACTION, &args);
#pragma once

#include <string>

#include "core/data/enum_info.h"
#include "core/events/ui_args.h"

#define ACTION_TYPE_VALUES(X)                                                                                 \
    X(None, 0)                                                                                                \
    X(Login, 1)                                                                                               \
    X(LevelStart, 2) X(LevelEnd, 3) X(LevelRewardClaimed, 4) X(UnlockChapter, 5) X(Draw, 6) X(ChestOpened, 7) \
        X(CompleteAD, 8) X(BuyItem, 9) X(SelectChapter, 10)
GAME_ENUM(ActionType, ACTION_TYPE_VALUES)

struct ActionEvents {
    static constexpr const char* EVENT_ON_ACTION = "OnAction";
};

class PlayerActionArgs : public UIArgs {
public:
    ActionType action = ActionType::None;
    /// The object of the action; nothing sets or reads it yet.
    std::string target;
};
