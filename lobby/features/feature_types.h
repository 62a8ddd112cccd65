// The features of the home screen's navigation buttons, and the conditions that would unlock them.
#pragma once

#include "core/data/enum_info.h"

#define FEATURE_TYPE_VALUES(X)                                                                                     \
    X(None, 0)                                                                                                     \
    X(Lobby, 1001) X(Shop, 1002) X(Card, 1003) X(Talent, 1004) X(Team, 1005) X(Leaderboard, 1006) X(Upgrade, 1007) \
        X(Tower, 1008) X(Setting, 9001)
GAME_ENUM(FeatureType, FEATURE_TYPE_VALUES)

#define FEATURE_UNLOCK_CONDITION_TYPE_VALUES(X) \
    X(None, 0) X(Chapter, 1) X(Level, 2) X(Coming, 3) X(Leaderboard, 4) X(Upgrade, 5) X(Tower, 6) X(Talent, 7)
GAME_ENUM(FeatureUnlockConditionType, FEATURE_UNLOCK_CONDITION_TYPE_VALUES)
