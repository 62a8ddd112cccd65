// Card draws: each branch of a card with a scripted random source, packs by level, the big draw credited and
// on disk before its chest page opens, experience without a cap that never wraps, the draw's callback once
// whatever closes the page how often, and the tutorial's empty draw.
#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/save/user_data_storage.h"
#include "core/save/user_save_data.h"
#include "core/save/user_tut_data.h"
#include "core/save/user_unit_data.h"
#include "engine/ui/text.h"
#include "lobby/cards/open_card_system.h"
#include "lobby/chests/chest_system.h"
#include "lobby/chests/ui_chest.h"
#include "tests/meta/meta_fixture.h"
#include "tests/support/harness.h"
#include "tests/support/log_recorder.h"
#include "ui/shell/ui_main.h"

namespace {

// Fixture that adds the chest and draw systems to the services of the base fixture and keeps plain
// pointers to them. Tests steer a draw through `randomSource` and `unitDict`, then check
// `listUnitData`, the balances, the save and the chest page.
class OpenCardTest : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        chests = &services->AddComponent<ChestSystem>();
        draws = &services->AddComponent<OpenCardSystem>();
    }
    /// The draws take their numbers from `values`, in order (a test failure when they run out).
    void Script(std::vector<double> values) {
        script = std::deque<double>(values.begin(), values.end());
        // The lambda reads the fixture's own `script`, so a later Script call swaps the numbers
        // for a fresh sequence. Running out records a failure and yields 0.0, which lets the draw
        // finish instead of popping an empty deque.
        draws->randomSource = [this] {
            if (script.empty()) {
                ADD_FAILURE() << "the draw asked for more numbers than scripted";
                return 0.0;
            }
            double v = script.front();
            script.pop_front();
            return v;
        };
    }
    static UserUnitData& Units() { return *GameData::userData->userUnit; }
    /// Only `name` is owned, at `stage`.
    static std::shared_ptr<UserUnit> OwnOnly(const std::string& name, int stage, int exp = 0) {
        // Clearing first matters because experience cards pick among the owned units. The returned
        // pointer shares its unit with the dictionary, so a test can change stage or level
        // afterwards and the draw sees it.
        Units().unitDict->clear();
        auto unit = std::make_shared<UserUnit>(name, exp);
        unit->stage = stage;
        (*Units().unitDict)[name] = unit;
        return unit;
    }
    static UIChest* Page() {
        // Null until the page exists under the overlay group, which lets tests tell a draw that
        // has finished from a page that has opened.
        engine::Transform* t = UIMain::Instance()->groupOverlay->Find(UIMain::PageAddress(UIChest::kPageName));
        return t ? t->gameObject().GetComponent<UIChest>() : nullptr;
    }
    void WaitForPage() {
        ASSERT_TRUE(testsupport::RunUntil([] { return Page() && Page()->gameObject().activeInHierarchy(); }, 60,
                                          "the chest page"));
    }
    static nlohmann::json SavedSection(const char* section) {
        // Reads the stored text back instead of the live data, so a change that was made but not
        // saved shows up. No save, or no such section, gives an empty object.
        auto text = UserDataStorage::ReadUserData();
        return text ? nlohmann::json::parse(*text, nullptr, false).value(section, nlohmann::json::object())
                    : nlohmann::json::object();
    }
    static bool BarActive(const char* bar) {
        // Looks at the bar's own flag, not its parents'; a bar that isn't found counts as
        // inactive.
        engine::Transform* t = UIMain::Instance()->Layer(UIMain::kLayerBars)->Find(bar);
        return t && t->gameObject().activeSelf();
    }
    static int Gems() { return ItemSystem::Instance()->GetItemNum(ItemNames::GEM); }

    ChestSystem* chests = nullptr;
    OpenCardSystem* draws = nullptr;
    std::deque<double> script;
};

TEST_F(OpenCardTest, EachCardIsCoinsGemsOrExperienceByItsDraws) {
    OwnOnly("footman", 1);
    (*Units().unitDict)["bowman"] = std::make_shared<UserUnit>("bowman", 0);
    struct Case {
        std::vector<double> draws;
        std::string name;
        int amount;
    };
    // The first number picks coins below 0.5. Otherwise the second picks gems below 0.3 and
    // experience from 0.3 up. The last number scales the amount: coins 30 + floor(0.999 * 20) =
    // 49, gems 3 + floor(0.999 * 5) = 7. For experience the third number picks the unit: with two
    // owned, 0.0 is expected to give footman, added first, and 0.6 bowman.
    const Case cases[] = {
        {{0.0, 0.0}, ItemNames::COIN, 30},    {{0.49, 0.999}, ItemNames::COIN, 49},
        {{0.5, 0.0, 0.0}, ItemNames::GEM, 3}, {{0.99, 0.29, 0.999}, ItemNames::GEM, 7},
        {{0.5, 0.3, 0.0, 0.0}, "footman", 5}, {{0.99, 0.99, 0.6, 0.999}, "bowman", 9},
    };
    for (const Case& c : cases) {
        Script(c.draws);
        draws->RandomCard(1);
        // A size of one on each pass also shows that a draw replaces the previous list instead of
        // adding to it.
        ASSERT_EQ(draws->listUnitData.size(), 1u);
        EXPECT_EQ(draws->listUnitData[0].unitName, c.name);
        EXPECT_EQ(draws->listUnitData[0].exp, c.amount);
        EXPECT_TRUE(script.empty()) << "every scripted number was used";
    }

    // No unit below its last stage: an experience card is skipped after its two draws, the pack is smaller.
    OwnOnly("footman", 4);
    // Read in pairs: 0.7, 0.5 is experience and skipped; 0.1, 0.0 is 30 coins; 0.7, 0.9 is skipped
    // again. If a skipped card also drew a unit or an amount, the pairs would shift and the script
    // would run out.
    Script({0.7, 0.5, 0.1, 0.0, 0.7, 0.9});
    draws->RandomCard(3);
    ASSERT_EQ(draws->listUnitData.size(), 1u);
    EXPECT_EQ(draws->listUnitData[0].unitName, ItemNames::COIN);
}

TEST_F(OpenCardTest, TheShareOfEachKindFollowsItsOdds) {
    OwnOnly("footman", 1);
    // No script here: the component's own random source is used. Footman at stage 1 keeps
    // experience cards from being skipped, so dividing by the full 100000 below is right.
    draws->RandomCard(100000);
    int coins = 0, gems = 0, exp = 0;
    for (const UserUnit& card : draws->listUnitData) {
        if (card.unitName == ItemNames::COIN) {
            ++coins;
            EXPECT_TRUE(card.exp >= 30 && card.exp <= 49) << card.exp;
        } else if (card.unitName == ItemNames::GEM) {
            ++gems;
            EXPECT_TRUE(card.exp >= 3 && card.exp <= 7) << card.exp;
        } else {
            ++exp;
            EXPECT_TRUE(card.exp >= 5 && card.exp <= 9) << card.exp;
        }
    }
    // Expected shares follow from the two picks: coins 0.5, gems 0.5 * 0.3 = 0.15, experience 0.5
    // * 0.7 = 0.35. At this sample size the standard deviation is at most about 0.0016, so a
    // margin of 0.01 leaves little room for chance failures.
    EXPECT_NEAR(coins / 100000.0, 0.5, 0.01);
    EXPECT_NEAR(gems / 100000.0, 0.15, 0.01);
    EXPECT_NEAR(exp / 100000.0, 0.35, 0.01);
}

TEST_F(OpenCardTest, PacksBySizeAndName) {
    struct Case {
        int level;
        size_t cards;
        const char* pack;
    };
    // Levels 0 and 4 lie just outside the three packs and fall back to the small one.
    const Case cases[] = {{0, 3, OpenCardSystem::PACK_SMALL},
                          {1, 3, OpenCardSystem::PACK_SMALL},
                          {2, 4, OpenCardSystem::PACK_MEDIUM},
                          {3, 5, OpenCardSystem::PACK_LARGE},
                          {4, 3, OpenCardSystem::PACK_SMALL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Coin cards are not skipped whatever units are owned, so the list's size equals the
        // pack's.
        draws->randomSource = [] { return 0.1; };  // every card is coins
        draws->OpenSmallCard(c.level, {});
        EXPECT_EQ(draws->listUnitData.size(), c.cards);
        WaitForPage();
        EXPECT_EQ(Page()->textTitle->text(), Localization::Get(std::string("chest/") + c.pack));
        EXPECT_EQ(Page()->listChestItemArgs->size(), c.cards);
        // Without this close, the next pass's wait would be satisfied at once by the page still
        // open from this level.
        Page()->CloseUI();
    }
}

TEST_F(OpenCardTest, TheBigDrawIsCreditedAndOnDiskBeforeItsPageOpens) {
    // Every unit at its last stage: only the 100 coins and coin and gem cards.
    for (auto& [name, unit] : *Units().unitDict) unit->stage = 4;
    // With both balances at zero, the totals checked below come from this draw alone.
    items->EmptyItem(ItemNames::COIN);
    items->EmptyItem(ItemNames::GEM);
    draws->OpenBigCard({});
    // An upper bound, since experience cards are skipped when no unit can grow and the eight draws
    // may leave fewer cards.
    ASSERT_LE(draws->listUnitData.size(), 8u);
    // The fixed coins are not an entry of `listUnitData`, so the sum has to start from them.
    int coins = OpenCardSystem::kBigCardCoins, gems = 0;
    for (const UserUnit& card : draws->listUnitData) {
        ASSERT_TRUE(card.unitName == ItemNames::COIN || card.unitName == ItemNames::GEM) << card.unitName;
        (card.unitName == ItemNames::COIN ? coins : gems) += card.exp;
    }
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Gems(), gems);
    nlohmann::json saved = SavedSection("userItem").value("userItemDict", nlohmann::json::object());
    EXPECT_EQ(saved.value(ItemNames::COIN, 0), coins) << "the 100 coins are in the draw's save too";
    EXPECT_EQ(saved.value(ItemNames::GEM, 0), gems);
    EXPECT_EQ(Page(), nullptr) << "the page opens afterwards";
    WaitForPage();
    const ChestItemList& shown = *Page()->listChestItemArgs;
    // The page shows one entry more than the draw holds: the fixed coins come first, so card i
    // sits at i + 1.
    ASSERT_EQ(shown.size(), draws->listUnitData.size() + 1);
    EXPECT_EQ(shown[0], (ChestItemArgs{ItemNames::COIN, OpenCardSystem::kBigCardCoins, Rarity::Common, false}));
    for (size_t i = 0; i < draws->listUnitData.size(); ++i) {
        EXPECT_EQ(shown[i + 1].itemName, draws->listUnitData[i].unitName);
        EXPECT_EQ(shown[i + 1].num, draws->listUnitData[i].exp);
    }
}

TEST_F(OpenCardTest, ExperienceHasNoCapButNeverWrapsAndANewUnitBecomesOwned) {
    // Three below the int limit, so adding 9 would overflow by 6; the total is expected to stop at
    // the limit.
    auto footman = OwnOnly("footman", 2, std::numeric_limits<int>::max() - 3);
    footman->level = 5;
    // Filling the list by hand covers three cases in one credit: an owned unit, a known unit not
    // yet owned, and a name missing from the unit table, which is dropped with a warning.
    draws->listUnitData = {UserUnit("footman", 9), UserUnit("archmage", 6), UserUnit("nobody", 4)};
    testsupport::LogRecorder log;
    draws->LoadData();
    EXPECT_EQ(footman->exp, std::numeric_limits<int>::max());
    EXPECT_EQ(footman->level, 5) << "a draw changes neither level nor stage";
    EXPECT_EQ(footman->stage, 2);
    ASSERT_TRUE(Units().unitDict->contains("archmage"));
    const UserUnit& archmage = *Units().unitDict->at("archmage");
    EXPECT_EQ(archmage.exp, 6);
    EXPECT_EQ(archmage.level, 1);
    EXPECT_EQ(archmage.stage, 1);
    EXPECT_FALSE(Units().unitDict->contains("nobody"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'nobody'"));
    // One save covers the whole list, not one per card.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "save written"), 1);
    EXPECT_EQ(SavedSection("userUnit")["unitDict"]["footman"].value("exp", 0), std::numeric_limits<int>::max());
}

TEST_F(OpenCardTest, TheCallbackRunsOnceWhenTheDrawsPageClosesAndTheBarsComeBack) {
    int called = 0;
    draws->randomSource = [] { return 0.1; };
    draws->OpenBigCard([&] { ++called; });
    WaitForPage();
    EXPECT_FALSE(BarActive("UIHeader"));
    EXPECT_FALSE(BarActive("UIFooter"));
    UIChest* page = Page();
    // Taken once the page is up, when the draw has already been credited, so any later change
    // would be a second credit.
    const int coins = Coins(), gems = Gems();
    page->OnReward();  // a tap mid-reveal, then the page closes early
    page->CloseUI();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Coins(), coins) << "the draw was credited before its page: taps and closing credit nothing more";
    EXPECT_EQ(Gems(), gems);
    // The stored callback is emptied as it runs, so the second close below finds nothing to call.
    EXPECT_FALSE(draws->callback);
    EXPECT_TRUE(BarActive("UIHeader"));
    EXPECT_TRUE(BarActive("UIFooter"));
    page->CloseUI();
    EXPECT_EQ(called, 1);

    // A chest page that no draw opened runs nothing.
    chests->OnChest(OpenCardSystem::PACK_SMALL, {{ItemNames::COIN, 1}});
    WaitForPage();
    Page()->CloseUI();
    EXPECT_EQ(called, 1);

    // A second draw before the first one's page closed: one close runs both callbacks once.
    int second = 0;
    // The second draw must add its callback to the pending one, not replace it: after one close
    // `called` goes from 1 to 2 and `second` from 0 to 1.
    draws->OpenSmallCard(1, [&] { ++called; });
    draws->OpenSmallCard(2, [&] { ++second; });
    WaitForPage();
    Page()->CloseUI();
    EXPECT_EQ(called, 2);
    EXPECT_EQ(second, 1);
}

TEST_F(OpenCardTest, MaxStageAndMaxLevelAnswerTrueForNamesThatAreNoUnit) {
    auto footman = OwnOnly("footman", 3);
    EXPECT_FALSE(draws->IsUnitMaxStage("footman"));
    EXPECT_FALSE(draws->IsUnitMaxLevel("footman"));
    footman->stage = 4;
    // The level limit comes from the unit's own table row, while the last stage is 4.
    footman->level = GameData::AllUnit().at("footman")->maxLevel;
    EXPECT_TRUE(draws->IsUnitMaxStage("footman"));
    EXPECT_TRUE(draws->IsUnitMaxLevel("footman"));
    // An unknown name reads as a unit with nothing left to gain, not as an error.
    EXPECT_TRUE(draws->IsUnitMaxStage("nobody"));
    EXPECT_TRUE(draws->IsUnitMaxLevel("nobody"));
}

TEST_F(OpenCardTest, TheTutorialDrawCreditsNothingSetsItsFlagAndSavesTwice) {
    int coins = Coins();
    // Recording starts just before the draw, so the count of two saves below belongs to Tut5
    // alone.
    testsupport::LogRecorder log;
    draws->Tut5();
    EXPECT_TRUE(draws->listUnitData.empty());
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(GameData::userData->userTut->tut5);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "save written"), 2);
    EXPECT_TRUE(SavedSection("userTut").value("tut5", false));
    WaitForPage();
    // The page carries the medium pack's title even though its list is empty.
    EXPECT_EQ(Page()->textTitle->text(), Localization::Get("chest/pack_medium"));
    EXPECT_TRUE(Page()->listChestItemArgs->empty());
}

}  // namespace
