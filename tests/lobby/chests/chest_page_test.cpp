// The chest page in the started game, tapped as a player taps it: n items take n + 2 taps from the ready box
// to closed (an empty chest 2), the badge counts the items left, input stays blocked while the box and the
// grid come up and while the page fades, the close is announced once, and a page closed at any moment lifts
// the overlay it holds. The chest service's rolls and rarities, and a page that cannot open.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/acting/ui_acting.h"
#include "core/assets/asset_names.h"
#include "core/data/chest_data.h"
#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/save/player_action.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "lobby/chests/chest_events.h"
#include "lobby/chests/chest_system.h"
#include "lobby/chests/chest_views.h"
#include "lobby/chests/ui_chest.h"
#include "tests/startup/game_scene_fixture.h"
#include "tests/support/harness.h"
#include "tests/support/log_recorder.h"
#include "tests/support/ui_driver.h"
#include "ui/shell/ui_main.h"

namespace {

class ChestPageTest : public gametest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        RunStartUp();
        ASSERT_TRUE(testsupport::RunUntil([] { return InState(GameStates::Home); }, 300, "home"));
        acting = UIMain::Instance()->Layer(UIMain::kLayerStatic)->gameObject().GetComponentInChildren<UIActing>(true);
        ASSERT_NE(acting, nullptr);
        closes = &Record<UIArgs>(ChestEvents::EVENT_CHEST_CLOSE_UI);
        opened = &Record<PlayerActionArgs>(ActionEvents::EVENT_ON_ACTION, [this](PlayerActionArgs* a) {
            if (a && a->action == ActionType::ChestOpened) ++chestsOpened;
        });
    }
    static ChestSystem& Chests() { return *ChestSystem::Instance(); }
    /// The page once it is open, or null.
    static UIChest* Page() {
        engine::Transform* t = UIMain::Instance()->groupOverlay->Find(UIMain::PageAddress(UIChest::kPageName));
        return t ? t->gameObject().GetComponent<UIChest>() : nullptr;
    }
    UIChest& OpenAndWait(const std::vector<RewardArgs>& rewards) {
        Chests().OnChest(CardPackNames::LARGE, rewards);
        EXPECT_TRUE(testsupport::RunUntil([] { return Page() && Page()->IsTakingTaps(); }, 120, "the box is up"));
        return *Page();
    }
    /// A tap in the middle of the screen, through the overlay when it is up.
    static void Tap(int framesAfter = 2) { testsupport::TapAt({540, 900}, framesAfter); }
    bool Blocked() const { return acting->objMask && acting->objMask->activeInHierarchy(); }
    static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
    static int GridSlots(const UIChest& page) {
        int n = 0;
        for (engine::Transform* slot : page.viewResult->container->children())
            n += slot->gameObject().activeSelf() && !slot->gameObject().IsDestroyRequested();
        return n;
    }

    UIActing* acting = nullptr;
    gametest::Recorder<UIArgs>* closes = nullptr;
    gametest::Recorder<PlayerActionArgs>* opened = nullptr;
    int chestsOpened = 0;
};

TEST_F(ChestPageTest, ThreeItemsTakeFiveTapsWithTheBadgeCountingDownAndInputBlockedWhileThingsMove) {
    Chests().OnChest(CardPackNames::LARGE, {{ItemNames::COIN, 100}, {ItemNames::GEM, 6}, {"footman", 7}});
    ASSERT_TRUE(testsupport::RunUntil([] { return Page() != nullptr; }, 60, "the page"));
    UIChest& page = *Page();
    // The box comes up under the overlay: a tap now is swallowed.
    EXPECT_TRUE(Blocked());
    Tap(1);
    EXPECT_EQ(page.drawItemCount, 0);
    ASSERT_TRUE(testsupport::RunUntil([&] { return page.IsTakingTaps(); }, 60, "the box is up"));
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(page.textTitle->text(), "Large Pack");
    EXPECT_FALSE(Shown(page.viewBox->objHub.get())) << "no badge before the box opens";

    Tap();
    EXPECT_EQ(page.drawItemCount, 1);
    EXPECT_TRUE(Shown(page.viewBox->objHub.get()));
    EXPECT_EQ(page.viewBox->textRemain->text(), "2");
    EXPECT_EQ(page.viewDisplay->textName->text(), "Coin");
    EXPECT_EQ(page.viewDisplay->displayChestSlotView->textNum->text(), "100");
    Tap();
    EXPECT_EQ(page.viewBox->textRemain->text(), "1");
    EXPECT_EQ(page.viewDisplay->textName->text(), "Gem");
    Tap();
    EXPECT_EQ(page.drawItemCount, 3);
    EXPECT_FALSE(Shown(page.viewBox->objHub.get())) << "the last item is out";
    EXPECT_EQ(page.viewDisplay->textName->text(), "Footman experience");

    // The tap after the last item brings the grid up; input waits 0.1 s an item.
    Tap(1);
    EXPECT_TRUE(page.isChestEmpty);
    EXPECT_TRUE(Blocked());
    EXPECT_FALSE(Shown(&page.viewDisplay->gameObject()));
    testsupport::RunFrames(1);
    EXPECT_EQ(GridSlots(page), 3);
    testsupport::RunFrames(12);  // 0.25 s after it opened
    EXPECT_TRUE(Blocked());
    testsupport::RunFrames(8);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(closes->count, 0);

    // The fifth tap fades the page out under the overlay, then closes it and says so once.
    Tap(1);
    EXPECT_TRUE(Blocked());
    EXPECT_TRUE(page.gameObject().activeInHierarchy());
    ASSERT_TRUE(testsupport::RunUntil([&] { return !page.gameObject().activeInHierarchy(); }, 40, "closed"));
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(closes->count, 1);
    EXPECT_EQ(chestsOpened, 1);
    testsupport::RunFrames(30);
    EXPECT_EQ(closes->count, 1);
}

TEST_F(ChestPageTest, AnEmptyChestShowsAnEmptyGridAtOnceAndTheNextTapCloses) {
    UIChest& page = OpenAndWait({});
    Tap();
    EXPECT_TRUE(page.isChestEmpty);
    EXPECT_FALSE(Shown(page.viewBox->objHub.get()));
    ASSERT_TRUE(testsupport::RunUntil([&] { return page.IsTakingTaps(); }, 3, "the empty grid takes taps"));
    EXPECT_EQ(GridSlots(page), 0);
    Tap();
    ASSERT_TRUE(testsupport::RunUntil([&] { return !page.gameObject().activeInHierarchy(); }, 40, "closed"));
    EXPECT_EQ(closes->count, 1);
    EXPECT_EQ(chestsOpened, 1);
}

TEST_F(ChestPageTest, APageClosedMidRevealLiftsItsOverlayAndItsAnimationsChangeNothingAfterwards) {
    UIChest& page = OpenAndWait({{ItemNames::COIN, 1}, {ItemNames::GEM, 2}});
    Tap();
    Tap();
    Tap(1);  // the grid comes up: input blocked for 0.2 s
    ASSERT_TRUE(Blocked());
    page.CloseUI();
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(page.gameObject().activeInHierarchy());
    EXPECT_EQ(closes->count, 1);
    testsupport::LogRecorder log;
    testsupport::RunFrames(30);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "acting: input"), 0) << "the grid's timer is gone with the page";
    page.OnReward();
    page.CloseUI();
    EXPECT_EQ(closes->count, 1) << "a closed page closes once";
    EXPECT_EQ(chestsOpened, 0) << "only the last tap announces an opened chest";

    // The next chest starts from its own box.
    UIChest& again = OpenAndWait({{ItemNames::COIN, 3}});
    EXPECT_EQ(&again, &page);
    EXPECT_EQ(again.drawItemCount, 0);
    EXPECT_FALSE(again.isChestEmpty);
    EXPECT_TRUE(Shown(&again.viewDisplay->gameObject()));
    EXPECT_FALSE(Shown(&again.viewResult->gameObject()));
}

TEST_F(ChestPageTest, ItemsTakeTheirRarityFromTheItemTableThenTheUnitTable) {
    testsupport::LogRecorder log;
    Chests().OnChest(CardPackNames::SMALL, {{ItemNames::COIN, 1}, {ItemNames::GEM, 1}, {"archmage", 5}, {"nobody", 2}});
    const ChestItemList& list = *Chests().currentListChestItemArgs;
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].rarity, GameData::AllItem().at(ItemNames::COIN)->rarity);
    EXPECT_EQ(list[1].rarity, GameData::AllItem().at(ItemNames::GEM)->rarity);
    EXPECT_EQ(list[2].rarity, GameData::AllUnit().at("archmage")->rarity);
    EXPECT_EQ(list[3].rarity, Rarity::Common);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'nobody'"));
    for (const ChestItemArgs& item : list) EXPECT_FALSE(item.isNew);
}

// The outfit chest pairs its three lists by index (a longer name list is cut to the others); the gear chest
// shows the very list it is given, under its own name. Each opens the page with its chest's name.
TEST_F(ChestPageTest, TheOutfitChestPairsItsListsAndTheGearChestShowsItsOwnList) {
    std::vector<std::string> names;
    auto& refreshes = Record<ChestArgs>(ChestEvents::EVENT_CHEST_REFRESH_UI,
                                        [&](ChestArgs* a) { names.push_back(a ? a->chestName : "?"); });
    testsupport::LogRecorder log;
    Chests().OnOutfitChest("chest_outfit", {"helm", "boots", "cape"}, {1, 2}, {Rarity::Epic, Rarity::Rare});
    ASSERT_TRUE(testsupport::RunUntil([&] { return refreshes.count == 1; }, 120, "the outfit chest's page"));
    const ChestItemList& outfit = *Chests().currentListChestItemArgs;
    ASSERT_EQ(outfit.size(), 2u);
    EXPECT_EQ(outfit[0].itemName, "helm");
    EXPECT_EQ(outfit[0].num, 1);
    EXPECT_EQ(outfit[0].rarity, Rarity::Epic);
    EXPECT_EQ(outfit[1].itemName, "boots");
    EXPECT_EQ(outfit[1].rarity, Rarity::Rare);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "left out"));
    ASSERT_NE(Page(), nullptr);
    Page()->CloseUI();

    auto gear = std::make_shared<ChestItemList>(ChestItemList{{"sword", 1, Rarity::Legendary, true}});
    Chests().OnGearChest(gear);
    ASSERT_TRUE(testsupport::RunUntil([&] { return refreshes.count == 2; }, 120, "the gear chest's page"));
    EXPECT_EQ(Chests().currentListChestItemArgs, gear) << "the list itself, not a copy";
    EXPECT_EQ(names, (std::vector<std::string>{"chest_outfit", ChestSystem::kGearChestName}));
    Page()->CloseUI();
    Chests().OnGearChest(nullptr);  // no list: an empty chest
    ASSERT_TRUE(testsupport::RunUntil([&] { return refreshes.count == 3; }, 120, "the empty gear chest"));
    EXPECT_TRUE(Chests().currentListChestItemArgs->empty());
}

TEST_F(ChestPageTest, AChestOfTheTableRollsEachRangeOnceAndAnUnknownOneOpensNothing) {
    auto& row = *GameData::AllChest().at(ChestNames::CHEST_LEVEL1);
    row.listRewardRandom = {{ItemNames::COIN, 5, 5}, {ItemNames::GEM, 2, 4}};
    for (int i = 0; i < 20; ++i) {
        Chests().OnChest(ChestNames::CHEST_LEVEL1);
        const ChestItemList& list = *Chests().currentListChestItemArgs;
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].num, 5) << "a range whose ends meet gives its minimum";
        EXPECT_GE(list[1].num, 2);
        EXPECT_LT(list[1].num, 4) << "the maximum is excluded";
    }
    UIChest& page = OpenAndWait({});
    Chests().OnChest(ChestNames::CHEST_LEVEL1);
    testsupport::RunFrames(3);
    EXPECT_EQ(page.textTitle->text(), "Wooden Chest");

    page.CloseUI();
    auto before = Chests().currentListChestItemArgs;
    Chests().OnChest("chest_nowhere");
    testsupport::RunFrames(3);
    EXPECT_EQ(Chests().currentListChestItemArgs, before);
    EXPECT_FALSE(page.gameObject().activeInHierarchy());
}

TEST_F(ChestPageTest, APageThatCannotOpenCountsAsClosedAtOnce) {
    // The page's own template comes back afterwards: the registry lives as long as the process.
    const engine::Template* real = engine::Templates::Find(UIMain::PageAddress(UIChest::kPageName));
    ASSERT_NE(real, nullptr);
    const engine::Template kept = *real;
    struct Restore {
        const engine::Template& t;
        ~Restore() { engine::Templates::Register(t.address, t.build, t.ui); }
    } restore{kept};
    engine::Templates::Register(
        UIMain::PageAddress(UIChest::kPageName),
        [](engine::GameObject&) { throw std::runtime_error("a broken template"); }, /*ui=*/true);
    Chests().OnChest(CardPackNames::LARGE, {{ItemNames::COIN, 1}});
    ASSERT_TRUE(testsupport::RunUntil([this] { return closes->count > 0; }, 30, "the close"));
    EXPECT_EQ(closes->count, 1);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_FALSE(Blocked());
}

}  // namespace
