// The player's save: fifteen sections in file order, each a plain record described once by its schema.
// Absent values are null: texts are std::optional, lists, dictionaries, grids and sections std::shared_ptr
// (shared, so the battle can hold the save's own unit dictionary and selection).
//   auto& unit = GameData::userData->userUnit;
//   std::shared_ptr<UserUnit> u = unit->OnGetUnit("knight");
//   GameData::userData->userItem->userItemDict->insert_or_assign(ItemNames::COIN, 500);
// A section's constructor leaves its Bare values (what a field missing from the file reads as);
// UserSaveData::Init fills the Default values of a new game.
#pragma once

#include <tsl/ordered_map.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/game_enums.h"
#include "core/data/record_schema.h"

inline constexpr int kFormationRows = 4;
inline constexpr int kFormationColumns = 3;
/// The lobby formation grid's shape: 4 rows of 3 cells, indexed [row][column].
template <class T>
using FormationGrid = std::array<std::array<T, kFormationColumns>, kFormationRows>;

/// Fixed texts of a new save.
struct UserSaveDefaults {
    static constexpr const char* NAME_PREFIX = "Player";
    static constexpr const char* AVATAR = "avatar_01";
    static constexpr const char* FLAG = "flag_world";
    /// The three starter units, owned and selected in a new save.
    static constexpr std::array<const char*, 3> STARTER_UNITS = {"footman", "bowman", "acolyte"};
};

struct UserProgress {
    bool isFirstGame = false;
    int level = 0;
    int chapter = 0;
    int wave = 0;
    int battle = 0;
    int win = 0;
    float winRate = 0;
    int count = 0;
    std::shared_ptr<tsl::ordered_map<std::string, int>> dungeonLevelDict;

    /// Next chapter: `chapter` + 1, `wave` 0.
    void OnNewChapter();
    /// Raises that dungeon's level by one, capped at 160; a dungeon without an entry is left alone (logged).
    void OnDungeonLevelUp(const std::string& dungeonLevelName);
    /// `isFirstGame` true and `level` 1.
    void InitData();
    void UpdateOrInitializeData() {}
    void LoadData() {}
    static const RecordSchema<UserProgress>& Schema();
};

struct UserProfile {
    std::optional<std::string> userName;
    std::optional<std::string> userAvatar;
    std::optional<std::string> userFlag;

    static const RecordSchema<UserProfile>& Schema();
};

struct UserTag {
    bool isPayUser = false;
    UserAcquisitionType userAcquisition = UserAcquisitionType::None;
    std::optional<std::string> installSource;
    AeoType aeoType = AeoType::None;

    static const RecordSchema<UserTag>& Schema();
};

struct PersonaData {
    int serverID = 0;
    std::optional<std::string> displayName;
    int power = 0;
    int level = 0;

    static const RecordSchema<PersonaData>& Schema();
};

/// The account record of the save (also the cloud account reply). Times are Unix seconds.
struct ServerAccountData {
    std::optional<std::string> udid;
    int userID = 0;
    std::optional<std::string> openID;
    int64_t registerTime = 0;
    int64_t saveTime = 0;
    int64_t loginTime = 0;
    bool isLinkFacebook = false;
    std::shared_ptr<tsl::ordered_map<int, std::shared_ptr<PersonaData>>> persona;

    /// Records a login at `timespan`; the first one (no register time yet) is also the register time.
    void SetUserLoginTime(int64_t timespan) {
        if (registerTime <= 0) registerTime = timespan;
        loginTime = timespan;
    }

    static const RecordSchema<ServerAccountData>& Schema();
};

struct UserMisc {
    SpeedType gameSpeed = SpeedType::x1;

    static const RecordSchema<UserMisc>& Schema();
};

struct UserAnalyticsData {
    int loginCount = 0;
    int loginCountDaily = 0;
    bool isPayDaily = false;
    int iapCount = 0;
    float iapValue = 0;
    bool isShowAdsDaily = false;
    bool isCompleteAdsDaily = false;
    int rewardAdCount = 0;
    int rewardAdCountDaily = 0;

    static const RecordSchema<UserAnalyticsData>& Schema();
};

struct UserItemData {
    /// Item id to count.
    std::shared_ptr<tsl::ordered_map<std::string, int>> userItemDict =
        std::make_shared<tsl::ordered_map<std::string, int>>();

    static const RecordSchema<UserItemData>& Schema();
};

struct UserStats {
    int totalPlayTime = 0;
    int battleCount = 0;
    int mergeCount = 0;
    int wavePassed = 0;
    int coinEarned = 0;
    int enemyKill = 0;
    int bossKill = 0;
    int enemyKillWeekly = 0;
    int bossKillWeekly = 0;

    /// Sets `enemyKillWeekly` to 0.
    void ResetWeekly();
    static const RecordSchema<UserStats>& Schema();
};

/// One owned unit.
struct UserUnit {
    std::string unitName;
    int level = 0;
    int stage = 0;
    int exp = 0;

    UserUnit() = default;
    /// A newly owned unit: level 1, stage 1.
    UserUnit(std::string unitName, int exp) : unitName(std::move(unitName)), level(1), stage(1), exp(exp) {}
    static const RecordSchema<UserUnit>& Schema();
};

using UserUnitDict = tsl::ordered_map<std::string, std::shared_ptr<UserUnit>>;

struct UserUnitData {
    std::shared_ptr<UserUnitDict> unitDict;
    std::shared_ptr<std::vector<std::string>> selectList;

    /// The owned record of that name, or a fresh one (level 1, stage 1, exp 0) that is not added.
    std::shared_ptr<UserUnit> OnGetUnit(const std::string& unitName) const;
    static const RecordSchema<UserUnitData>& Schema();
};

struct UserTrophyData {
    int rank = 0;
    int leaderboardSeed = 0;
    std::shared_ptr<std::vector<int>> listRankNodeClaimed;

    /// `rank` and `leaderboardSeed` 0; the claimed list [1] when it is absent.
    void InitData();
    /// `rank` + 1 and a 0 appended to the claimed list.
    void RankUp();
    static const RecordSchema<UserTrophyData>& Schema();
};

struct UserUpgrade {
    int atkLevel = 0;
    int hpLevel = 0;

    int BaseLevel() const { return atkLevel + hpLevel; }
    static const RecordSchema<UserUpgrade>& Schema();
};

struct UserTutData {
    bool tut1 = false, tut2 = false, tut3 = false, tut4 = false, tut5 = false, tut6 = false, tut7 = false, tut8 = false;
    bool selectCard = false;
    bool selectLevel = false;

    static const RecordSchema<UserTutData>& Schema();
};

struct UserTalentData {
    int talentLevel = 0;

    static const RecordSchema<UserTalentData>& Schema();
};

struct UserAward {
    /// Award key (trophy rank) to the claimed award indexes.
    std::shared_ptr<tsl::ordered_map<int, std::vector<int>>> awardDict =
        std::make_shared<tsl::ordered_map<int, std::vector<int>>>();

    static const RecordSchema<UserAward>& Schema();
};

struct UserArray {
    std::shared_ptr<std::vector<std::string>> selectList;
    /// The unit placed in each cell; null for an empty cell.
    std::shared_ptr<FormationGrid<std::optional<std::string>>> arrayList;
    /// True for an open cell.
    std::shared_ptr<FormationGrid<bool>> arrayLock;

    static const RecordSchema<UserArray>& Schema();
};

/// A record of the save family that is not a section of the save.
struct UserAdsFreeData {
    bool isAdsFree = false;
    void InitData() {}
};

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
