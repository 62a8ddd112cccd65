// The player's save: fifteen sections in file order, each a plain record described once by its schema.
// Absent values are null: texts are std::optional, lists, dictionaries, grids and sections std::shared_ptr
// (shared, so the battle can hold the save's own unit dictionary and selection).
//   auto& unit = GameData::userData->userUnit;
//   std::shared_ptr<UserUnit> u = unit->OnGetUnit("knight");
//   GameData::userData->userItem->userItemDict->insert_or_assign(ItemNames::COIN, 500);
// A section's constructor leaves its Bare values (what a field missing from the file reads as);
// UserSaveData::Init fills the Default values of a new game. Each section has its own header
// (user_progress.h, user_unit_data.h, ...); this one brings them all.
#pragma once

#include <memory>

#include "core/data/record_schema_fwd.h"
#include "core/save/formation_grid.h"
#include "core/save/persona_data.h"
#include "core/save/server_account_data.h"
#include "core/save/user_ads_free_data.h"
#include "core/save/user_analytics_data.h"
#include "core/save/user_array.h"
#include "core/save/user_award.h"
#include "core/save/user_item_data.h"
#include "core/save/user_misc.h"
#include "core/save/user_profile.h"
#include "core/save/user_progress.h"
#include "core/save/user_save_defaults.h"
#include "core/save/user_stats.h"
#include "core/save/user_tag.h"
#include "core/save/user_talent_data.h"
#include "core/save/user_trophy_data.h"
#include "core/save/user_tut_data.h"
#include "core/save/user_unit.h"
#include "core/save/user_unit_data.h"
#include "core/save/user_upgrade.h"

struct UserSaveData {
    std::shared_ptr<UserProgress> userProgress;
    std::shared_ptr<UserProfile> userProfile;
    std::shared_ptr<UserTag> userTag;
    std::shared_ptr<ServerAccountData> userAccount;
    std::shared_ptr<UserMisc> userMisc;
    std::shared_ptr<UserAnalyticsData> userAnalytics;
    std::shared_ptr<UserItemData> userItem;
    std::shared_ptr<UserStats> userStats;
    std::shared_ptr<UserUnitData> userUnit;
    std::shared_ptr<UserTrophyData> userTrophy;
    std::shared_ptr<UserUpgrade> userUpgrade;
    std::shared_ptr<UserTutData> userTut;
    std::shared_ptr<UserTalentData> userTalent;
    std::shared_ptr<UserAward> userAward;
    std::shared_ptr<UserArray> userArray;

    /// Fills all fifteen sections with the values of a new game (the starters come from the unit table,
    /// the default name is drawn anew).
    void Init();
    static const RecordSchema<UserSaveData>& Schema();
};
