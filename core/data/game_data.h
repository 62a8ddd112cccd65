// Everything the game reads but does not change during play: the nine data tables, the generated talent
// and award tables, the level and battle-item assets, and the player's save. Filled once per start by Init
// (awaited by the start-up); read everywhere afterwards. Brings every record it returns (the light record
// headers) but not the table reader or the schema machinery: code that needs those includes csv_loader.h
// or record_schema.h itself.
//   co_await GameData::Init();
//   const auto& unit = GameData::AllUnit().at("footman");
//   GameData::userData->userProgress->level += 1;  GameData::OnSave();
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/battle_item_data.h"
#include "core/data/data_table.h"
#include "core/data/level_data.h"
#include "core/data/table_records.h"
#include "core/save/user_save_data.h"
#include "engine/task/task.h"

class DateTimeChecks;

/// What became of a save file that could not be read, for the message to the player.
struct SaveRecoveryNotice {
    std::string reason;           // why the file could not be read (the system's text, or the parse error)
    std::string keptAs;           // where the old file now is; empty when it could not be moved
    bool savingDisabled = false;  // it could not be moved: this run plays without saving, so it stays intact
    /// The save's sections (their keys, in file order) that could not be read and took their defaults; empty
    /// when the whole file could not be read. The old file is then copied aside rather than moved.
    std::vector<std::string> resetSections;
};

class GameData {
public:
    using ShopGroups = tsl::ordered_map<ShopType, DataTable<ShopData>>;
    using AwardTable = tsl::ordered_map<int, std::vector<AwardInfo>>;

    // ---- state written by the game
    /// The player's save; null before Init has read it and after Reset.
    static std::shared_ptr<UserSaveData> userData;
    /// The formation grid's buffs per cell and its race count (written by the lobby's formation view).
    static FormationGrid<std::vector<std::shared_ptr<BuffData>>> buffArgsData;
    static tsl::ordered_map<Race, int> raceBuffDict;

    // ---- loading
    /// Loads every table, both data assets and then the save, one after the other. Fails (the task ends with
    /// the error) when one of the nine tables is missing, unreadable or holds no record, a data asset is
    /// missing or damaged, or two battle items share a name. A malformed chest reward is logged and left out.
    static engine::Task<> Init();
    /// Drops the in-memory save; the tables stay until the next Init (what the game's restart needs).
    static void Reset();
    /// Back to nothing loaded: no tables, data assets, localization, formation buffs, save or recovery
    /// notice, and the system clock for save times. The engine's reset runs it, so no test sees another's data.
    static void Clear();

    // ---- the save
    /// Reads the save file and merges it with a new game's defaults into `userData`. Whatever cannot be read
    /// there (damaged text, a folder, a pipe, no permission, too large) is moved aside (never deleted) and the
    /// game starts from a new save; when it cannot be moved the game runs without saving. Either way the
    /// reason is logged and kept in LastSaveRecovery; it never fails the start.
    static void InitUserdata();
    /// The save merge: sections missing from `saved` are taken whole from `defaults`; inside a present
    /// section only absent (null) fields take the default's value.
    static std::shared_ptr<UserSaveData> MergeUserData(std::shared_ptr<UserSaveData> saved,
                                                       const std::shared_ptr<UserSaveData>& defaults);
    /// Stamps the save time and writes the whole save; false (logged) when there is no save or it could not
    /// be written.
    static bool OnSave();
    /// The clock that stamps saves (Unix seconds); the time service installs its own.
    static void SetTimeSource(std::function<int64_t()> now);
    /// Logs each of a new day, week and month that `time` reports since the stored login (asked in that
    /// order), then has it store the current login time. Run after the server time arrives.
    static void CheckDateTime(DateTimeChecks& time);
    /// Set when the last InitUserdata found an unreadable save file: what happened, for the player's message.
    static const std::optional<SaveRecoveryNotice>& LastSaveRecovery() { return saveRecovery_; }

    // ---- tables (read-only; unset tables read as empty)
    static const DataTable<ItemData>& AllItem() { return allItem_; }
    static const DataTable<ChestData>& AllChest() { return allChest_; }
    static const ShopGroups& AllShop() { return allShop_; }
    static const DataTable<IAPData>& AllIAP() { return allIAP_; }
    static const DataTable<AudioData>& AllAudio() { return allAudio_; }
    static const DataTable<VFXData>& AllVFX() { return allVFX_; }
    static const DataTable<UnitArgs>& AllUnit() { return allUnit_; }
    static const DataTable<BuffData>& AllBuff() { return allBuff_; }
    static const DataTable<CardData>& AllCard() { return allCard_; }
    static const DataTable<BulletData>& AllBullet() { return allBullet_; }
    static const DataTable<TalentData>& AllTalent() { return allTalent_; }
    static const AwardTable& AllAward() { return allAward_; }
    static const ::AllLevelData& AllLevelData() { return *allLevelData_; }
    static const AllBattleItem& AllBattleItemData() { return *allBattleItemData_; }
    static const tsl::ordered_map<std::string, std::string>& AllLocalization() { return allLocalization_; }
    static const tsl::ordered_map<std::string, std::string>& AllLocalizationTut() { return allLocalizationTut_; }
    /// The save's current chapter (0 when no save is loaded).
    static int ChapterID();
    static int CurrentChapter() { return ChapterID(); }
    static void SetCurrentChapter(int chapter);

    // ---- the loading steps (Init runs them in this order); each of the nine tables is required
    static engine::Task<> LoadItemCSV();
    static engine::Task<> LoadChestCSV();
    static engine::Task<> LoadShopCSV();
    static engine::Task<> LoadIAPCSV();
    static engine::Task<> LoadAudioCSV();
    static engine::Task<> LoadVFXCSV();
    static engine::Task<> LoadUnitCSV();
    static engine::Task<> LoadBuffCSV();
    static engine::Task<> LoadCardCSV();
    /// The bullet table; the start-up does not load it, and it may be missing.
    static engine::Task<> LoadBulletCSV();
    /// The current language's UI texts into AllLocalization; the start-up does not load it (the pages read
    /// their texts through Localization). Fails with CsvLoadError, keeping the texts it had, when the
    /// language has no table.
    static engine::Task<> LoadLocalizationCSV();
    static void LoadTalentCSV();
    static void LoadAwardCSV();
    static engine::Task<> LoadLevel();
    static engine::Task<> LoadBattleItemCSV();

private:
    static DataTable<ItemData> allItem_;
    static DataTable<ChestData> allChest_;
    static ShopGroups allShop_;
    static DataTable<IAPData> allIAP_;
    static DataTable<AudioData> allAudio_;
    static DataTable<VFXData> allVFX_;
    static DataTable<UnitArgs> allUnit_;
    static DataTable<BuffData> allBuff_;
    static DataTable<CardData> allCard_;
    static DataTable<BulletData> allBullet_;
    static DataTable<TalentData> allTalent_;
    static AwardTable allAward_;
    static std::shared_ptr<::AllLevelData> allLevelData_;
    static std::shared_ptr<AllBattleItem> allBattleItemData_;
    static tsl::ordered_map<std::string, std::string> allLocalization_;
    static tsl::ordered_map<std::string, std::string> allLocalizationTut_;
    static std::optional<SaveRecoveryNotice> saveRecovery_;
};
