/*
 * Fills a save with a new game's values, section by section. Each section is a newly made object,
 * so a pointer taken from an earlier section keeps the old data after Init. The starter units are
 * looked up in GameData's unit table, which therefore has to be filled beforehand.
 */
#include "core/save/user_save_data.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/data/game_data.h"
#include "engine/core/random.h"

void UserSaveData::Init() {
    userProgress = std::make_shared<UserProgress>();
    userProgress->InitData();

    userProfile = std::make_shared<UserProfile>();
    // The bounds keep the number at five digits, as in Player48213.
    userProfile->userName =
        std::string(UserSaveDefaults::NAME_PREFIX) + std::to_string(engine::Random::Range(10000, 99999));
    userProfile->userAvatar = UserSaveDefaults::AVATAR;
    userProfile->userFlag = UserSaveDefaults::FLAG;

    userTag = std::make_shared<UserTag>();
    userAccount = std::make_shared<ServerAccountData>();
    userMisc = std::make_shared<UserMisc>();
    userAnalytics = std::make_shared<UserAnalyticsData>();
    userItem = std::make_shared<UserItemData>();
    userStats = std::make_shared<UserStats>();

    userUnit = std::make_shared<UserUnitData>();
    userUnit->unitDict = std::make_shared<UserUnitDict>();
    const auto& starters = UserSaveDefaults::STARTER_UNITS;
    for (const auto& [name, row] : GameData::AllUnit()) {
        bool isStarter = std::find(starters.begin(), starters.end(), name) != starters.end();
        // A starter becomes owned only if its table row is also of type My; it begins at level 1,
        // stage 1, exp 0.
        if (isStarter && row->unitType == UnitType::My)
            userUnit->unitDict->emplace(name, std::make_shared<UserUnit>(name, 0));
    }
    // The selection keeps the order of STARTER_UNITS, while the dictionary above follows the order
    // of the unit table.
    userUnit->selectList = std::make_shared<std::vector<std::string>>(starters.begin(), starters.end());

    userTrophy = std::make_shared<UserTrophyData>();
    userTrophy->InitData();

    userUpgrade = std::make_shared<UserUpgrade>();
    userUpgrade->atkLevel = 1;
    userUpgrade->hpLevel = 1;

    userTut = std::make_shared<UserTutData>();
    userTalent = std::make_shared<UserTalentData>();
    userTalent->InitData();
    userAward = std::make_shared<UserAward>();

    userArray = std::make_shared<UserArray>();
    userArray->selectList = std::make_shared<std::vector<std::string>>();
    userArray->arrayList = std::make_shared<FormationGrid<std::optional<std::string>>>();
    userArray->arrayLock = std::make_shared<FormationGrid<bool>>();
    // Each cell of the lock grid starts as true.
    for (auto& row : *userArray->arrayLock) row.fill(true);
}
