// The talent track: its costs in single precision up to the saturated far end, the sums the bought talents
// give, a purchase with exactly the cost and one coin short, a saved level outside the track, the page's
// jump and row states bought by mouse, and a battle that takes the bought talents.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/layout_check.h"
#include "battle/context/battle_context.h"
#include "battle/field/battle_field_system.h"
#include "battle/run/battle_system.h"
#include "battle/units/pawn_unit.h"
#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/data/talent_data.h"
#include "core/locale/localization.h"
#include "core/save/user_data_storage.h"
#include "core/save/user_save_data.h"
#include "engine/core/world.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/text.h"
#include "core/data/award_info.h"
#include "lobby/awards/award_system.h"
#include "lobby/awards/ui_award.h"
#include "lobby/cards/card_system.h"
#include "lobby/end/end_events.h"
#include "lobby/end/end_system.h"
#include "lobby/talents/scroll_talent.h"
#include "lobby/talents/scroll_talent_slot_view.h"
#include "lobby/talents/talent_events.h"
#include "lobby/talents/talent_system.h"
#include "lobby/talents/talent_view_info.h"
#include "lobby/talents/ui_talent.h"
#include "lobby/towers/tower_system.h"
#include "lobby/home/lobby_system.h"
#include "meta/items/item_events.h"
#include "meta/items/item_system.h"
#include "meta/tips/tip_events.h"
#include "tests/lobby/lobby_fixture.h"
#include "tests/meta/meta_fixture.h"
#include "tests/support/harness.h"
#include "tests/support/log_recorder.h"
#include "tests/support/ui_driver.h"
#include "ui/shell/footer_events.h"
#include "ui/shell/ui_footer.h"

namespace {

// ---------------------------------------------------------------- rules

TEST(TalentRules, CostsInSinglePrecisionSaturateAtTheFarEnd) {
    // The level passed is the number of talents bought: the first talent is level 0.
    const int expected[] = {69, 75, 82, 90, 98};
    for (int level = 0; level < 5; ++level) EXPECT_EQ(TalentSystem::CostOf(level), expected[level]) << level;
    EXPECT_GT(TalentSystem::CostOf(200), 2'000'000'000) << "the 201st talent costs over two thousand million";
    for (int level : {230, 999, INT_MAX}) EXPECT_EQ(TalentSystem::CostOf(level), INT_MAX) << level;
}

TEST(TalentRules, TheJumpBringsTheRowAboveTheNextTalentsToTheTop) {
    // Data index d shows talent count - 1 - d.
    struct Case {
        int jumpLevel, talentLevel, count, dataIndex;
    } cases[] = {
        {0, 0, 1000, 997},      // opening: talent L + 2 at the top
        {0, 5, 1000, 992},      //
        {5, 0, 1000, 991},      // a unit's talent at index 5: talent 8 at the top
        {0, 998, 1000, 0},      // past the end: clamped to the last talent's row
        {0, INT_MAX, 1000, 0},  // a level near the 32-bit limit does not wrap
        {INT_MAX, 0, 1000, 0},  //
        {-3, 7, 1000, 990},     // no level: the player's next talent
        {0, 0, 0, 0},           // an empty list
    };
    for (const Case& c : cases)
        EXPECT_EQ(TalentSystem::JumpDataIndex(c.jumpLevel, c.talentLevel, c.count), c.dataIndex)
            << c.jumpLevel << " " << c.talentLevel << " " << c.count;
}

// ---------------------------------------------------------------- the service

class TalentSystemTest : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        talents = &services->AddComponent<TalentSystem>();
        tipsHeard = &Hear<TipArgs>(TipEvents::EVENT_TIP_ON_UI);
    }
    static int& Level() { return GameData::userData->userTalent->talentLevel; }
    static void SetCoins(int coins) {
        ItemSystem::Instance()->EmptyItem(ItemNames::COIN);
        ItemSystem::Instance()->GainItem(ItemNames::COIN, coins);
    }
    static int SavedLevel() {
        std::optional<std::string> text = UserDataStorage::ReadUserData();
        if (!text) return -1;
        SaveParseResult parsed = UserDataStorage::FromJsonText(*text);
        return parsed.data && parsed.data->userTalent ? parsed.data->userTalent->talentLevel : -1;
    }
    TalentSystem* talents = nullptr;
    metatest::Heard<TipArgs>* tipsHeard = nullptr;
};

TEST_F(TalentSystemTest, TheBoughtTalentsAddUpByTypeInANewRecordEachTime) {
    // Talents 0, 1, 2 and 7 of each ten add k to the attack, talent 6 adds 2k, the others 3k to the health.
    const float attack[] = {0, 1, 2, 3, 3, 3, 3, 5, 6, 6, 6, 8};
    const float health[] = {0, 0, 0, 0, 3, 6, 9, 9, 9, 12, 15, 15};
    for (int n = 0; n < 12; ++n) {
        Level() = n;
        std::shared_ptr<TalentBuff> buff = talents->GetTalentBuff();
        EXPECT_EQ(buff->unitAttack, attack[n]) << n;
        EXPECT_EQ(buff->unitHp, health[n]) << n;
        EXPECT_EQ(buff->baseAttack + buff->baseHp + buff->towerAttack + buff->towerHp + buff->minerSpeed, 0) << n;
        EXPECT_EQ(talents->talentBuff, buff);
    }
    std::shared_ptr<TalentBuff> kept = talents->talentBuff;
    Level() = 0;
    talents->GetTalentBuff();
    EXPECT_EQ(kept->unitAttack, 8) << "a caller that kept the old record keeps the old sum";
    EXPECT_EQ(talents->talentBuff->unitAttack, 0);
}

TEST_F(TalentSystemTest, ExactlyTheCostBuysTheNextTalentAndOneCoinShortChangesNothing) {
    auto& footer = Hear<FooterArgs>(FooterEvents::EVENT_ON_REFRESH_FOOTER_UI);
    SetCoins(68);
    EXPECT_FALSE(talents->IsTalentRedShow());
    talents->OnActionTalent();
    EXPECT_EQ(Level(), 0);
    EXPECT_EQ(Coins(), 68);
    EXPECT_EQ(TipTexts(*tipsHeard), std::vector<std::string>{Localization::Get(ItemTexts::TIP_NOT_ENOUGH)});
    EXPECT_EQ(SavedLevel(), -1) << "nothing was written";

    SetCoins(69);
    EXPECT_TRUE(talents->IsTalentRedShow()) << "the footer's badge lights at exactly the cost";
    auto& refreshed = Hear<TalentPageArgs>(TalentEvents::EVENT_TALENT_REFRESH_UI);
    const int footerBefore = footer.count();
    talents->OnActionTalent();
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(SavedLevel(), 1) << "saved at once";
    EXPECT_EQ(talents->talentBuff->unitAttack, 1);
    ASSERT_EQ(refreshed.count(), 1);
    EXPECT_FALSE(refreshed.payloads[0].isJump);
    EXPECT_GT(footer.count(), footerBefore);
    EXPECT_EQ(tipsHeard->count(), 1) << "no tip for a purchase";
}

TEST_F(TalentSystemTest, WithTheWholeTrackBoughtNothingIsSold) {
    Level() = TalentData::kTrackLength;
    SetCoins(INT_MAX);
    talents->OnActionTalent();
    EXPECT_EQ(Level(), TalentData::kTrackLength);
    EXPECT_EQ(Coins(), INT_MAX);
    EXPECT_FALSE(talents->IsTalentRedShow()) << "no talent is left to light the badge, whatever the coins";
}

TEST_F(TalentSystemTest, ASavedLevelOutsideTheTrackIsClampedWhenTheSaveIsRead) {
    // A damaged or hostile save: every battle start would sum up to its level.
    for (auto [saved, read] : {std::pair{INT_MAX, TalentData::kTrackLength},
                               {TalentData::kTrackLength + 1, 1000},
                               {-7, 0},
                               {INT_MIN, 0},
                               {1000, 1000},
                               {12, 12}}) {
        Level() = saved;
        ASSERT_TRUE(UserDataStorage::WriteUserdata(*GameData::userData));
        GameData::InitUserdata();
        EXPECT_EQ(Level(), read) << saved;
    }
    Level() = INT_MAX;
    ASSERT_TRUE(UserDataStorage::WriteUserdata(*GameData::userData));
    GameData::InitUserdata();
    std::shared_ptr<TalentBuff> buff = talents->GetTalentBuff();
    // Each ten talents of k give 6k attack and 15k health: 21 x (1 + ... + 100) for the whole track.
    EXPECT_EQ(buff->unitAttack + buff->unitHp, 21 * 5050) << "the whole track and no more";
}

// ---------------------------------------------------------------- the page

class TalentPageTest : public lobbytest::LobbyTest {
protected:
    static void Coins(UserSaveData& save, int coins) {
        save.userItem->userItemDict->insert_or_assign(ItemNames::COIN, coins);
    }
    void OpenTab() {
        engine::GameObject* tab =
            testsupport::FindPath(std::string("UI/LayerBars/UIFooter/GroupTab/") + UIFooter::kTabPrefix + "Talent");
        ASSERT_NE(tab, nullptr);
        testsupport::TapAt(testsupport::ScreenCenterOf(*tab), 30);
        talentPage = engine::World::Get().FindObjectOfType<UITalent>(/*includeInactive=*/true);
        ASSERT_NE(talentPage, nullptr);
        ASSERT_TRUE(talentPage->gameObject().activeInHierarchy());
    }
    /// The row of talent `index` among the rows in view, or null.
    ScrollTalentSlotView* Row(int index) const {
        for (engine::RecyclingListCell* cell : talentPage->scroll->scroller->activeCells())
            if (auto* row = dynamic_cast<ScrollTalentSlotView*>(cell); row && row->groupLevel == index) return row;
        return nullptr;
    }
    /// The talent whose row stands at the top of the view (the first row that starts inside it).
    int TopTalent() const {
        engine::RecyclingList& list = *talentPage->scroll->scroller;
        int count = list.numberOfCells();
        for (int d = 0; d < count; ++d)
            if (list.GetScrollPositionForDataIndex(d) >= list.scrollPosition() - 1) return count - 1 - d;
        return -1;
    }
    static int Level() { return GameData::userData->userTalent->talentLevel; }
    static int Money() { return ItemSystem::Instance()->GetItemNum(ItemNames::COIN); }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    UITalent* talentPage = nullptr;
};

TEST_F(TalentPageTest, TheTabOpensOnTheNextTalentWithEachRowInItsState) {
    StartWith([](UserSaveData& save) {
        save.userTalent->talentLevel = 5;
        Coins(save, 200);
    });
    // The sum is the save's from the start, not a stale zero record waiting for the page or a battle.
    EXPECT_EQ(TalentSystem::Instance()->talentBuff->unitAttack, 3);
    EXPECT_EQ(TalentSystem::Instance()->talentBuff->unitHp, 6);

    OpenTab();
    EXPECT_EQ(TopTalent(), 7) << "talent L + 2 at the top";
    // The numbers of the rows ahead read over their dimmed discs.
    for (const autoplay::LayoutIssue& issue : autoplay::CheckLayout(talentPage->gameObject(), "Talent"))
        ADD_FAILURE() << issue.path << ": " << issue.problem;
    ScrollTalentSlotView* next = Row(5);
    ScrollTalentSlotView* ahead = Row(6);
    ASSERT_TRUE(next && ahead);
    EXPECT_EQ(Row(4), nullptr) << "the bought ones lie below the view";
    EXPECT_TRUE(Shown(ahead->off) && !Shown(ahead->btn) && !Shown(ahead->basebar));
    talentPage->scroll->JumpToIndex(TalentSystem::TalentCount() - 1 - 5);
    ScrollTalentSlotView* bought = Row(4);
    ASSERT_TRUE(bought && Row(5) == next);
    EXPECT_TRUE(Shown(bought->tick) && Shown(bought->bar) && !Shown(bought->btn) && !Shown(bought->off));
    EXPECT_TRUE(Shown(next->btn) && Shown(next->basebar) && !Shown(next->tick) && !Shown(next->off));
    EXPECT_EQ(next->unlockCoin->text(), std::to_string(TalentSystem::CostOf(5)));
    EXPECT_TRUE(Shown(next->red) && !Shown(next->btnUnlock)) << "200 coins are more than the cost";
    EXPECT_EQ(next->id->text(), "6");
    EXPECT_EQ(next->text->text(), "Unit health +3");
}

TEST_F(TalentPageTest, BuyingByMouseWithExactlyTheCostThenWithNoCoinsLeft) {
    StartWith([](UserSaveData& save) { Coins(save, TalentSystem::CostOf(0)); });
    OpenTab();
    ScrollTalentSlotView* next = Row(0);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(TalentSystem::Instance()->IsTalentRedShow());
    EXPECT_FALSE(Shown(next->red)) << "the row lights only with more coins than the cost";
    EXPECT_TRUE(Shown(next->btnUnlock));

    testsupport::TapAt(testsupport::ScreenCenterOf(*next->btn), 4);
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(Shown(Row(0)->tick)) << "the rows redraw";
    ASSERT_NE(Row(1), nullptr);
    EXPECT_TRUE(Shown(Row(1)->btn));

    auto& tips = Record<TipArgs>(TipEvents::EVENT_TIP_ON_UI);
    testsupport::TapAt(testsupport::ScreenCenterOf(*Row(1)->btn), 4);
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(tips.count, 1) << "the shortage tip";
}

// A row carries everything of its talent: a tap on its body (the next talent's or one ahead) opens nothing
// and buys nothing; only the row's buy button buys.
TEST_F(TalentPageTest, ATapOnARowsBodyOpensNothingAndOnlyItsBuyButtonBuys) {
    StartWith([](UserSaveData& save) {
        save.userTalent->talentLevel = 2;
        Coins(save, 1000);
    });
    OpenTab();
    TalentViewInfo* info = talentPage->viewInfo.get();
    ASSERT_NE(info, nullptr);
    for (int index : {3, 2}) {
        testsupport::TapAt(testsupport::ScreenCenterOf(Row(index)->text->gameObject()), 4);
        EXPECT_FALSE(info->gameObject().activeSelf()) << index;
        EXPECT_EQ(Level(), 2) << index;
    }
    testsupport::TapAt(testsupport::ScreenCenterOf(*Row(2)->btn), 4);
    EXPECT_EQ(Level(), 3);
    EXPECT_EQ(Money(), 1000 - TalentSystem::CostOf(2));
}

// The find buttons of the card and tower details: a unit the award track unlocks opens the award page; any
// other goes to the talent tab, jumping to the first talent that unlocks it, or only opening the tab when
// none does.
TEST_F(TalentPageTest, FindingWhereACardComesFromOpensTheAwardTrackOrTheTalentThatUnlocksIt) {
    StartWith();
    auto& refreshes = Record<TalentPageArgs>(TalentEvents::EVENT_TALENT_REFRESH_UI);
    std::vector<int> jumps;
    refreshes.onEvent = [&](TalentPageArgs* args) { jumps.push_back(args && args->isJump ? args->jumpLevel : -1); };
    GameData::AllTalent().at("12")->targetName = "archmage";
    GameData::AllTalent().at("40")->targetName = "archmage";
    UIFooter* footer = engine::World::Get().FindObjectOfType<UIFooter>();
    ASSERT_NE(footer, nullptr);
    auto awardShown = [] {
        UIAward* page = engine::World::Get().FindObjectOfType<UIAward>();
        return page && page->gameObject().activeInHierarchy();
    };
    CardSystem& cards = *CardSystem::Instance();

    testsupport::LogRecorder log;
    cards.OnFind();  // nothing selected yet
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no card is selected"));
    EXPECT_EQ(footer->selectedTab(), LobbySystem::kPageName);

    for (const char* unit : {AwardUnitNames::RANK1_UNIT, AwardUnitNames::RANK2_UNIT}) {
        EXPECT_TRUE(CardSystem::IsAwardUnit(unit)) << unit;
        cards.OnSelectCard(unit);
        cards.OnFind();
        ASSERT_TRUE(testsupport::RunUntil(awardShown, 60, "the award page")) << unit;
        AwardSystem::Instance()->OnClose();
        testsupport::RunFrames(5);
        EXPECT_FALSE(awardShown());
    }
    EXPECT_TRUE(jumps.empty()) << "the award units do not go to the talents";

    cards.OnSelectCard("archmage");
    cards.OnFind();
    testsupport::RunFrames(30);
    EXPECT_FALSE(awardShown());
    EXPECT_EQ(footer->selectedTab(), TalentSystem::kPageName);
    EXPECT_EQ(jumps, std::vector<int>{12}) << "the first talent naming it";

    testsupport::Tap("UI/LayerBars/UIFooter/GroupTab/Tab_Lobby", 30);
    cards.OnSelectCard("footman");  // no talent names it: the tab opens, the page is not refreshed
    cards.OnFind();
    testsupport::RunFrames(30);
    EXPECT_EQ(footer->selectedTab(), TalentSystem::kPageName);
    EXPECT_EQ(jumps, std::vector<int>{12});

    // The tower detail's find goes the same way to the talents, and needs a selected tower.
    testsupport::Tap("UI/LayerBars/UIFooter/GroupTab/Tab_Lobby", 30);
    TowerSystem& towers = *TowerSystem::Instance();
    towers.OnFind();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no tower is selected"));
    EXPECT_EQ(footer->selectedTab(), LobbySystem::kPageName);
    towers.selectedUnitArgs = GameData::AllUnit().at("archmage");
    towers.OnFind();
    testsupport::RunFrames(30);
    EXPECT_EQ(footer->selectedTab(), TalentSystem::kPageName);
    EXPECT_EQ(jumps, (std::vector<int>{12, 12}));
}

TEST_F(TalentPageTest, ABattleAfterBuyingTakesTheBoughtTalents) {
    StartWith([](UserSaveData& save) { Coins(save, 10'000); });
    // One pawn's attack and health, with the run's talent bonuses, as the battle stands ready.
    auto play = [this](float& attack, float& health) {
        testsupport::Tap("UI/GroupMode/UIModeHome/GroupActive/UIModeHome_Lobby/BtnPlay");
        ASSERT_TRUE(testsupport::RunUntil(
            [] { return BattleSystem::Instance() && BattleSystem::Instance()->GetState() == BattleState::Ready; }, 600,
            "the battle is ready"));
        PawnUnit* footman = nullptr;
        ASSERT_TRUE(testsupport::RunUntil(
            [&] {
                for (auto& pawn : BattleFieldSystem::Instance()->MyUnits)
                    if (pawn && pawn->unitArg && pawn->unitArg->unitName == "footman") footman = pawn.get();
                return footman != nullptr;
            },
            600, "a footman on the field"));
        attack = footman->attack;
        health = footman->maxHp;
        bool results = false;
        Record<EndArgs>(EndEvents::EVENT_END_REFRESH_UI, [&](EndArgs*) { results = true; });
        BattleSystem::Instance()->OnChangeState(BattleState::End);
        ASSERT_TRUE(testsupport::RunUntil([&] { return results; }, 600, "results"));
        EndSystem::Instance()->OnClaim();
        ASSERT_TRUE(testsupport::RunUntil([] { return InState(GameStates::Home); }, 120, "home"));
        testsupport::RunFrames(30);
    };
    float attackBefore = 0, healthBefore = 0, attackAfter = 0, healthAfter = 0;
    play(attackBefore, healthBefore);
    EXPECT_EQ(BattleContext::talentBuff->unitAttack, 0);

    // Attack +1 three times, then health +3: the fourth row lies above the view until the tab opens anew.
    auto lobbyTab = [] {
        testsupport::TapAt(testsupport::ScreenCenterOf(*testsupport::FindPath(
                               std::string("UI/LayerBars/UIFooter/GroupTab/") + UIFooter::kTabPrefix + "Lobby")),
                           30);
    };
    OpenTab();
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Row(i), nullptr) << i;
        testsupport::TapAt(testsupport::ScreenCenterOf(*Row(i)->btn), 4);
    }
    lobbyTab();
    OpenTab();
    ASSERT_NE(Row(3), nullptr);
    testsupport::TapAt(testsupport::ScreenCenterOf(*Row(3)->btn), 4);
    ASSERT_EQ(Level(), 4);
    lobbyTab();
    play(attackAfter, healthAfter);
    EXPECT_EQ(BattleContext::talentBuff->unitAttack, 3);
    EXPECT_EQ(BattleContext::talentBuff->unitHp, 3);
    EXPECT_FLOAT_EQ(attackAfter - attackBefore, 3);
    EXPECT_FLOAT_EQ(healthAfter - healthBefore, 3);
}

}  // namespace
