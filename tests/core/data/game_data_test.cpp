/*
 * Checks the game's tables and the loaders that fill GameData, with small files made for one test
 * and with the project's own content. Tests on ContentFixture write a few rows into a temporary
 * folder, run one loader and look at how rows are ordered, grouped or refused; tests on RealData
 * load the real files and check that names used across tables lead somewhere. GameData holds its
 * tables statically, so both fixtures call ResetEngine before a test, and a loader must have run
 * before its table is read. The plain tests cover the date checks and the talent and award tables,
 * which are loaded without a content folder.
 */
#include "core/data/game_data.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/data/battle_item_data.h"
#include "core/data/csv_loader.h"
#include "core/data/date_time_checks.h"
#include "core/data/text_parse.h"
#include "engine/time/frame_loop.h"
#include "ui/common/common_utility.h"
#include "tests/core/data/data_test_support.h"

namespace {

// Replaces a file that is already there. The stream is a temporary and closes at the end of the
// statement, so a loader called next sees the whole text.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// Points the content folder at a temporary one for the test.
class ContentFixture : public ::testing::Test {
protected:
    // ResetEngine empties the tables a former test filled. GameData::Reset in the tear-down does
    // not do that; it drops the save and keeps the tables.
    void SetUp() override {
        engine::ResetEngine();
        engine::Paths::SetContentRoot(content.str());
        engine::Paths::SetPersistentDataPath(save.str());
        engine::Paths::SetConfigPath(save.str());
    }
    // Runs before the two TempDir members are destroyed, so no path is left pointing at a removed
    // folder.
    void TearDown() override {
        engine::Paths::SetContentRoot("");
        engine::Paths::SetPersistentDataPath("");
        engine::Paths::SetConfigPath("");
        GameData::Reset();
    }
    // Writes the file that the address "Tables/" plus the name resolves to.
    void Table(const std::string& name, const std::string& text) {
        WriteText(content.path() / "data" / "tables" / (name + ".csv"), text);
    }
    datatest::TempDir content;
    // Saves and settings both go here, away from the content and from the folders the game
    // normally uses.
    datatest::TempDir save;
};

TEST(GameDataDates, CheckDateTimeAsksDayWeekMonthInOrderThenStoresTheLogin) {
    struct FakeChecks : DateTimeChecks {
        std::vector<std::string> calls;
        // The comma expression notes the call and then returns the fixed answer. Day and month say
        // yes and week says no, so the log shows whether each answer is reported on its own.
        bool CheckIsNewDay() override { return calls.push_back("day"), true; }
        bool CheckIsNewWeek() override { return calls.push_back("week"), false; }
        bool CheckIsNewMonth() override { return calls.push_back("month"), true; }
        void UpdateLoginTime() override { calls.push_back("login"); }
    } checks;
    datatest::LogRecorder log;
    GameData::CheckDateTime(checks);
    // A no from the week check does not end the sequence: the month is still asked, and the login
    // time is stored last.
    EXPECT_EQ(checks.calls, (std::vector<std::string>{"day", "week", "month", "login"}));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "new day"));
    EXPECT_FALSE(log.Has(engine::LogLevel::Info, "new week"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "new month"));
}

TEST(GameDataTables, TalentRowsFollowTheirPosition) {
    GameData::LoadTalentCSV();
    const auto& talents = GameData::AllTalent();
    ASSERT_EQ(talents.size(), 1000u);
    // Keys are positions written as decimal text, starting at "0", so 1000 rows end at "999".
    EXPECT_EQ(talents.begin()->first, "0");
    EXPECT_EQ((talents.end() - 1)->first, "999");
    EXPECT_FALSE(talents.contains("1000"));
    struct Expect {
        const char* key;
        TalentType type;
        int data;
    };
    // Samples from both ends and from between. The amount does not simply grow with the position:
    // key 6 holds 2 while key 7 holds 1.
    for (const Expect& e : {Expect{"0", TalentType::Add_Unit_Atk, 1}, Expect{"3", TalentType::Add_Unit_Hp, 3},
                            Expect{"6", TalentType::Add_Unit_Atk, 2}, Expect{"7", TalentType::Add_Unit_Atk, 1},
                            Expect{"13", TalentType::Add_Unit_Hp, 6}, Expect{"996", TalentType::Add_Unit_Atk, 200},
                            Expect{"999", TalentType::Add_Unit_Hp, 300}}) {
        SCOPED_TRACE(e.key);
        const auto& row = talents.at(e.key);
        EXPECT_EQ(row->type, e.type);
        EXPECT_EQ(row->data, e.data);
        // None of the sampled talents names a target of its own, so each holds the common fallback
        // text.
        EXPECT_EQ(row->targetName, kCommonFallbackText);
    }
}

TEST(GameDataTables, AwardTrackByRank) {
    GameData::LoadAwardCSV();
    const auto& awards = GameData::AllAward();
    ASSERT_EQ(awards.size(), 10u);
    int key = 0;
    // The keys must come in ascending order without a gap, here 0 to 9. Rank 0 is present, but its
    // list is empty.
    for (const auto& [k, list] : awards) EXPECT_EQ(k, key++);
    EXPECT_TRUE(awards.at(0).empty());
    // Reduces a rank's awards to their types, so that one comparison checks both their number and
    // their order.
    auto types = [&](int k) {
        std::vector<AwardType> t;
        for (const auto& a : awards.at(k)) t.push_back(a.awardType);
        return t;
    };
    // The weathers come one a rank from the first rank on, beside the unit cards and then the chests.
    struct Row {
        int rank;
        std::vector<AwardType> types;
        const char* first;
        // Null where the second award is a chest, whose name is not compared.
        const char* second;
    } rows[] = {
        {1, {AwardType::UnlockCard, AwardType::UnlockWeather}, AwardUnitNames::RANK1_UNIT, WeatherUnlockNames::RAIN},
        {2, {AwardType::UnlockCard, AwardType::UnlockWeather}, AwardUnitNames::RANK2_UNIT, WeatherUnlockNames::WIND},
        {3, {AwardType::UnlockWeather, AwardType::Chest}, WeatherUnlockNames::SNOWY, nullptr},
        {4, {AwardType::UnlockWeather, AwardType::Chest}, WeatherUnlockNames::THUNDER, nullptr},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(types(r.rank), r.types) << "rank " << r.rank;
        EXPECT_EQ(awards.at(r.rank)[0].name, r.first) << "rank " << r.rank;
        if (r.second) { EXPECT_EQ(awards.at(r.rank)[1].name, r.second) << "rank " << r.rank; }
    }
    // The last weather comes at rank 4, so from rank 5 on a lone chest is left.
    for (int k = 5; k <= 9; ++k) {
        ASSERT_EQ(awards.at(k).size(), 1u);
        EXPECT_EQ(awards.at(k)[0].awardType, AwardType::Chest);
        EXPECT_EQ(awards.at(k)[0].index, 0);
    }
    for (const auto& [k, list] : awards)
        for (size_t i = 0; i < list.size(); ++i) {
            // The index is the award's position within its own rank and starts again at 0 for the
            // next one.
            EXPECT_EQ(list[i].index, static_cast<int>(i));
            EXPECT_EQ(list[i].value, 0);
        }
}

TEST_F(ContentFixture, ShopGroupsComeInOrderOfFirstAppearance) {
    // The types run Chest, Item, Chest, Offer. The third row joins the group the first one opened,
    // so there are three groups and not four.
    Table("Shop",
          "shopName,shopType,costNum\n"
          "c1,Chest,1\n"
          "i1,Item,2\n"
          "c2,Chest,3\n"
          "o1,Offer,4\n");
    engine::RunSync(GameData::LoadShopCSV());
    const auto& shop = GameData::AllShop();
    std::vector<ShopType> order;
    for (const auto& [type, rows] : shop) order.push_back(type);
    EXPECT_EQ(order, (std::vector<ShopType>{ShopType::Chest, ShopType::Item, ShopType::Offer}));
    std::vector<std::string> chests;
    for (const auto& [name, row] : shop.at(ShopType::Chest)) chests.push_back(name);
    EXPECT_EQ(chests, (std::vector<std::string>{"c1", "c2"}));
}

TEST_F(ContentFixture, InAppRowsAreKeyedByProductWithTheirPriceStep) {
    Table("IAP",
          "productID,priceTag,priceUSD\n"
          "cheap,US_0_99,0.99\n"
          "dear,US_99_99,99.99\n"
          "mid,US_14_99,14.99\n");
    engine::RunSync(GameData::LoadIAPCSV());
    struct Row {
        const char* id;
        PriceTag tag;
        // Pins the number behind the enumerator: inserting or reordering price steps shifts it and
        // fails the test.
        int tagValue;
        float usd;
    };
    for (const Row& r : {Row{"cheap", PriceTag::US_0_99, 0, 0.99f}, Row{"dear", PriceTag::US_99_99, 13, 99.99f},
                         Row{"mid", PriceTag::US_14_99, 6, 14.99f}}) {
        // Stops the test with the product's name before at() is called on a key that is not there.
        ASSERT_TRUE(GameData::AllIAP().contains(r.id)) << r.id;
        const auto& row = *GameData::AllIAP().at(r.id);
        EXPECT_EQ(row.productID, r.id);
        EXPECT_EQ(row.priceTag, r.tag) << r.id;
        EXPECT_EQ(static_cast<int>(row.priceTag), r.tagValue) << r.id;
        // An exact comparison: the cell's text must give the very float that the literal gives.
        EXPECT_EQ(row.priceUSD, r.usd) << r.id;
    }
}

TEST_F(ContentFixture, ShopRewardColumnOnlyLogsAndStaysUnset) {
    Table("Shop", "shopName,listReward\na,item_coin:5\nb,item_gem:1\n");
    datatest::LogRecorder log;
    engine::RunSync(GameData::LoadShopCSV());
    // The column has no converter, so each of the two rows logs one error. The rows themselves are
    // kept.
    EXPECT_EQ(log.errors(), 2);
    // The text has no shopType column, and both rows fall under Item, the type a row has when none
    // is read.
    const auto& row = GameData::AllShop().at(ShopType::Item).at("a");
    EXPECT_FALSE(row->listReward.has_value());
    // SetReward splits at the bar and keeps empty pieces, so the double bar gives an empty string
    // in the middle.
    row->SetReward("item_coin:5||item_gem:2");
    EXPECT_EQ(*row->listReward, (std::vector<std::string>{"item_coin:5", "", "item_gem:2"}));
}

TEST_F(ContentFixture, ChestRewardsAreBuiltInTextOrder) {
    // Bars separate the rewards, a colon ends the name and a tilde separates the bounds. Blanks
    // around a number are accepted, and what follows the second bound is ignored: " 2 ~5~9" gives
    // 2 and 5, and "-3~+4:x" gives -3 and 4.
    Table("Chest", "chestName,rewardArgs\nchest_a,item_coin:100~200|item_gem: 2 ~5~9|item_energy:-3~+4:x\n");
    engine::RunSync(GameData::LoadChestCSV());
    const auto& list = GameData::AllChest().at("chest_a")->listRewardRandom;
    // Stops here if a reward is missing, because the lines below index the list directly.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].reward, "item_coin");
    EXPECT_EQ(list[0].min, 100);
    EXPECT_EQ(list[0].max, 200);
    EXPECT_EQ(list[1].reward, "item_gem");
    EXPECT_EQ(list[1].min, 2);
    EXPECT_EQ(list[1].max, 5);
    EXPECT_EQ(list[2].min, -3) << "a sign before the digits";
    EXPECT_EQ(list[2].max, 4);
}

TEST_F(ContentFixture, MalformedChestRewardsAreLoggedWithTheirLineAndLeftOut) {
    struct Case {
        const char* args;
        std::vector<std::string> kept;
        // The number of entries refused, which is also the exact number of errors expected.
        int refused;
    };
    // An entry is refused when its range is missing, is not numeric, runs backwards or does not
    // fit an int, and when its name is empty. Equal bounds such as 3~3 pass. A bar at either end
    // leaves an empty entry, which counts as one refusal, and so does an empty cell.
    const Case cases[] = {
        {"item_coin", {}, 1},
        {"item_coin:100", {}, 1},
        {"item_coin:a~b|item_gem:1~2", {"item_gem"}, 1},
        {"item_coin:1~2|", {"item_coin"}, 1},
        {"|item_coin:1~2", {"item_coin"}, 1},
        {"item_coin:200~100|item_gem:3~3", {"item_gem"}, 1},
        {":1~2", {}, 1},
        {"item_coin:1~99999999999", {}, 1},
        {"", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Table("Chest", std::string("chestName,rewardArgs\nchest_ok,item_coin:1~2\nchest_a,") + c.args + "\n");
        // Made anew in each pass, so that the count starts from zero.
        datatest::LogRecorder log;
        engine::RunSync(GameData::LoadChestCSV());
        std::vector<std::string> kept;
        for (const auto& r : GameData::AllChest().at("chest_a")->listRewardRandom) kept.push_back(r.reward);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(GameData::AllChest().at("chest_ok")->listRewardRandom.size(), 1u) << "the other rows stay";
        EXPECT_EQ(log.errors(), c.refused) << log.Dump();
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "table Tables/Chest line 3: chest 'chest_a'")) << log.Dump();
    }
}

TEST_F(ContentFixture, DataAssetsMustExistAndHoldUniqueItems) {
    // No levels file has been written yet, and a missing data asset throws instead of loading
    // empty.
    EXPECT_THROW(engine::RunSync(GameData::LoadLevel()), std::runtime_error);
    WriteText(content.path() / "data" / "battle_items.json",
              R"({"listBattleItem":[{"itemName":"a"},{"itemName":"b"},{"itemName":"a"}]})");
    // The name "a" stands in the list twice, and the load refuses the whole file.
    EXPECT_THROW(engine::RunSync(GameData::LoadBattleItemCSV()), std::runtime_error);
    // The enum itemType is written by name and conditionType by number, where 1 reads as
    // RequireUnitType. Both forms must load.
    WriteText(content.path() / "data" / "battle_items.json",
              R"({"listBattleItem":[{"itemName":"a","itemType":"UnitBuff","buffValue":5,
                  "spawnConditions":[{"conditionType":1,"requiredUnit":"Archers"}]}]})");
    engine::RunSync(GameData::LoadBattleItemCSV());
    // The look-up goes through the dictionary by name, although the file holds only a list.
    const auto& item = GameData::AllBattleItemData().dictBattleItem.at("a");
    EXPECT_EQ(item->itemType, BattleItemType::UnitBuff);
    ASSERT_EQ(item->spawnConditions.size(), 1u);
    EXPECT_EQ(item->spawnConditions[0].conditionType, ConditionType::RequireUnitType);
    EXPECT_EQ(item->spawnConditions[0].requiredUnit, PawnType::Archers);
}

TEST_F(ContentFixture, AMisspeltTopLevelMemberOfADataAssetIsReportedWithFileAndLine) {
    WriteText(content.path() / "data" / "levels.json",
              "{\n  \"listLevelData\": [{\"levelType\": 0, \"levelID\": 1, \"note\": {\"endless\": 1}}],\n"
              "  \"endles\": {\"mapName\": \"m\"},\n  \"endLess\": {\"mapName\": \"n\"}\n}\n");
    datatest::LogRecorder log;
    engine::RunSync(GameData::LoadLevel());
    EXPECT_EQ(log.errors(), 1) << log.Dump();  // only the top level: "note" inside a level is no member of it
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "levels.json line 3): unknown member 'endles'")) << log.Dump();
    // The unknown member is only logged. Loading goes on, and the correctly spelt one supplies
    // "n", not "m".
    EXPECT_EQ(GameData::AllLevelData().endLess->mapName, "n");
}

TEST_F(ContentFixture, TheStartCannotGoOnWithoutATable) {
    // The game's own content, without its unit table.
    std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "data", content.path() / "data",
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(content.path() / "data" / "tables" / "Unit.csv");
    try {
        // Catching std::exception and searching its text shows that the message itself names the
        // table that failed.
        engine::RunSync(GameData::Init());
        ADD_FAILURE() << "the game data loaded without units";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("table Tables/Unit cannot be read"), std::string::npos) << e.what();
    }
    // A file with only a header is no better than none: Init demands at least one unit.
    WriteText(content.path() / "data" / "tables" / "Unit.csv", "unitName,rarity\n");
    EXPECT_THROW(engine::RunSync(GameData::Init()), CsvLoadError);
}

TEST_F(ContentFixture, LevelsAreGroupedByTypeInListOrder) {
    // Types are given by number, 0 for Chapter and 2 for Dungeon. The third level goes back to the
    // first group, so Chapter holds the IDs 1 and 2 in that order.
    WriteText(content.path() / "data" / "levels.json",
              R"({"listLevelData":[{"levelType":0,"levelID":1},{"levelType":2,"levelID":7},{"levelType":0,"levelID":2}],
                  "endLess":{"mapName":"m"}})");
    engine::RunSync(GameData::LoadLevel());
    const auto& levels = GameData::AllLevelData();
    std::vector<LevelType> order;
    for (const auto& [type, list] : levels.dictLevelData) order.push_back(type);
    EXPECT_EQ(order, (std::vector<LevelType>{LevelType::Chapter, LevelType::Dungeon}));
    ASSERT_EQ(levels.dictLevelData.at(LevelType::Chapter).size(), 2u);
    EXPECT_EQ(levels.dictLevelData.at(LevelType::Chapter)[1]->levelID, 2);
    EXPECT_EQ(levels.endLess->mapName, "m");
}

// ---------------------------------------------------------------- the game's own data

class RealData : public ::testing::Test {
protected:
    // The content root is left alone, so the loaders read the project's own data. Only saves and
    // settings go to a temporary folder.
    void SetUp() override {
        engine::ResetEngine();
        engine::Paths::SetPersistentDataPath(save.str());
        engine::Paths::SetConfigPath(save.str());
    }
    void TearDown() override {
        engine::Paths::SetPersistentDataPath("");
        engine::Paths::SetConfigPath("");
        GameData::Reset();
    }
    datatest::TempDir save;
};

TEST_F(RealData, LoadsWithoutErrorOrWarning) {
    datatest::LogRecorder log;
    // The recorder is already listening, so a message from any table that Init loads fails the
    // test.
    engine::RunSync(GameData::Init());
    EXPECT_EQ(log.errors(), 0) << log.Dump();
    EXPECT_EQ(log.warnings(), 0) << log.Dump();
    // Init also creates or loads the save, not only the tables.
    ASSERT_NE(GameData::userData, nullptr);
    EXPECT_FALSE(GameData::AllBullet().size());  // not loaded at start-up
}

// A relic tells the player what it does in numbers: its percentage, its "+1", its reach; the one that does
// nothing says so.
TEST_F(RealData, EveryRelicsDescriptionSaysItsEffectInNumbers) {
    engine::RunSync(GameData::LoadBattleItemCSV());
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(GameData::AllBattleItemData().listBattleItem.empty());
    for (const auto& item : GameData::AllBattleItemData().listBattleItem) {
        const std::string& text = item->itemDescription;
        std::string wanted;
        switch (item->itemType) {
            // The stored amount may be negative, but the text is searched for its size alone: -15
            // looks for "15%".
            case BattleItemType::UnitBuff: wanted = std::to_string(std::abs(item->buffValue)) + "%"; break;
            case BattleItemType::EnemyDebuff: wanted = std::to_string(std::abs(item->debuffValue)) + "%"; break;
            case BattleItemType::Special:
                switch (item->specialType) {
                    case SpecialItemType::CoinDrop: wanted = std::to_string(item->specialValue) + "%"; break;
                    case SpecialItemType::CardCount:
                    case SpecialItemType::CardRefreshCount: wanted = "+" + std::to_string(item->specialValue); break;
                    case SpecialItemType::CardRange:  // hundredths of a world unit
                        // Dividing by 100.0 and not by 100 keeps the fraction, so 250 is formatted
                        // as 2.5.
                        wanted = CommonUtility::FormatNumber(item->specialValue / 100.0);
                        break;
                    case SpecialItemType::RewardBonus: wanted = "no effect"; break;
                }
                break;
        }
        EXPECT_NE(text.find(wanted), std::string::npos) << item->itemName << ": \"" << text << "\" lacks " << wanted;
    }
}

TEST_F(RealData, TheRestartKeepsTheTablesAndTheEngineResetDropsEverything) {
    engine::RunSync(GameData::Init());
    // A fake clock fixed at 42. The end of the test relies on ResetEngine to put the system clock
    // back.
    GameData::SetTimeSource([] { return int64_t{42}; });
    // An entry made during play, which must outlive GameData::Reset but not ResetEngine.
    GameData::raceBuffDict[Race::Human] = 3;
    GameData::buffArgsData[1][2].push_back(GameData::AllBuff().begin()->second);

    GameData::Reset();  // what the game's restart asks for: the save goes, the data stays
    EXPECT_EQ(GameData::userData, nullptr);
    EXPECT_FALSE(GameData::AllUnit().empty());
    EXPECT_FALSE(GameData::AllLevelData().dictLevelData.empty());
    EXPECT_EQ(GameData::raceBuffDict.size(), 1u);

    // From here on everything must be gone, the tables as well as the entries added above.
    engine::ResetEngine();
    EXPECT_TRUE(GameData::AllItem().empty());
    EXPECT_TRUE(GameData::AllShop().empty());
    EXPECT_TRUE(GameData::AllUnit().empty());
    EXPECT_TRUE(GameData::AllTalent().empty());
    EXPECT_TRUE(GameData::AllAward().empty());
    EXPECT_TRUE(GameData::AllLevelData().dictLevelData.empty());
    EXPECT_TRUE(GameData::AllBattleItemData().listBattleItem.empty());
    EXPECT_TRUE(GameData::raceBuffDict.empty());
    EXPECT_TRUE(GameData::buffArgsData[1][2].empty());
    // Saves are stamped by the system clock again, not by the last test's fake one.
    const auto before =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The save was dropped above, so it has to be created again before OnSave can stamp it.
    GameData::InitUserdata();
    ASSERT_TRUE(GameData::OnSave());
    // The reference time was taken in whole seconds before saving, so a stamp from the system
    // clock cannot be smaller. One from the fake clock would be 42.
    EXPECT_GE(GameData::userData->userAccount->saveTime, before);
}

TEST_F(RealData, TheIdleTablesLoadOnlyWhenAsked) {
    engine::RunSync(GameData::Init());
    EXPECT_TRUE(GameData::AllBullet().empty());
    EXPECT_TRUE(GameData::AllLocalization().empty());
    EXPECT_TRUE(GameData::AllLocalizationTut().empty());

    // Listens only from here, so the final count covers the bullet and text loads and not Init.
    datatest::LogRecorder log;
    engine::RunSync(GameData::LoadBulletCSV());
    ASSERT_TRUE(GameData::AllBullet().contains("bullet_bolt"));
    // Refers to the record inside the table, so it must not be used after the bullets are loaded
    // again or reset.
    const BulletData& bolt = *GameData::AllBullet().at("bullet_bolt");
    EXPECT_EQ(bolt.bulletImpactType, BulletImpactType::Single);
    EXPECT_FLOAT_EQ(bolt.speed, 8);
    EXPECT_TRUE(bolt.isPenetrate);
    EXPECT_EQ(bolt.penetrateCount, 2);
    EXPECT_EQ(GameData::AllBullet().at("bullet_bomb")->vfxbomb, "vfx_explosion");

    // The texts of the language the player's pages show (English before any other is loaded).
    engine::RunSync(GameData::LoadLocalizationCSV());
    // Stops the test on an empty table, since the next line reads its first entry.
    ASSERT_FALSE(GameData::AllLocalization().empty());
    EXPECT_FALSE(GameData::AllLocalization().begin()->second.empty());
    EXPECT_EQ(log.errors() + log.warnings(), 0) << log.Dump();
}

TEST_F(ContentFixture, AMissingBulletTableLoadsEmptyAMissingLanguageFails) {
    datatest::LogRecorder log;
    engine::RunSync(GameData::LoadBulletCSV());
    EXPECT_TRUE(GameData::AllBullet().empty());
    // The missing table is optional: the load returns normally, and only the log tells of it.
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Tables/Bullet")) << log.Dump();

    WriteText(content.path() / "data" / "localization" / "en" / "Text.csv", "key,text\nhome/shop,Shop\n");
    engine::RunSync(GameData::LoadLocalizationCSV());
    EXPECT_EQ(GameData::AllLocalization().at("home/shop"), "Shop");
    // The first load succeeded and its text is in memory. Now the same load is made to fail.
    std::filesystem::remove(content.path() / "data" / "localization" / "en" / "Text.csv");
    EXPECT_THROW(engine::RunSync(GameData::LoadLocalizationCSV()), CsvLoadError);
    // The new texts may replace the old ones only once they have been read, or a failed load would
    // leave the player without any.
    EXPECT_EQ(GameData::AllLocalization().size(), 1u) << "a failed load keeps the texts it had";
}

// Tables refer to each other by plain strings, so a misspelt name shows only when it is looked up.
// This test follows those references and checks the amounts of content the game counts on.
TEST_F(RealData, ContentHoldsTogether) {
    engine::RunSync(GameData::Init());
    const auto& units = GameData::AllUnit();
    const auto& buffs = GameData::AllBuff();

    int mine = 0, enemies = 0, bosses = 0;
    std::map<Race, int> myRaces;
    std::set<Race> races;
    for (const auto& [name, u] : units) {
        // The comparison adds 1 or 0, so the three counters are filled in one pass.
        mine += u->unitType == UnitType::My;
        enemies += u->unitType == UnitType::Enemy;
        bosses += u->unitType == UnitType::Boss;
        if (u->unitType == UnitType::My) ++myRaces[u->race];
        races.insert(u->race);
        EXPECT_GT(u->maxHealth, 0) << name;
        EXPECT_GT(u->attackSpeed, 0) << name;
        EXPECT_GT(u->baseMoveSpeed, 0) << name;
        // An enemy's attack at half strength must still do damage once truncated.
        if (u->unitType != UnitType::My) {
            // The bound asks for an attack of at least 4. An attack of 3 gives 1.5 at half
            // strength, which truncates to 1.
            EXPECT_GE(u->attack * 0.5f, 2.0f) << name;
        }
        // The cell holds buff names joined by "&". Empty pieces are skipped, so a unit without
        // buffs passes.
        for (std::string_view b : SplitText(u->buffList, "&"))
            if (!b.empty()) {
                EXPECT_TRUE(buffs.contains(std::string(b))) << name << " " << b;
            }
    }
    // These are lower bounds, so new units can be added without touching the test.
    EXPECT_GE(mine, 24);
    EXPECT_GE(enemies, 10);
    EXPECT_GE(bosses, 3);
    bool sharedRace = false;
    // At least one race must have three or more of the player's own units.
    for (const auto& [race, n] : myRaces) sharedRace |= n >= 3;
    EXPECT_TRUE(sharedRace);
    for (Race race : races) {
        // Each race in use needs a buff named after it in lower case: Human asks for "bond_human".
        // The cast to unsigned char is needed because tolower is undefined for negative values.
        std::string bond = "bond_";
        for (char c : EnumName(race)) bond += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(buffs.contains(bond)) << bond;
    }
    // A name that is not in the table makes at() throw, which fails the test as well.
    for (const char* starter : UserSaveDefaults::STARTER_UNITS) EXPECT_EQ(units.at(starter)->unitType, UnitType::My);
    for (const char* u : {AwardUnitNames::RANK1_UNIT, AwardUnitNames::RANK2_UNIT})
        EXPECT_EQ(units.at(u)->unitType, UnitType::My);

    // Gathers the pairs of type and rarity that occur. The four types below must each come in all
    // three rarities, twelve pairs in all.
    std::set<std::pair<BatteleCardType, Rarity>> cardKinds;
    for (const auto& [name, c] : GameData::AllCard()) cardKinds.insert({c->cardType, c->rarity});
    for (auto type :
         {BatteleCardType::Copy, BatteleCardType::Add_Pawn, BatteleCardType::Rank_Up, BatteleCardType::Add_Buff})
        for (auto rarity : {Rarity::Common, Rarity::Rare, Rarity::Epic})
            EXPECT_TRUE(cardKinds.contains({type, rarity})) << EnumName(type) << " " << EnumName(rarity);

    const auto& chapters = GameData::AllLevelData().dictLevelData.at(LevelType::Chapter);
    EXPECT_GE(chapters.size(), 15u);
    for (const auto& level : chapters) {
        // A level lists two or three enemies but always three level values, so the two lists need
        // not be equally long.
        EXPECT_GE(level->unitNames.size(), 2u);
        EXPECT_LE(level->unitNames.size(), 3u);
        EXPECT_EQ(level->unitLevels.size(), 3u);
        EXPECT_FALSE(level->mapName.empty());
        for (const auto& n : level->unitNames) EXPECT_EQ(units.at(n)->unitType, UnitType::Enemy) << n;
        // A boss placed among the ordinary enemies, or an ordinary enemy named as boss, fails
        // here.
        EXPECT_EQ(units.at(level->bossName)->unitType, UnitType::Boss);
    }

    const auto& items = GameData::AllBattleItemData().listBattleItem;
    std::set<ConditionType> conditions;
    size_t unconditional = 0;
    for (const auto& item : items) {
        unconditional += item->spawnConditions.empty();
        for (const auto& c : item->spawnConditions) conditions.insert(c.conditionType);
    }
    // Some relics must have no spawn condition at all, and the others must between them use
    // exactly two kinds.
    EXPECT_GT(unconditional, 0u);
    EXPECT_EQ(conditions.size(), 2u);

    for (const char* chest : {ChestNames::CHEST_LEVEL1, ChestNames::CHEST_LEVEL2, ChestNames::CHEST_LEVEL3})
        for (const auto& r : GameData::AllChest().at(chest)->listRewardRandom) {
            EXPECT_TRUE(GameData::AllItem().contains(r.reward)) << r.reward;
            // Stricter than the loader, which accepts equal bounds: in these three chests a reward
            // must have a real range.
            EXPECT_LT(r.min, r.max);
        }
    // The constants name items directly, so each of them needs a row in the item table.
    for (const char* item :
         {ItemNames::COIN, ItemNames::GEM, ItemNames::ENERGY, ItemNames::TROPHY, ItemNames::ITEM_TICKET_AD})
        EXPECT_TRUE(GameData::AllItem().contains(item)) << item;
    // Here the product names are written out, and each must match a key of the product table
    // exactly.
    for (const char* product :
         {"piggy_bank", "pass_season_tier_1", "pass_season_tier_2", "permanent_game_speed", "permanent_remove_ads"})
        EXPECT_TRUE(GameData::AllIAP().contains(product)) << product;
    // Only rows paid for with real money need a product. For the others the productID is not
    // looked at.
    for (const auto& [type, rows] : GameData::AllShop())
        for (const auto& [name, row] : rows)
            if (row->costType == CostType::IAP) EXPECT_TRUE(GameData::AllIAP().contains(row->productID)) << name;
    // Sounds are optional: an empty name is skipped, but one that is given must be in the audio
    // table. The pointers let one loop cover three members without copying the strings.
    for (const auto& [name, u] : units)
        for (const std::string* sfx : {&u->sfx_fire, &u->sfx_beHit, &u->sfx_die})
            if (!sfx->empty()) {
                EXPECT_TRUE(GameData::AllAudio().contains(*sfx)) << name;
            }
    // The same rule for the four effect names, looked up in the effects table.
    for (const auto& [name, u] : units)
        for (const std::string* vfx : {&u->vfx_fire, &u->vfx_beHit, &u->vfx_die, &u->vfx_blood})
            if (!vfx->empty()) {
                EXPECT_TRUE(GameData::AllVFX().contains(*vfx)) << name;
            }
}

}  // namespace
