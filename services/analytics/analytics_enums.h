// Values named in the game's analytics parameter sets.
#pragma once

#include "core/data/enum_info.h"

/// The login provider of a linked account.
#define ACCOUNT_TYPE_VALUES(X) X(Social, 0) X(Apple, 1) X(Google, 2)
GAME_ENUM(AccountType, ACCOUNT_TYPE_VALUES)

/// The steps of the install-attribution look-up (the first and the last are the ones the game names).
#define USER_ATTRIBUTION_STEP_VALUES(X) \
    X(UserAttributionObtained, 0)       \
    X(Step1, 1) X(Step2, 2) X(Step3, 3) X(Step4, 4) X(Step5, 5) X(AttributionInfoNotExist, 6)
GAME_ENUM(UserAttributionStep, USER_ATTRIBUTION_STEP_VALUES)
