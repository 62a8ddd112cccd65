/*
 * Fills and holds the static tables, assets and save that the rest of the game reads through
 * GameData. Init awaits the CSV tables one by one, generates the talent and award tables in code,
 * reads the two JSON assets through LoadDataAsset, and handles the save last. InitUserdata merges
 * what it could read with defaults and leaves a notice when something was lost; OnSave later
 * stamps and writes that same userData object. The clock behind TimeSource is shared by OnSave,
 * SetTimeSource and Clear. Everything is unguarded static state, so loading must not overlap with
 * readers on other threads.
 */
#include "core/data/game_data.h"

#include <chrono>
#include <stdexcept>

#include "core/data/csv_loader.h"
#include "core/data/data_catalog.h"
#include "core/data/date_time_checks.h"
#include "core/data/record_schema.h"
#include "core/save/save_ranges.h"
#include "core/data/talent_data.h"
#include "core/locale/localization.h"
#include "core/save/user_data_storage.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/time/frame_loop.h"

namespace {

int64_t SystemUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The clock is a function-local static, built on first call, so it does not depend on the order in
// which file-level statics are initialised. Returning a reference lets SetTimeSource and Clear
// replace it in place.
std::function<int64_t()>& TimeSource() {
    static std::function<int64_t()> now = SystemUnixSeconds;
    return now;
}

// Initialised for its side effect, registering Clear with the engine's reset; the value itself is
// not read here.
[[maybe_unused]] const int kResetHook = engine::FrameLoop::AddResetHook([] { GameData::Clear(); });

/// The members of the top-level object of a valid JSON text, each with the line its name stands on.
std::vector<std::pair<std::string, int>> TopLevelMembers(std::string_view text) {
    // The scan tracks only nesting depth and strings, and relies on the text having parsed as JSON
    // already. For {"a": {"b": 1}, "c": [2, 3]} it returns a and c: b stands at depth 2, and so
    // does the comma inside the array.
    std::vector<std::pair<std::string, int>> members;
    int depth = 0;
    int line = 1;
    bool nameNext = false;  // at depth 1, after '{' or ','
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (c == '"') {
            const size_t start = i;
            // Consumes the whole string, stepping over escaped characters so that \" does not end
            // it. Braces, brackets and commas inside strings therefore never reach the depth
            // counting below.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            if (depth == 1 && nameNext) {
                Json name = Json::parse(text.substr(start, i + 1 - start), nullptr, /*allow_exceptions=*/false);
                if (name.is_string()) members.emplace_back(name.get<std::string>(), line);
                // Cleared until the next comma at depth 1, so a string value after the colon is
                // not taken for a name.
                nameNext = false;
            }
        } else if (c == '{' || c == '[') {
            ++depth;
            // A nested opening makes this false because depth is then above 1; a top-level array
            // makes it false because its strings are values, not names.
            nameNext = depth == 1 && c == '{';
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ',' && depth == 1) {
            nameNext = true;
        }
    }
    return members;
}

/// Reads a data asset (JSON) into a record; a missing or damaged asset throws. A top-level member the record
/// does not know (a misspelt name would leave its data out) is reported with the file and line.
template <SchemaRecord T>
std::shared_ptr<T> LoadDataAsset(const char* address) {
    engine::Log::Info("loading data asset {}", address);
    std::string path = ResolveDataAddress(address);
    std::string text;
    engine::ReadResult read;
    if (path.empty())
        read.error = "not a data address";
    else
        read = engine::ReadFileChecked(path, text);
    if (!read.ok())
        throw std::runtime_error(std::string("data asset ") + address + " cannot be read (" + path + ": " + read.error +
                                 ")");
    Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) throw std::runtime_error(std::string("data asset ") + address + " is not valid JSON");
    // Runs only after the parse succeeded, since TopLevelMembers needs valid text, and only for
    // objects, as other values have no member names. An unknown name is logged and loading goes
    // on.
    if (j.is_object())
        for (const auto& [name, line] : TopLevelMembers(text))
            if (!T::Schema().Find(name))
                engine::Log::Error("data asset {} ({} line {}): unknown member '{}' is ignored", address, path, line,
                                   name);
    auto asset = std::make_shared<T>();
    try {
        ReadRecord(j, *asset);
    } catch (const SchemaError& e) {
        // Rethrown with the address in front, so the error that ends Init tells which asset was at
        // fault.
        throw std::runtime_error(std::string("data asset ") + address + ": " + e.what());
    }
    return asset;
}

}  // namespace

std::shared_ptr<UserSaveData> GameData::userData;
FormationGrid<std::vector<std::shared_ptr<BuffData>>> GameData::buffArgsData;
tsl::ordered_map<Race, int> GameData::raceBuffDict;
DataTable<ItemData> GameData::allItem_;
DataTable<ChestData> GameData::allChest_;
GameData::ShopGroups GameData::allShop_;
DataTable<IAPData> GameData::allIAP_;
DataTable<AudioData> GameData::allAudio_;
DataTable<VFXData> GameData::allVFX_;
DataTable<UnitArgs> GameData::allUnit_;
DataTable<BuffData> GameData::allBuff_;
DataTable<CardData> GameData::allCard_;
DataTable<BulletData> GameData::allBullet_;
DataTable<TalentData> GameData::allTalent_;
GameData::AwardTable GameData::allAward_;
// This pointer and the next start with empty objects rather than null because AllLevelData() and
// AllBattleItemData() dereference them unchecked, even before Init.
std::shared_ptr<AllLevelData> GameData::allLevelData_ = std::make_shared<::AllLevelData>();
std::shared_ptr<AllBattleItem> GameData::allBattleItemData_ = std::make_shared<AllBattleItem>();
tsl::ordered_map<std::string, std::string> GameData::allLocalization_;
tsl::ordered_map<std::string, std::string> GameData::allLocalizationTut_;
std::optional<SaveRecoveryNotice> GameData::saveRecovery_;

// The old save is dropped before the first load, so a failed start leaves userData null. Tables
// are replaced step by step with no rollback: if the unit table fails, the items loaded before it
// stay in place.
engine::Task<> GameData::Init() {
    Reset();
    co_await LoadItemCSV();
    co_await LoadChestCSV();
    co_await LoadShopCSV();
    co_await LoadIAPCSV();
    co_await LoadAudioCSV();
    co_await LoadVFXCSV();
    co_await LoadUnitCSV();
    co_await LoadBuffCSV();
    co_await LoadCardCSV();
    LoadTalentCSV();
    LoadAwardCSV();
    co_await LoadLevel();
    co_await LoadBattleItemCSV();
    InitUserdata();
    engine::Log::Info("game data loaded");
}

void GameData::Reset() { userData.reset(); }

// Unlike Reset, this also replaces the level and battle-item objects, so references taken earlier
// from their accessors must be fetched again.
void GameData::Clear() {
    Reset();
    buffArgsData = {};
    raceBuffDict.clear();
    allItem_ = {};
    allChest_ = {};
    allShop_ = {};
    allIAP_ = {};
    allAudio_ = {};
    allVFX_ = {};
    allUnit_ = {};
    allBuff_ = {};
    allCard_ = {};
    allBullet_ = {};
    allTalent_ = {};
    allAward_ = {};
    allLevelData_ = std::make_shared<::AllLevelData>();
    allBattleItemData_ = std::make_shared<AllBattleItem>();
    allLocalization_.clear();
    allLocalizationTut_.clear();
    saveRecovery_.reset();
    // Assigned directly, because only a new function replaces the clock; without this a clock
    // installed by one run would stamp the saves of the next.
    TimeSource() = SystemUnixSeconds;
}

// The login time is stored last because all three questions are measured against the stored one;
// updating it earlier would hide the change of day, week or month.
void GameData::CheckDateTime(DateTimeChecks& time) {
    if (time.CheckIsNewDay()) engine::Log::Info("a new day has begun since the last login");
    if (time.CheckIsNewWeek()) engine::Log::Info("a new week has begun since the last login");
    if (time.CheckIsNewMonth()) engine::Log::Info("a new month has begun since the last login");
    time.UpdateLoginTime();
}

engine::Task<> GameData::LoadItemCSV() {
    allItem_ = co_await CSVLoader::LoadCSV(DataAddresses::ITEM_TABLE, &ItemData::itemName, TableNeed::Required);
}

// The rows are loaded first and then initialised in place, so allChest_ already holds the new
// table while the rewards are being worked out.
engine::Task<> GameData::LoadChestCSV() {
    allChest_ = co_await CSVLoader::LoadCSV(DataAddresses::CHEST_TABLE, &ChestData::chestName, TableNeed::Required);
    for (auto& [name, chest] : allChest_) chest->Init(DataAddresses::CHEST_TABLE);
}

engine::Task<> GameData::LoadShopCSV() {
    DataTable<ShopData> rows =
        co_await CSVLoader::LoadCSV(DataAddresses::SHOP_TABLE, &ShopData::shopName, TableNeed::Required);
    // Old groups are dropped only once the new rows have arrived, so a failed load keeps them.
    // Indexing by shopType creates a group at its first row, so groups follow the order in which
    // types first appear, and rows keep table order within each group.
    allShop_ = ShopGroups();
    for (auto& [name, row] : rows) allShop_[row->shopType].emplace(name, row);
}

engine::Task<> GameData::LoadIAPCSV() {
    allIAP_ = co_await CSVLoader::LoadCSV(DataAddresses::IAP_TABLE, &IAPData::productID, TableNeed::Required);
}

engine::Task<> GameData::LoadAudioCSV() {
    allAudio_ = co_await CSVLoader::LoadCSV(DataAddresses::AUDIO_TABLE, &AudioData::clipName, TableNeed::Required);
}

engine::Task<> GameData::LoadVFXCSV() {
    allVFX_ = co_await CSVLoader::LoadCSV(DataAddresses::VFX_TABLE, &VFXData::vfxName, TableNeed::Required);
}

engine::Task<> GameData::LoadUnitCSV() {
    allUnit_ = co_await CSVLoader::LoadCSV(DataAddresses::UNIT_TABLE, &UnitArgs::unitName, TableNeed::Required);
}

engine::Task<> GameData::LoadBuffCSV() {
    allBuff_ = co_await CSVLoader::LoadCSV(DataAddresses::BUFF_TABLE, &BuffData::buffName, TableNeed::Required);
}

engine::Task<> GameData::LoadCardCSV() {
    allCard_ = co_await CSVLoader::LoadCSV(DataAddresses::CARD_TABLE, &CardData::cardName, TableNeed::Required);
}

// Passes no TableNeed, unlike the other table loads, so the loader's default applies.
engine::Task<> GameData::LoadBulletCSV() {
    allBullet_ = co_await CSVLoader::LoadCSV(DataAddresses::BULLET_TABLE, &BulletData::bulletName);
}

engine::Task<> GameData::LoadLocalizationCSV() {
    allLocalization_ = co_await CSVLoader::LoadLocalization(Localization::kTableName, Localization::language());
}

// Builds one row per track position, keyed by the position as plain decimal text, "0" upwards.
// Values grow by tens through k, and the last digit d picks the kind: position 20 gives attack 3,
// position 23 gives health 9 and position 26 gives attack 6, all with k = 3.
void GameData::LoadTalentCSV() {
    DataTable<TalentData> talents;
    for (int i = 0; i < TalentData::kTrackLength; ++i) {
        const int k = i / 10 + 1;
        const int d = i % 10;
        auto row = std::make_shared<TalentData>();
        row->targetName = kCommonFallbackText;
        // Digit 6 is tested apart because it gives double the attack of digits 0, 1, 2 and 7; the
        // remaining digits 3, 4, 5, 8 and 9 give health.
        if (d == 6) {
            row->type = TalentType::Add_Unit_Atk;
            row->data = 2 * k;
        } else if (d == 0 || d == 1 || d == 2 || d == 7) {
            row->type = TalentType::Add_Unit_Atk;
            row->data = k;
        } else {
            row->type = TalentType::Add_Unit_Hp;
            row->data = 3 * k;
        }
        talents.emplace(std::to_string(i), std::move(row));
    }
    allTalent_ = std::move(talents);
}

// Keys run from 0 to 9. Key 0 exists with an empty list, while 10 and above have no row, so a
// lookup there must allow for a missing key. The first argument of entry is the award's position
// within its row, starting at 0 for each key.
void GameData::LoadAwardCSV() {
    auto entry = [](int index, AwardType type, std::string name) { return AwardInfo{index, type, std::move(name), 0}; };
    const std::string chest = kCommonFallbackText;
    AwardTable awards;
    // The weather cards come early on the track, one at each of the first ranks, so a new player meets a weather
    // within the first hour of play. A rank's row holds two awards.
    awards[0] = {};
    awards[1] = {entry(0, AwardType::UnlockCard, AwardUnitNames::RANK1_UNIT),
                 entry(1, AwardType::UnlockWeather, WeatherUnlockNames::RAIN)};
    awards[2] = {entry(0, AwardType::UnlockCard, AwardUnitNames::RANK2_UNIT),
                 entry(1, AwardType::UnlockWeather, WeatherUnlockNames::WIND)};
    awards[3] = {entry(0, AwardType::UnlockWeather, WeatherUnlockNames::SNOWY), entry(1, AwardType::Chest, chest)};
    awards[4] = {entry(0, AwardType::UnlockWeather, WeatherUnlockNames::THUNDER), entry(1, AwardType::Chest, chest)};
    for (int key = 5; key <= 9; ++key) awards[key] = {entry(0, AwardType::Chest, chest)};
    allAward_ = std::move(awards);
}

// Init runs on the local object before it is published, so an error in reading or initialising
// leaves the previous levels in place. With nothing awaited here, the co_return is what makes this
// function a coroutine.
engine::Task<> GameData::LoadLevel() {
    auto levels = LoadDataAsset<::AllLevelData>(DataAddresses::LEVEL_DATA);
    levels->Init();
    allLevelData_ = std::move(levels);
    co_return;
}

engine::Task<> GameData::LoadBattleItemCSV() {
    auto items = LoadDataAsset<AllBattleItem>(DataAddresses::BATTLE_ITEM_DATA);
    items->Init();
    allBattleItemData_ = std::move(items);
    co_return;
}

// ---------------------------------------------------------------- the save

void GameData::InitUserdata() {
    // Notice and saving block may be left from an earlier run in the same process; both are
    // cleared first so that they describe only this read.
    saveRecovery_.reset();
    UserDataStorage::ResetSavingBlock();
    UserDataStorage::RemoveStaleTemporaryFiles();
    std::string readError;
    std::optional<std::string> text = UserDataStorage::TryRead(UserDataStorage::SaveFilePath(), readError);
    auto defaults = std::make_shared<UserSaveData>();
    defaults->Init();
    SaveParseResult parsed;
    // An empty file is treated like a missing one: parsing is skipped, parsed stays in its default
    // state, and the game starts new without a notice.
    if (readError.empty() && text && !text->empty()) parsed = UserDataStorage::FromJsonText(*text);
    if (parsed.data) {
        userData = MergeUserData(parsed.data, defaults);
        // Applied after the merge, so the range rules see the complete save, with values from the
        // file and from the defaults alike.
        SaveRanges::Apply(*userData);
        if (parsed.resetSections.empty()) return;
        // What could be read is kept; the file as it was is kept beside the save for whoever wants it.
        SaveRecoveryNotice notice;
        // Reasons are joined into one text: two bad sections a and b with errors x and y give "a:
        // x; b: y".
        for (const SaveSectionError& e : parsed.resetSections) {
            engine::Log::Error("the save's section {} cannot be read ({}); it starts afresh", e.section, e.error);
            notice.resetSections.push_back(e.section);
            if (!notice.reason.empty()) notice.reason += "; ";
            notice.reason += e.section + ": " + e.error;
        }
        std::string copyError;
        // The copy is made from the text already in memory, and here, before a later OnSave could
        // write over the file. An empty keptAs means that it failed.
        notice.keptAs = UserDataStorage::KeepCopyOfSave(*text, &copyError);
        notice.savingDisabled = notice.keptAs.empty();
        if (notice.savingDisabled)
            engine::Log::Error("the save file {} is not saved over this run: {}", UserDataStorage::SaveFilePath(),
                               copyError);
        saveRecovery_ = std::move(notice);
        return;
    }
    userData = defaults;
    // No error from either step means there was nothing to read, which is normal on a first start,
    // so no notice is left.
    if (readError.empty() && parsed.error.empty()) return;  // no save yet: a new game

    // The game must always start: the unreadable save is kept aside, or, when even that fails, left
    // untouched while this run plays without saving.
    SaveRecoveryNotice notice;
    // At most one of the two is set: parsing is not tried after a read error.
    notice.reason = readError.empty() ? parsed.error : readError;
    std::string moveError;
    notice.keptAs = UserDataStorage::SetAsideUnreadableSave(&moveError);
    notice.savingDisabled = notice.keptAs.empty();
    if (notice.savingDisabled)
        engine::Log::Error(
            "the save file {} cannot be read ({}) nor moved aside ({}); starting a new game that is "
            "not saved",
            UserDataStorage::SaveFilePath(), notice.reason, moveError);
    else
        engine::Log::Error("the save file {} cannot be read ({}); kept as {}; starting a new game",
                           UserDataStorage::SaveFilePath(), notice.reason, notice.keptAs);
    saveRecovery_ = std::move(notice);
}

// Fills saved in place and returns that same object; a null saved returns defaults itself, not a
// copy. The loop walks the schema, so a section added there is merged without a change here.
std::shared_ptr<UserSaveData> GameData::MergeUserData(std::shared_ptr<UserSaveData> saved,
                                                      const std::shared_ptr<UserSaveData>& defaults) {
    if (!saved) return defaults;
    for (const auto& section : UserSaveData::Schema().fields()) {
        // A section that is present but has no fillNested is kept exactly as it was read.
        if (section.isNull(*saved))
            section.copyFrom(*saved, *defaults);
        else if (section.fillNested)
            section.fillNested(*saved, *defaults);
    }
    // Every battle start sums the bought talents: a hostile level would make it count up to billions.
    if (saved->userTalent) saved->userTalent->ClampLevel(TalentData::kTrackLength);
    return saved;
}

bool GameData::OnSave() {
    if (!userData) {
        engine::Log::Error("no save is loaded; nothing written");
        return false;
    }
    // The account section may be absent, and the time stamp needs somewhere to go.
    if (!userData->userAccount) userData->userAccount = std::make_shared<ServerAccountData>();
    // The first call fetches the clock and the second runs it. The new time stays in userData even
    // when the write below fails.
    userData->userAccount->saveTime = TimeSource()();
    return UserDataStorage::WriteUserdata(*userData);
}

// An empty function is ignored and the current clock stays, since calling an empty std::function
// in OnSave would throw.
void GameData::SetTimeSource(std::function<int64_t()> now) {
    if (now) TimeSource() = std::move(now);
}

// 0 also stands for a save without a progress section, so it cannot be told apart from a stored
// chapter 0.
int GameData::ChapterID() { return userData && userData->userProgress ? userData->userProgress->chapter : 0; }

// Does nothing without a loaded progress section, and changes memory only; the chapter reaches the
// file at the next OnSave.
void GameData::SetCurrentChapter(int chapter) {
    if (userData && userData->userProgress) userData->userProgress->chapter = chapter;
}
