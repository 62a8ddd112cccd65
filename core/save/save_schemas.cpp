// The schemas of the save and all its sections, in one file: each file that includes the schema machinery
// costs some seconds of compile time, so the sections share one (their other member functions live in
// their own files). The keys are the save file's, in file order.
#include "core/data/record_schema.h"
#include "core/save/user_save_data.h"

// Built on the first call and shared by later ones; C++ runs the initialization of a local static
// once, even when several threads arrive together.
const RecordSchema<UserProgress>& UserProgress::Schema() {
    // auto drops any reference the Field chain returns, so s is its own object and does not refer
    // to the temporary the chain starts from, which is gone when the statement ends.
    static const auto s = RecordSchema<UserProgress>()
                              .Field("isFirstGame", &UserProgress::isFirstGame)
                              .Field("level", &UserProgress::level)
                              .Field("chapter", &UserProgress::chapter)
                              .Field("wave", &UserProgress::wave)
                              .Field("battle", &UserProgress::battle)
                              .Field("win", &UserProgress::win)
                              .Field("winRate", &UserProgress::winRate)
                              .Field("count", &UserProgress::count)
                              .Field("dungeonLevelDict", &UserProgress::dungeonLevelDict)
                              .Field("unclaimedReward", &UserProgress::unclaimedReward);
    // Static storage keeps s alive after the return, so callers may hold on to the reference.
    return s;
}

// Renaming a member changes nothing in the file, while renaming its key text cuts the link to
// saves already written.
const RecordSchema<UserProfile>& UserProfile::Schema() {
    static const auto s = RecordSchema<UserProfile>()
                              .Field("userName", &UserProfile::userName)
                              .Field("userAvatar", &UserProfile::userAvatar)
                              .Field("userFlag", &UserProfile::userFlag);
    return s;
}

// A member without a Field line is unknown to the schema, so a new one needs its line here to be
// stored.
const RecordSchema<UserTag>& UserTag::Schema() {
    static const auto s = RecordSchema<UserTag>()
                              .Field("isPayUser", &UserTag::isPayUser)
                              .Field("userAcquisition", &UserTag::userAcquisition)
                              .Field("installSource", &UserTag::installSource)
                              .Field("aeoType", &UserTag::aeoType);
    return s;
}

// Describes one entry of ServerAccountData::persona, a map from int to PersonaData, and not a
// section with its own key in UserSaveData.
const RecordSchema<PersonaData>& PersonaData::Schema() {
    static const auto s = RecordSchema<PersonaData>()
                              .Field("serverID", &PersonaData::serverID)
                              .Field("displayName", &PersonaData::displayName)
                              .Field("power", &PersonaData::power)
                              .Field("level", &PersonaData::level);
    return s;
}

// registerTime must survive a save, since SetUserLoginTime takes 0 or less as not registered yet.
// From 0, a login at 1000 sets registerTime and loginTime to 1000; a later one at 2000 moves only
// loginTime.
const RecordSchema<ServerAccountData>& ServerAccountData::Schema() {
    static const auto s = RecordSchema<ServerAccountData>()
                              .Field("udid", &ServerAccountData::udid)
                              .Field("userID", &ServerAccountData::userID)
                              .Field("openID", &ServerAccountData::openID)
                              .Field("registerTime", &ServerAccountData::registerTime)
                              .Field("saveTime", &ServerAccountData::saveTime)
                              .Field("loginTime", &ServerAccountData::loginTime)
                              .Field("isLinkFacebook", &ServerAccountData::isLinkFacebook)
                              .Field("persona", &ServerAccountData::persona);
    return s;
}

// gameSpeed sits inside its section's object and not at the top level of the save, so it is reset
// together with that section when the section cannot be read.
const RecordSchema<UserMisc>& UserMisc::Schema() {
    static const auto s = RecordSchema<UserMisc>().Field("gameSpeed", &UserMisc::gameSpeed);
    return s;
}

// The daily members are stored beside the totals; without their keys a restart within the same day
// would begin them again at 0 and false.
const RecordSchema<UserAnalyticsData>& UserAnalyticsData::Schema() {
    static const auto s = RecordSchema<UserAnalyticsData>()
                              .Field("loginCount", &UserAnalyticsData::loginCount)
                              .Field("loginCountDaily", &UserAnalyticsData::loginCountDaily)
                              .Field("isPayDaily", &UserAnalyticsData::isPayDaily)
                              .Field("iapCount", &UserAnalyticsData::iapCount)
                              .Field("iapValue", &UserAnalyticsData::iapValue)
                              .Field("isShowAdsDaily", &UserAnalyticsData::isShowAdsDaily)
                              .Field("isCompleteAdsDaily", &UserAnalyticsData::isCompleteAdsDaily)
                              .Field("rewardAdCount", &UserAnalyticsData::rewardAdCount)
                              .Field("rewardAdCountDaily", &UserAnalyticsData::rewardAdCountDaily);
    return s;
}

// The whole section hangs on this one key: if its reader throws a SchemaError, FromJsonText resets
// the section and not just one entry.
const RecordSchema<UserItemData>& UserItemData::Schema() {
    static const auto s = RecordSchema<UserItemData>().Field("userItemDict", &UserItemData::userItemDict);
    return s;
}

// bossKill and bossKillWeekly, like the enemyKill pair, are separate stored members and neither is
// computed from the other, so resetting one leaves the other as it was.
const RecordSchema<UserStats>& UserStats::Schema() {
    static const auto s = RecordSchema<UserStats>()
                              .Field("totalPlayTime", &UserStats::totalPlayTime)
                              .Field("battleCount", &UserStats::battleCount)
                              .Field("mergeCount", &UserStats::mergeCount)
                              .Field("wavePassed", &UserStats::wavePassed)
                              .Field("coinEarned", &UserStats::coinEarned)
                              .Field("enemyKill", &UserStats::enemyKill)
                              .Field("bossKill", &UserStats::bossKill)
                              .Field("enemyKillWeekly", &UserStats::enemyKillWeekly)
                              .Field("bossKillWeekly", &UserStats::bossKillWeekly);
    return s;
}

// No range is checked here: a stage of 9 is a readable number, and bringing it within kMaxStage
// (4) is left to SaveRanges::Apply after the read.
const RecordSchema<UserUnit>& UserUnit::Schema() {
    static const auto s = RecordSchema<UserUnit>()
                              .Field("unitName", &UserUnit::unitName)
                              .Field("level", &UserUnit::level)
                              .Field("stage", &UserUnit::stage)
                              .Field("exp", &UserUnit::exp);
    return s;
}

// selectList is also a key of UserArray; the two do not clash because each record type has its own
// schema.
const RecordSchema<UserUnitData>& UserUnitData::Schema() {
    static const auto s = RecordSchema<UserUnitData>()
                              .Field("unitDict", &UserUnitData::unitDict)
                              .Field("selectList", &UserUnitData::selectList);
    return s;
}

const RecordSchema<UserTrophyData>& UserTrophyData::Schema() {
    static const auto s = RecordSchema<UserTrophyData>()
                              .Field("rank", &UserTrophyData::rank)
                              .Field("leaderboardSeed", &UserTrophyData::leaderboardSeed)
                              .Field("listRankNodeClaimed", &UserTrophyData::listRankNodeClaimed);
    return s;
}

// BaseLevel comes from a member function: Computed gets a lambda over a const UserUpgrade, so a
// value for it in the file has no member to go to. The stored state is atkLevel and hpLevel.
const RecordSchema<UserUpgrade>& UserUpgrade::Schema() {
    static const auto s = RecordSchema<UserUpgrade>()
                              .Field("atkLevel", &UserUpgrade::atkLevel)
                              .Field("hpLevel", &UserUpgrade::hpLevel)
                              .Computed("BaseLevel", [](const UserUpgrade& u) { return u.BaseLevel(); });
    return s;
}

// tut1 to tut8 are separate keys and not a list, so a ninth needs a new member and a new line, and
// the stored ones keep their places.
const RecordSchema<UserTutData>& UserTutData::Schema() {
    static const auto s = RecordSchema<UserTutData>()
                              .Field("tut1", &UserTutData::tut1)
                              .Field("tut2", &UserTutData::tut2)
                              .Field("tut3", &UserTutData::tut3)
                              .Field("tut4", &UserTutData::tut4)
                              .Field("tut5", &UserTutData::tut5)
                              .Field("tut6", &UserTutData::tut6)
                              .Field("tut7", &UserTutData::tut7)
                              .Field("tut8", &UserTutData::tut8)
                              .Field("selectCard", &UserTutData::selectCard)
                              .Field("selectLevel", &UserTutData::selectLevel);
    return s;
}

const RecordSchema<UserTalentData>& UserTalentData::Schema() {
    static const auto s = RecordSchema<UserTalentData>().Field("talentLevel", &UserTalentData::talentLevel);
    return s;
}

// awardDict starts as an empty map and not as null, so a fresh UserAward can be searched at once.
const RecordSchema<UserAward>& UserAward::Schema() {
    static const auto s = RecordSchema<UserAward>().Field("awardDict", &UserAward::awardDict);
    return s;
}

// arrayLock holds true for an open cell, the reverse of what its name suggests; swapping that
// meaning would misread saves already written.
const RecordSchema<UserArray>& UserArray::Schema() {
    static const auto s = RecordSchema<UserArray>()
                              .Field("selectList", &UserArray::selectList)
                              .Field("arrayList", &UserArray::arrayList)
                              .Field("arrayLock", &UserArray::arrayLock);
    return s;
}

// FromJsonText looks up the top-level keys of the file here and skips those not listed. If
// "userItem" were renamed, an old save would leave that section null for the merge to fill with
// defaults, and the next write would drop the old content.
const RecordSchema<UserSaveData>& UserSaveData::Schema() {
    static const auto s = RecordSchema<UserSaveData>()
                              .Field("userProgress", &UserSaveData::userProgress)
                              .Field("userProfile", &UserSaveData::userProfile)
                              .Field("userTag", &UserSaveData::userTag)
                              .Field("userAccount", &UserSaveData::userAccount)
                              .Field("userMisc", &UserSaveData::userMisc)
                              .Field("userAnalytics", &UserSaveData::userAnalytics)
                              .Field("userItem", &UserSaveData::userItem)
                              .Field("userStats", &UserSaveData::userStats)
                              .Field("userUnit", &UserSaveData::userUnit)
                              .Field("userTrophy", &UserSaveData::userTrophy)
                              .Field("userUpgrade", &UserSaveData::userUpgrade)
                              .Field("userTut", &UserSaveData::userTut)
                              .Field("userTalent", &UserSaveData::userTalent)
                              .Field("userAward", &UserSaveData::userAward)
                              .Field("userArray", &UserSaveData::userArray);
    return s;
}
