/*
 * Runs the save from file to memory and back in a real temporary folder. A typical test plants a
 * file at the save path, calls Load, then checks the sections in memory, the recovery notice, the
 * log and what is left on disk. Unreadable files and damaged sections give way to a new game's
 * values while the old bytes are kept beside the save. GameData and the engine paths are shared by
 * the whole process, so the fixture resets them around each test, and GameData::Reset followed by
 * Load stands for the next start.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/data/game_data.h"
#include "core/data/record_schema.h"
#include "core/save/game_saver.h"
#include "core/save/user_data_storage.h"
#include "engine/core/game_object.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/prefs.h"
#include "engine/time/frame_loop.h"
#include "tests/core/data/data_test_support.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary, so the byte order mark and line ends stay as they are. A file that cannot be
// opened gives an empty string, so comparing with a non-empty text also catches a missing file.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Makes the parent folder first, since a stream does not create it, and replaces an existing file.
// The stream is a temporary that closes at the end of the statement, so the text is out before the
// code under test opens the file.
void WriteAll(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngine();
        engine::Paths::SetPersistentDataPath(dir.str());
        engine::Paths::SetConfigPath(dir.str() + "/config");
        // Reloaded after the paths are set, so that the preferences are read with the temporary
        // folder in place.
        engine::Prefs::Reload();
        engine::RunSync(GameData::LoadUnitCSV());  // the defaults take the starters from the unit table
        GameData::Reset();
    }
    void TearDown() override {
        GameData::Reset();
        engine::Paths::SetPersistentDataPath("");
        engine::Paths::SetConfigPath("");
        engine::Prefs::Reload();
    }
    // Asked for on each call and not stored, because some tests move the persistent data path to a
    // folder of their own for each case.
    fs::path SaveFile() const { return UserDataStorage::SaveFilePath(); }
    /// The file of a new game, as JSON, to edit.
    Json DefaultJson() {
        UserSaveData d;
        d.Init();
        return WriteRecord(d);
    }
    // Writes no byte order mark, unlike a real save, so the loads that go through here also show
    // that the mark is not required.
    void WriteSave(const Json& j) { WriteAll(SaveFile(), j.dump(2)); }
    // Reads whatever is at the save path and returns the object held by GameData::userData. The
    // reference is good only as long as something holds that object, so a test that calls Reset
    // must load again or keep the shared pointer.
    UserSaveData& Load() {
        GameData::InitUserdata();
        EXPECT_NE(GameData::userData, nullptr);
        return *GameData::userData;
    }

    // Built before SetUp and destroyed after TearDown, so the folder exists when the paths are
    // pointed at it and still exists when they are cleared.
    datatest::TempDir dir;
};

TEST_F(SaveTest, FirstStartIsANewGame) {
    UserSaveData& s = Load();
    EXPECT_TRUE(s.userProgress->isFirstGame);
    EXPECT_EQ(s.userProgress->level, 1);
    EXPECT_EQ(s.userUpgrade->atkLevel, 1);
    EXPECT_EQ(s.userUpgrade->hpLevel, 1);
    EXPECT_EQ(*s.userTrophy->listRankNodeClaimed, (std::vector<int>{1}));
    // In arrayLock true means open, in spite of the name: a new game has the whole grid open and
    // no unit on it.
    for (const auto& row : *s.userArray->arrayLock)
        for (bool open : row) EXPECT_TRUE(open);
    for (const auto& row : *s.userArray->arrayList)
        for (const auto& cell : row) EXPECT_FALSE(cell.has_value());
    std::vector<std::string> owned;
    for (const auto& [name, unit] : *s.userUnit->unitDict) {
        owned.push_back(name);
        EXPECT_EQ(unit->level, 1);
        EXPECT_EQ(unit->stage, 1);
        EXPECT_EQ(unit->exp, 0);
    }
    const std::vector<std::string> starters(UserSaveDefaults::STARTER_UNITS.begin(),
                                            UserSaveDefaults::STARTER_UNITS.end());
    // Names are compared in iteration order, so the dictionary has to keep the order in which the
    // starters were added.
    EXPECT_EQ(owned, starters);
    EXPECT_EQ(*s.userUnit->selectList, starters);
    ASSERT_TRUE(s.userProfile->userName.has_value());
    const std::string& name = *s.userProfile->userName;
    // rfind from position 0 can match only at the very start, which makes this a prefix test. It
    // has to hold before the number is cut off behind the prefix.
    ASSERT_EQ(name.rfind(UserSaveDefaults::NAME_PREFIX, 0), 0u);
    int number = std::stoi(name.substr(std::string(UserSaveDefaults::NAME_PREFIX).size()));
    // The number has five digits, and 99998 is the highest accepted, as with a draw from 10000
    // that leaves out its upper bound of 99999.
    EXPECT_GE(number, 10000);
    EXPECT_LE(number, 99998);
    EXPECT_TRUE(s.userItem->userItemDict->empty());
    EXPECT_TRUE(s.userAward->awardDict->empty());
    EXPECT_FALSE(fs::exists(SaveFile()));  // nothing is written until the first save
    EXPECT_FALSE(GameData::LastSaveRecovery().has_value());
}

TEST_F(SaveTest, MissingSectionTakesTheDefault) {
    Json j = DefaultJson();
    // With its key gone, the whole section comes from a new game, so the list is {1}. A section
    // that is present but lacks fields follows other rules, shown in the next test.
    j.erase("userTrophy");
    j["userProgress"]["level"] = 9;
    WriteSave(j);
    UserSaveData& s = Load();
    EXPECT_EQ(s.userProgress->level, 9);
    ASSERT_NE(s.userTrophy, nullptr);
    EXPECT_EQ(*s.userTrophy->listRankNodeClaimed, (std::vector<int>{1}));
}

TEST_F(SaveTest, FieldsMissingFromAPresentSectionReadAsBare) {
    Json j = DefaultJson();
    // An empty object still counts as a present section, so atkLevel reads 0 and not the 1 of a
    // new game.
    j["userUpgrade"] = Json::object();
    j["userProgress"].erase("isFirstGame");
    // A null text is treated like an absent one, so the name gets the default prefix and a number.
    j["userProfile"]["userName"] = nullptr;
    // This section has a dictionary but no selectList. The dictionary keeps its single unit and
    // gains no starters, while the missing list is filled with them.
    j["userUnit"] = Json::parse(R"({"unitDict":{"knight":{"unitName":"knight","level":4,"stage":2,"exp":7}}})");
    j["userTrophy"]["listRankNodeClaimed"] = Json::array();
    WriteSave(j);
    UserSaveData& s = Load();
    EXPECT_EQ(s.userUpgrade->atkLevel, 0);  // numbers are never completed
    EXPECT_EQ(s.userUpgrade->hpLevel, 0);
    EXPECT_FALSE(s.userProgress->isFirstGame);
    ASSERT_TRUE(s.userProfile->userName.has_value());  // absent texts take the default
    EXPECT_EQ(s.userProfile->userName->rfind(UserSaveDefaults::NAME_PREFIX, 0), 0u);
    const std::vector<std::string> starters(UserSaveDefaults::STARTER_UNITS.begin(),
                                            UserSaveDefaults::STARTER_UNITS.end());
    EXPECT_EQ(*s.userUnit->selectList, starters);
    ASSERT_EQ(s.userUnit->unitDict->size(), 1u);  // a present dictionary stays exactly as read
    EXPECT_EQ(s.userUnit->unitDict->at("knight")->level, 4);
    EXPECT_TRUE(s.userTrophy->listRankNodeClaimed->empty());  // present, even if empty
}

TEST_F(SaveTest, SaveThenLoadGivesTheSameValues) {
    Load();
    // Keeps the first object alive beyond the Reset below. Without this pointer, s could dangle by
    // the time the two saves are compared at the end.
    std::shared_ptr<UserSaveData> saved = GameData::userData;
    UserSaveData& s = *saved;
    s.userProgress->isFirstGame = false;
    s.userProgress->level = 12;
    s.userProgress->winRate = 0.1f;
    s.userProgress->dungeonLevelDict = std::make_shared<tsl::ordered_map<std::string, int>>();
    s.userProgress->dungeonLevelDict->emplace("cave", 3);
    s.userProfile->userName = "Tester";
    s.userAccount->persona = std::make_shared<tsl::ordered_map<int, std::shared_ptr<PersonaData>>>();
    // The key is a negative integer. JSON member names are text, so -4 has to be turned into a
    // string and back without loss.
    s.userAccount->persona->emplace(-4, std::make_shared<PersonaData>(PersonaData{2, "Ann", 90, 3}));
    // Past the 32-bit limit of 2,147,483,647, so a field or a parse step of that width would lose
    // it.
    s.userAccount->registerTime = 5'000'000'000LL;
    s.userMisc->gameSpeed = SpeedType::x3;
    s.userItem->userItemDict->insert_or_assign(ItemNames::COIN, 1500);
    s.userUnit->unitDict->at(UserSaveDefaults::STARTER_UNITS[1])->level = 6;
    s.userUpgrade->atkLevel = 3;
    s.userUpgrade->hpLevel = 4;
    s.userTut->tut5 = true;
    s.userAward->awardDict->insert_or_assign(2, std::vector<int>{0, 1});
    // A fixed clock makes the stamp known: OnSave puts it in saveTime, which is checked after the
    // reload.
    GameData::SetTimeSource([] { return int64_t{1'700'000'123}; });
    // Adding the component is enough for Instance() to find it. Init is not needed, because OnSave
    // is called directly and not through an event.
    engine::GameObject::Create("Saver").AddComponent<GameSaver>();
    ASSERT_NE(GameSaver::Instance(), nullptr);
    ASSERT_TRUE(GameSaver::Instance()->OnSave());

    const std::string text = ReadAll(SaveFile());
    ASSERT_GE(text.size(), 3u);
    // A save starts with the three bytes of the UTF-8 byte order mark, followed by JSON indented
    // by two spaces. The parse below skips those three bytes.
    EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(text.substr(3, 5), "{\n  \"");
    Json file = Json::parse(text.substr(3));
    std::vector<std::string> sections;
    for (auto it = file.begin(); it != file.end(); ++it) sections.push_back(it.key());
    // The section order is part of the check. It is not alphabetical, so the test also relies on
    // Json keeping members in the order read.
    EXPECT_EQ(sections, (std::vector<std::string>{"userProgress", "userProfile", "userTag", "userAccount", "userMisc",
                                                  "userAnalytics", "userItem", "userStats", "userUnit", "userTrophy",
                                                  "userUpgrade", "userTut", "userTalent", "userAward", "userArray"}));
    // BaseLevel has no stored value of its own: it follows from the two levels set above, here 3 +
    // 4 = 7, and is written along with them.
    EXPECT_EQ(file["userUpgrade"]["BaseLevel"], 7);
    EXPECT_EQ(file["userMisc"]["gameSpeed"], 2);  // enumerations as numbers
    // An absent optional is written as null and not left out, so the member is still in the file.
    EXPECT_TRUE(file["userTag"]["installSource"].is_null());
    // Widened to a double, 0.1f would print as 0.10000000149011612. The writer has to use the
    // short text that still reads back as the same float.
    EXPECT_EQ(file["userProgress"]["winRate"].dump(), "0.1");

    GameData::Reset();
    UserSaveData& r = Load();
    EXPECT_FALSE(r.userProgress->isFirstGame);
    EXPECT_EQ(r.userProgress->level, 12);
    EXPECT_EQ(r.userProgress->winRate, 0.1f);
    EXPECT_EQ(r.userProgress->dungeonLevelDict->at("cave"), 3);
    EXPECT_EQ(*r.userProfile->userName, "Tester");
    EXPECT_EQ(*r.userAccount->persona->at(-4)->displayName, "Ann");
    EXPECT_EQ(r.userAccount->registerTime, 5'000'000'000LL);
    EXPECT_EQ(r.userAccount->saveTime, 1'700'000'123);
    EXPECT_EQ(r.userMisc->gameSpeed, SpeedType::x3);
    EXPECT_EQ(r.userItem->userItemDict->at(ItemNames::COIN), 1500);
    EXPECT_EQ(r.userUnit->unitDict->at(UserSaveDefaults::STARTER_UNITS[1])->level, 6);
    EXPECT_EQ(r.userUpgrade->BaseLevel(), 7);
    EXPECT_TRUE(r.userTut->tut5);
    EXPECT_EQ(r.userAward->awardDict->at(2), (std::vector<int>{0, 1}));
    // Compares the two saves whole, which also covers the fields not checked one by one above. It
    // needs the save time to be in the first object too, not only in the file.
    EXPECT_EQ(UserDataStorage::ToJsonText(r), UserDataStorage::ToJsonText(s));
}

TEST_F(SaveTest, GridCellsAreWrittenRowByRow) {
    UserSaveData& s = Load();
    (*s.userArray->arrayList)[0][2] = "footman";
    (*s.userArray->arrayLock)[3][1] = false;
    Json j = WriteRecord(s);
    const Json& grid = j["userArray"]["arrayList"];
    // Four rows of three. Written column by column the grid would have three rows of four, and the
    // cell [3][1] checked below would not exist.
    ASSERT_EQ(grid.size(), 4u);
    for (const auto& row : grid) EXPECT_EQ(row.size(), 3u);
    EXPECT_EQ(grid[0][2], "footman");
    EXPECT_TRUE(grid[0][0].is_null());
    EXPECT_EQ(j["userArray"]["arrayLock"][3][1], false);
    EXPECT_EQ(j["userArray"]["arrayLock"][3][0], true);
}

TEST_F(SaveTest, UnreadableFileIsKeptAsideAndANewGameStarts) {
    Json valid = DefaultJson();
    // A level that no new game has, so a value salvaged from the truncated text could not pass for
    // the default of 1.
    valid["userProgress"]["level"] = 40;
    const std::string good = "\xEF\xBB\xBF" + valid.dump(2);
    struct Case {
        const char* name;
        std::string text;
    };
    // The last two texts are valid JSON but not objects, so a successful parse alone does not make
    // a save.
    for (const Case& c : {Case{"truncated", good.substr(0, good.size() / 2)}, Case{"not json", "hello"},
                          Case{"a list", "[1,2]"}, Case{"a number", "17"}}) {
        SCOPED_TRACE(c.name);
        datatest::TempDir local;
        engine::Paths::SetPersistentDataPath(local.str());
        WriteAll(SaveFile(), c.text);
        // Created after the file is planted and just before the load, so it records what the load
        // and the later steps of this case log.
        datatest::LogRecorder log;
        // There is no Reset between the cases, so InitUserdata has to read the file again even
        // though a save is already loaded.
        UserSaveData& s = Load();
        EXPECT_EQ(s.userProgress->level, 1);  // a new game
        EXPECT_TRUE(s.userProgress->isFirstGame);
        EXPECT_GE(log.errors(), 1);
        ASSERT_TRUE(GameData::LastSaveRecovery().has_value());
        // An empty list together with a notice means that the whole file was given up. Had only
        // some sections been lost, their names would be here.
        EXPECT_TRUE(GameData::LastSaveRecovery()->resetSections.empty()) << "the whole file";
        const std::string kept = GameData::LastSaveRecovery()->keptAs;
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(ReadAll(kept), c.text);  // the old file, byte for byte
        // An unreadable file is moved, not copied, so the save path stays free until the next
        // save. A file with only damaged sections is copied and stays where it is.
        EXPECT_FALSE(fs::exists(SaveFile()));
        ASSERT_TRUE(GameData::OnSave());
        EXPECT_TRUE(fs::exists(SaveFile()));
        EXPECT_EQ(ReadAll(kept), c.text);  // still there after the next save
    }
}

TEST_F(SaveTest, ADamagedSectionStartsAfreshTheOthersAreKeptAndTheFileIsCopiedAside) {
    // A level-4 player with five units, 500 coins and a name.
    Json base = DefaultJson();
    base["userProgress"]["level"] = 4;
    // A first game at level 4 can itself be corrected on load, so the flag is cleared to leave the
    // planted damage as the only fault in the file.
    base["userProgress"]["isFirstGame"] = false;
    base["userItem"]["userItemDict"]["item_coin"] = 500;
    base["userProfile"]["userName"] = "Ada";
    for (const char* unit : {"spearman", "night_elf"})
        base["userUnit"]["unitDict"][unit] = Json::parse(R"({"level":3,"stage":2,"exp":0})");
    // The two added units were parsed from one text without a name, so each gets the name that
    // matches its key.
    base["userUnit"]["unitDict"]["spearman"]["unitName"] = "spearman";
    base["userUnit"]["unitDict"]["night_elf"]["unitName"] = "night_elf";
    // Three starters plus the two added make 5, so a reset unit section, which goes back to 3, can
    // be told from a kept one.
    const size_t units = base["userUnit"]["unitDict"].size();
    struct Case {
        const char* label;
        const char* section;
        std::function<void(Json&)> damage;
    };
    // One bad value costs its whole section, not just its field, and nothing is converted: the
    // text "4" is no level and the number 1 is no flag. 1e308 fits a double but is far beyond the
    // largest float, about 3.4e38.
    const Case cases[] = {
        {"a level of 1.5", "userProgress", [](Json& j) { j["userProgress"]["level"] = 1.5; }},
        {"a level written as text", "userProgress", [](Json& j) { j["userProgress"]["level"] = "4"; }},
        {"a first-game flag of \"no\"", "userProgress", [](Json& j) { j["userProgress"]["isFirstGame"] = "no"; }},
        {"a win rate beyond any float", "userProgress", [](Json& j) { j["userProgress"]["winRate"] = 1e308; }},
        {"a name that is a number", "userProfile", [](Json& j) { j["userProfile"]["userName"] = 5; }},
        {"coins as text", "userItem", [](Json& j) { j["userItem"]["userItemDict"]["item_coin"] = "lots"; }},
        {"a unit that is null", "userUnit", [](Json& j) { j["userUnit"]["unitDict"]["spearman"] = nullptr; }},
        {"a grid of the wrong shape", "userArray",
         [](Json& j) { j["userArray"]["arrayLock"] = Json::parse("[[true,true,true]]"); }},
        {"a tutorial flag of 1", "userTut", [](Json& j) { j["userTut"]["tut1"] = 1; }},
        {"a section that is a number", "userStats", [](Json& j) { j["userStats"] = 7; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        datatest::TempDir local;
        engine::Paths::SetPersistentDataPath(local.str());
        // Each case damages its own copy, so exactly one section is bad at a time.
        Json damaged = base;
        c.damage(damaged);
        const std::string text = damaged.dump(2);
        WriteAll(SaveFile(), text);
        datatest::LogRecorder log;
        UserSaveData& s = Load();
        ASSERT_TRUE(GameData::LastSaveRecovery().has_value());
        const SaveRecoveryNotice& notice = *GameData::LastSaveRecovery();
        EXPECT_EQ(notice.resetSections, (std::vector<std::string>{c.section}));
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, std::string("section ") + c.section)) << log.Dump();
        // The damaged section is a new game's, everything else the player's.
        bool progress = std::string(c.section) == "userProgress";
        EXPECT_EQ(s.userProgress->level, progress ? 1 : 4);
        EXPECT_EQ(s.userUnit->unitDict->size(), std::string(c.section) == "userUnit" ? 3u : units);
        // A new game has no coin entry and at() would throw, so the entry is counted first and a
        // missing one taken as 0.
        EXPECT_EQ(s.userItem->userItemDict->count("item_coin") ? s.userItem->userItemDict->at("item_coin") : 0,
                  std::string(c.section) == "userItem" ? 0 : 500);
        // Compares two truths: the name is still Ada exactly when the damaged section was not the
        // profile.
        EXPECT_EQ(*s.userProfile->userName == "Ada", std::string(c.section) != "userProfile");
        // The file as it was, copied beside the save; the save itself stays until the next save replaces it.
        ASSERT_FALSE(notice.keptAs.empty());
        EXPECT_FALSE(notice.savingDisabled);
        EXPECT_EQ(ReadAll(notice.keptAs), text);
        EXPECT_EQ(ReadAll(SaveFile()), text);
        ASSERT_TRUE(GameData::OnSave());
        EXPECT_EQ(ReadAll(notice.keptAs), text);
        // Copied out because notice refers to data held by GameData, which the Reset below clears.
        const std::string kept = notice.keptAs;
        GameData::Reset();
        Load();
        // The save just written holds the repaired sections, so the second load finds nothing to
        // recover and raises no notice.
        EXPECT_FALSE(GameData::LastSaveRecovery().has_value()) << "the next start reads all of it";
        EXPECT_EQ(GameData::userData->userProgress->level, progress ? 1 : 4);
        EXPECT_TRUE(fs::exists(kept));
    }
}

// These values have the right type but make no sense. Each is corrected on its own with a warning,
// the rest of its section is kept and no recovery notice is raised, unlike a wrong type, which
// resets the section.
TEST_F(SaveTest, ValuesOutsideTheirRangeAreBroughtIntoItWithALineEach) {
    struct Case {
        const char* label;
        std::function<void(Json&)> edit;
        std::function<void(const UserSaveData&)> check;
        const char* logged;
    };
    auto unit = [](Json& j, const char* field, int value) { j["userUnit"]["unitDict"]["footman"][field] = value; };
    const Case cases[] = {
        {"a level of 0", [](Json& j) { j["userProgress"]["level"] = 0; },
         [](const UserSaveData& s) { EXPECT_EQ(s.userProgress->level, 1); }, "the level was 0, now 1"},
        {"a level below 0", [](Json& j) { j["userProgress"]["level"] = -3; },
         [](const UserSaveData& s) { EXPECT_EQ(s.userProgress->level, 1); }, "the level was -3, now 1"},
        {"-5 coins", [](Json& j) { j["userItem"]["userItemDict"]["item_coin"] = -5; },
         [](const UserSaveData& s) { EXPECT_EQ(s.userItem->userItemDict->at("item_coin"), 0); },
         "the count of item 'item_coin' was -5, now 0"},
        {"negative battles", [](Json& j) { j["userProgress"]["battle"] = -1; },
         [](const UserSaveData& s) { EXPECT_EQ(s.userProgress->battle, 0); }, "the battle count was -1"},
        {"a win rate of 5", [](Json& j) { j["userProgress"]["winRate"] = 5; },
         [](const UserSaveData& s) { EXPECT_EQ(s.userProgress->winRate, 1); }, "the win rate was 5"},
        {"ten thousand selected units",
         [](Json& j) {
             Json list = Json::array();
             // Every entry is the same known unit, so only the length is out of range: 10002 names
             // are cut to 12.
             for (int i = 0; i < 10002; ++i) list.push_back("footman");
             j["userUnit"]["selectList"] = list;
         },
         [](const UserSaveData& s) { EXPECT_EQ(s.userUnit->selectList->size(), 12u); },
         "the unit selection held 10002 units"},
        {"a stage of 0", [&](Json& j) { unit(j, "stage", 0); },
         [](const UserSaveData& s) { EXPECT_EQ(s.userUnit->unitDict->at("footman")->stage, 1); },
         "the stage of unit 'footman' was 0, now 1"},
        {"a stage of 9", [&](Json& j) { unit(j, "stage", 9); },
         [](const UserSaveData& s) { EXPECT_EQ(s.userUnit->unitDict->at("footman")->stage, 4); },
         "the stage of unit 'footman' was 9, now 4"},
        {"negative experience", [&](Json& j) { unit(j, "exp", -40); },
         [](const UserSaveData& s) { EXPECT_EQ(s.userUnit->unitDict->at("footman")->exp, 0); },
         "the experience of unit 'footman' was -40"},
        {"a unit the table does not know",
         [](Json& j) {
             // Appended at the end, so back() finds it again after loading. The unit is also in
             // the dictionary, and both entries have to survive.
             j["userUnit"]["selectList"].push_back("dragon_of_myth");
             j["userUnit"]["unitDict"]["dragon_of_myth"] = Json::parse(R"({"unitName":"dragon_of_myth","level":2,"stage":1,"exp":0})");
         },
         [](const UserSaveData& s) {
             EXPECT_EQ(s.userUnit->selectList->back(), "dragon_of_myth") << "kept in the save";
             EXPECT_EQ(s.userUnit->unitDict->count("dragon_of_myth"), 1u);
         },
         "'dragon_of_myth', which the unit table does not know: kept, left out of play"},
        {"a new player's flags at level 4",
         [](Json& j) {
             // The level and the first-game flag contradict each other. The level wins: it stays 4
             // and the flag is cleared.
             j["userProgress"]["level"] = 4;
             j["userProgress"]["isFirstGame"] = true;
             // Taken by reference, so the assignment changes the JSON itself and not a copy of
             // each flag.
             for (auto& flag : j["userTut"]) flag = false;
         },
         [](const UserSaveData& s) {
             EXPECT_FALSE(s.userProgress->isFirstGame) << "no tutorial battle for a level-4 player";
             EXPECT_EQ(s.userProgress->level, 4);
         },
         "a first game at level 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GameData::Reset();
        Json j = DefaultJson();
        // Cleared before the edit, so that the last case can set it again and the other cases
        // start without it.
        j["userProgress"]["isFirstGame"] = false;
        c.edit(j);
        WriteSave(j);
        datatest::LogRecorder log;
        const UserSaveData& s = Load();
        c.check(s);
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, c.logged)) << log.Dump();
        EXPECT_FALSE(GameData::LastSaveRecovery().has_value()) << "nothing was unreadable";
    }
    // A first game at level 1 is a new player's: the tutorial battle comes.
    GameData::Reset();
    // Level 1 and a first game agree with each other, so here the flag is left as it is.
    WriteSave(DefaultJson());
    EXPECT_TRUE(Load().userProgress->isFirstGame);
}

TEST_F(SaveTest, WhateverIsAtTheSavePathNeverStopsTheStart) {
    struct Case {
        const char* name;
        // Gets the save path, with its folder already there, and puts something other than a
        // readable save at it.
        std::function<void(const fs::path&)> plant;
        const char* reason;
    };
    // A plain read would not come back from two of these: a pipe without a writer blocks, and
    // /dev/zero has no end. The load has to find out what kind of file it has before it reads the
    // content.
    std::vector<Case> cases = {
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "it is a folder"},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "not a regular file"},
        {"a file over the size limit",
         [](const fs::path& p) {
             int fd = ::open(p.c_str(), O_WRONLY | O_CREAT, 0600);  // sparse: no disk space
             ASSERT_GE(fd, 0);
             // One byte over the limit is the smallest size that counts as larger than it.
             ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(engine::kMaxReadBytes) + 1), 0);
             ::close(fd);
         },
         "larger than"},
    };
    if (::geteuid() != 0)  // the superuser reads anything
        cases.push_back({"a file without read permission",
                         [](const fs::path& p) {
                             WriteAll(p, "{}");
                             // The text is a JSON object, so the permission is what stops the
                             // read. Renaming needs rights on the folder and not on the file,
                             // which is why this one can still be moved aside.
                             fs::permissions(p, fs::perms::none);
                         },
                         "Permission denied"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        datatest::TempDir local;
        engine::Paths::SetPersistentDataPath(local.str());
        // The folder has to exist first, since mkfifo, open and create_symlink do not make parent
        // folders.
        fs::create_directories(UserDataStorage::userdataPath());
        c.plant(SaveFile());
        datatest::LogRecorder log;
        EXPECT_TRUE(Load().userProgress->isFirstGame) << "a new game starts";
        ASSERT_TRUE(GameData::LastSaveRecovery().has_value());
        const SaveRecoveryNotice& notice = *GameData::LastSaveRecovery();
        EXPECT_NE(notice.reason.find(c.reason), std::string::npos) << notice.reason;
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, c.reason)) << log.Dump();
        // Each case has a fresh folder, so the first free number is 1.
        EXPECT_EQ(notice.keptAs, SaveFile().string() + ".broken-1");
        EXPECT_FALSE(notice.savingDisabled);
        // symlink_status looks at the link itself, so for the device case it is the moved link
        // that must exist, not its target.
        EXPECT_TRUE(fs::exists(fs::symlink_status(notice.keptAs))) << "kept, never deleted";
        // Differs from a new game's level 1, so the second load can only get it from the file.
        GameData::userData->userProgress->level = 7;
        EXPECT_TRUE(GameData::OnSave());
        GameData::Reset();
        EXPECT_EQ(Load().userProgress->level, 7) << "the new save reads back";
        EXPECT_FALSE(GameData::LastSaveRecovery().has_value());
    }
}

TEST_F(SaveTest, ASaveThatCannotBeMovedAsideIsLeftAloneAndTheGamePlaysWithoutSaving) {
    WriteAll(SaveFile(), "{ damaged");
    // Takes the names from .broken-1 to .broken-999, which leaves no name for moving the damaged
    // save aside.
    for (int n = 1; n < 1000; ++n) WriteAll(SaveFile().string() + ".broken-" + std::to_string(n), "");
    datatest::LogRecorder log;
    EXPECT_TRUE(Load().userProgress->isFirstGame);
    ASSERT_TRUE(GameData::LastSaveRecovery().has_value());
    EXPECT_TRUE(GameData::LastSaveRecovery()->savingDisabled);
    EXPECT_TRUE(GameData::LastSaveRecovery()->keptAs.empty());
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "not saved")) << log.Dump();
    // Saving would overwrite the only copy of the damaged file, so it is refused for as long as
    // this state lasts.
    EXPECT_FALSE(GameData::OnSave());
    EXPECT_EQ(ReadAll(SaveFile()), "{ damaged");
}

TEST_F(SaveTest, SavesNeverWriteThroughAPlantedLinkAndKilledSavesLeaveNoTemporaries) {
    const fs::path victim = dir.path() / "victim.txt";
    WriteAll(victim, "precious");
    fs::create_directories(UserDataStorage::userdataPath());
    // Sits at the fixed name save path plus .tmp. A save that opened that name and followed the
    // link would overwrite victim.txt.
    fs::create_symlink(victim, SaveFile().string() + ".tmp");
    // What a save killed before its rename leaves: a temporary named after its (ended) process.
    pid_t child = ::fork();
    // _exit ends the child at once, without running exit handlers or flushing buffers copied from
    // the test. After waitpid its number belongs to no running process, which is what marks the
    // temporary below as left over.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string stale = SaveFile().string() + ".tmp-" + std::to_string(child) + "-q1W2e3";
    WriteAll(stale, "half a sa");
    // The clean-up belongs to loading: the stale temporary is gone before anything is saved.
    Load();
    EXPECT_FALSE(fs::exists(stale)) << "removed at start";
    ASSERT_TRUE(GameData::OnSave());
    EXPECT_EQ(ReadAll(victim), "precious");
    // Looks at the path without following links, so a link to a regular file would not pass.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(SaveFile())));
    std::vector<std::string> left;
    // Any name containing .tmp counts, so the link planted above has to be gone as well, along
    // with the temporaries of this save.
    for (auto& e : fs::directory_iterator(UserDataStorage::userdataPath()))
        if (e.path().filename().string().find(".tmp") != std::string::npos) left.push_back(e.path().string());
    // The message is only evaluated when the check fails, and then the list has a first entry.
    EXPECT_TRUE(left.empty()) << left.front();
}

TEST_F(SaveTest, DeletingUserDataTwiceFindsNothingTheSecondTime) {
    Load();
    ASSERT_TRUE(GameData::OnSave());
    // A file in a subfolder, so the deletion has to go down into folders.
    WriteAll(fs::path(UserDataStorage::userdataPath()) / "maps" / "a.map.json", "{}");
    engine::Prefs::SetInt("music", 1);
    datatest::LogRecorder log;
    UserDataStorage::DeleteUserData();
    // The save folder itself stays and only its contents go, so the second deletion meets an empty
    // folder and has no error to log.
    EXPECT_TRUE(fs::is_directory(UserDataStorage::userdataPath()));
    EXPECT_TRUE(fs::is_empty(UserDataStorage::userdataPath()));
    EXPECT_FALSE(engine::Prefs::HasKey("music"));
    UserDataStorage::DeleteUserData();
    EXPECT_TRUE(fs::is_empty(UserDataStorage::userdataPath()));
    EXPECT_EQ(log.errors(), 0) << log.Dump();
    GameData::Reset();
    EXPECT_TRUE(Load().userProgress->isFirstGame);  // a restart is a new game
}

TEST_F(SaveTest, DeletingNeverReachesOutsideTheSaveFolder) {
    fs::create_directories(UserDataStorage::userdataPath());
    const fs::path outside = dir.path() / "logs";
    WriteAll(outside / "game.log", "keep me");
    WriteAll(dir.path() / "elsewhere" / "note.txt", "keep me too");
    // Only the save folder itself may be emptied, so its parent and its neighbour are refused too.
    // The entry with /../ begins with the save folder's own path but leads to logs, so comparing
    // the start of the text would not be enough.
    for (const std::string& target : {outside.string(), dir.str(), std::string("/"), std::string("/tmp"),
                                      UserDataStorage::userdataPath() + "/../logs", std::string("relative")}) {
        SCOPED_TRACE(target);
        EXPECT_FALSE(UserDataStorage::DeleteDirectoryContents(target));
    }
    EXPECT_TRUE(fs::exists(outside / "game.log"));
    // A link inside the save folder is removed, never followed.
    fs::create_directory_symlink(dir.path() / "elsewhere", fs::path(UserDataStorage::userdataPath()) / "link");
    UserDataStorage::DeleteUserData();
    EXPECT_TRUE(fs::exists(dir.path() / "elsewhere" / "note.txt"));
    // Checks the link itself; a plain exists would follow it and answer for its target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(fs::path(UserDataStorage::userdataPath()) / "link")));
    // A save folder that is itself a link is refused as a whole.
    fs::remove_all(UserDataStorage::userdataPath());
    // The real folder was removed first to free its name. Emptying through this link would delete
    // the contents of elsewhere.
    fs::create_directory_symlink(dir.path() / "elsewhere", UserDataStorage::userdataPath());
    EXPECT_FALSE(UserDataStorage::DeleteDirectoryContents(UserDataStorage::userdataPath()));
    UserDataStorage::DeleteUserData();
    EXPECT_TRUE(fs::exists(dir.path() / "elsewhere" / "note.txt"));
}

TEST_F(SaveTest, MergeKeepsPresentValuesAndIgnoresUnknownMembers) {
    Json j = DefaultJson();
    // hpLevel is left out and so reads 0. BaseLevel is a method in memory and shiny is unknown, so
    // neither has a field to fill, and atkLevel is still taken.
    j["userUpgrade"] = Json::parse(R"({"atkLevel":5,"BaseLevel":99,"shiny":true})");
    j["somethingElse"] = 1;
    j["userTag"]["userAcquisition"] = 2;
    WriteSave(j);
    UserSaveData& s = Load();
    EXPECT_EQ(s.userUpgrade->atkLevel, 5);
    EXPECT_EQ(s.userUpgrade->hpLevel, 0);
    // Enumerations are stored as numbers, and 2 stands for AD here.
    EXPECT_EQ(s.userTag->userAcquisition, UserAcquisitionType::AD);
}

TEST_F(SaveTest, SectionOperations) {
    UserSaveData& s = Load();
    s.userProgress->wave = 4;
    s.userProgress->OnNewChapter();
    // Starts from chapter 0, so one step gives 1, and the wave goes back from 4 to 0.
    EXPECT_EQ(GameData::CurrentChapter(), 1);
    EXPECT_EQ(s.userProgress->wave, 0);
    s.userProgress->dungeonLevelDict = std::make_shared<tsl::ordered_map<std::string, int>>();
    // One below the cap: the first call raises 159 to 160 and the second leaves it there. The
    // unknown name is ignored and gets no entry.
    s.userProgress->dungeonLevelDict->emplace("cave", 159);
    s.userProgress->OnDungeonLevelUp("cave");
    s.userProgress->OnDungeonLevelUp("cave");
    s.userProgress->OnDungeonLevelUp("nowhere");
    EXPECT_EQ(s.userProgress->dungeonLevelDict->at("cave"), 160);
    EXPECT_FALSE(s.userProgress->dungeonLevelDict->contains("nowhere"));
    s.userTrophy->RankUp();
    EXPECT_EQ(s.userTrophy->rank, 1);
    // Ranking up appends a 0 for the new rank, so the list grows from {1} to {1, 0}.
    EXPECT_EQ(*s.userTrophy->listRankNodeClaimed, (std::vector<int>{1, 0}));
    // A unit that is not owned comes back as a new level-1 object outside the dictionary, so
    // changes made to it do not reach the save.
    auto fresh = s.userUnit->OnGetUnit("not_owned");
    EXPECT_EQ(fresh->level, 1);
    EXPECT_EQ(fresh->stage, 1);
    EXPECT_FALSE(s.userUnit->unitDict->contains("not_owned"));
    // Compares pointers: for an owned unit the caller gets the very object in the save, and edits
    // to it are saved.
    EXPECT_EQ(s.userUnit->OnGetUnit(UserSaveDefaults::STARTER_UNITS[0]),
              s.userUnit->unitDict->at(UserSaveDefaults::STARTER_UNITS[0]));
    s.userStats->enemyKill = 9;
    s.userStats->enemyKillWeekly = 7;
    s.userStats->bossKillWeekly = 2;
    s.userStats->ResetWeekly();
    EXPECT_EQ(s.userStats->enemyKillWeekly, 0);
    EXPECT_EQ(s.userStats->bossKillWeekly, 2);  // only the enemy count starts the week afresh
    EXPECT_EQ(s.userStats->enemyKill, 9);
    s.userTalent->talentLevel = 12;
    s.userTalent->InitData();
    EXPECT_EQ(s.userTalent->talentLevel, 0);
}

TEST_F(SaveTest, TheOtherDataFilesStayInsideTheSaveFolder) {
    datatest::LogRecorder log;
    const fs::path saveDir = UserDataStorage::userdataPath();
    ASSERT_TRUE(UserDataStorage::CreateUserFolder((saveDir / "deep" / "er").string()));
    EXPECT_TRUE(fs::is_directory(saveDir / "deep" / "er"));
    EXPECT_TRUE(UserDataStorage::CreateUserFolder(saveDir.string()));  // already there
    WriteAll(dir.path() / "afile", "x");
    // afile is a regular file, so no folder can be made below it. This is the one step so far that
    // logs an error.
    EXPECT_FALSE(UserDataStorage::CreateUserFolder((dir.path() / "afile" / "sub").string()));
    EXPECT_EQ(log.errors(), 1) << log.Dump();

    EXPECT_FALSE(UserDataStorage::ReadUserBattleData().has_value());
    ASSERT_TRUE(UserDataStorage::Write((saveDir / "battle.json").string(), "{\"room\":3}"));
    EXPECT_EQ(UserDataStorage::ReadUserBattleData(), std::optional<std::string>("{\"room\":3}"));

    // The map name plus .map.json makes the file name, so "forest" below finds this file.
    ASSERT_TRUE(UserDataStorage::Write((saveDir / "forest.map.json").string(), "forest"));
    EXPECT_EQ(UserDataStorage::ReadUserMapData("forest"), std::optional<std::string>("forest"));
    EXPECT_FALSE(UserDataStorage::ReadUserMapData("desert").has_value());
    // A map name is a file name: nothing outside the save folder can be named, however it is spelt.
    WriteAll(dir.path() / "secret.map.json", "secret");
    // This file and secret.map.json exist, so "deep/x" and "../secret" would succeed if the name
    // were simply joined to the folder.
    WriteAll(saveDir / "deep" / "x.map.json", "nested");
    log.lines.clear();
    for (const std::string name : {"../secret", "..", ".", "", "deep/x", "/etc/passwd", "a\\b", "..secret"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(UserDataStorage::ReadUserMapData(name).has_value());
    }
    // One error for each of the eight names, counted from the clear above.
    EXPECT_EQ(log.errors(), 8) << log.Dump();

    // Data assets by address only; a path is no address.
    EXPECT_TRUE(engine::RunSync(UserDataStorage::ReadDataAsync("Tables/Unit")).has_value());
    EXPECT_FALSE(engine::RunSync(UserDataStorage::ReadDataAsync("../save/userdata.json")).has_value());
    EXPECT_FALSE(engine::RunSync(UserDataStorage::ReadDataAsync("Tables/Nothing")).has_value());

    // The cache lies beside the save folder, not inside it, so clearing it has to leave
    // battle.json alone.
    WriteAll(dir.path() / "asset_cache" / "a" / "b.bin", "cached");
    UserDataStorage::ClearAllAssetCache();
    EXPECT_FALSE(fs::exists(dir.path() / "asset_cache"));
    EXPECT_TRUE(fs::exists(saveDir / "battle.json"));
    // Forgets the earlier lines, so the two checks below see only the second clearing.
    log.lines.clear();
    UserDataStorage::ClearAllAssetCache();  // nothing left: only an information line
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "no asset cache")) << log.Dump();
    EXPECT_EQ(log.errors(), 0) << log.Dump();
}

TEST_F(SaveTest, SavingWithoutALoadedSaveWritesNothing) {
    datatest::LogRecorder log;
    // Nothing was loaded since the Reset in SetUp, so there is no data to write: the call returns
    // false with one error and creates no file.
    EXPECT_FALSE(GameData::OnSave());
    EXPECT_EQ(log.errors(), 1);
    EXPECT_FALSE(fs::exists(SaveFile()));
}

}  // namespace
