// Upgrades: the band of the base level, the caps of ranks 0 and 1, free steps (also for a player who never
// held a coin), levels near the 32-bit limit, and the page reached from the lobby's feature button.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "competition/rank/trophy_helper.h"
#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/locale/localization.h"
#include "core/save/user_data_storage.h"
#include "core/save/user_save_data.h"
#include "engine/core/world.h"
#include "engine/render/sprites.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/upgrades/ui_upgrade.h"
#include "lobby/upgrades/upgrade_events.h"
#include "lobby/upgrades/upgrade_system.h"
#include "lobby/upgrades/upgrade_texts.h"
#include "meta/items/item_events.h"
#include "meta/tips/tip_events.h"
#include "tests/lobby/lobby_fixture.h"
#include "tests/meta/meta_fixture.h"
#include "tests/support/ui_driver.h"
#include "ui/shell/ui_footer.h"
#include "ui/shell/ui_mode.h"
#include "ui/widgets/sliced_bar.h"

namespace {

// Covers upgrades from the inside out: first the pure band and cap arithmetic, then the system
// that steps, saves and announces the levels, then the page driven by taps. The base level is the
// sum of the attack and health levels, and a band is full at a multiple of 20 rather than starting
// there: 20 gives band 0 at 1.0, and 21 gives band 1 at 1/20 = 0.05. The later fixtures work on
// the live user data, so a changed rank or level counts from the next step on.
TEST(UpgradeRules, TheBaseLevelFillsBandsOfTwentyLevels) {
    struct Case {
        // Wider than int, because two levels at INT_MAX add up to 4294967294. Band 214748364
        // starts after 214748364 * 20 = 4294967280, which leaves 14 of 20, a fill of 0.7.
        long long base;
        int band;
        float fill;
    } cases[] = {
        {2, 0, 0.1f},
        {1, 0, 0.05f},
        {19, 0, 0.95f},
        {20, 0, 1.0f},
        {21, 1, 0.05f},
        {39, 1, 0.95f},
        {40, 1, 1.0f},
        {41, 2, 0.05f},
        {180, 8, 1.0f},
        {181, 9, 0.05f},
        {0, 0, 0.0f},
        {-40, 0, 0.0f},                   // an edited save: an empty bar, never a negative one
        {4294967294LL, 214748364, 0.7f},  // both levels at the 32-bit limit
    };
    for (const Case& c : cases) {
        // No case expects -1, so an output that Band leaves unwritten fails the check.
        int band = -1;
        float fill = -1;
        UpgradeSystem::Band(c.base, band, fill);
        EXPECT_EQ(band, c.band) << c.base;
        EXPECT_FLOAT_EQ(fill, c.fill) << c.base;
    }
}

TEST(UpgradeRules, TheCapsOfRanksZeroAndOneAndLevelsNearTheLimit) {
    // The arguments are attack level, health level and rank. Levels 1 and 1 make base level 2, and
    // 2/20 fills 0.1 of the bar.
    UpgradeRefreshArgs fresh = UpgradeSystem::BuildRefreshArgs(1, 1, 0);
    EXPECT_EQ(fresh.baseLevel, 2);
    EXPECT_EQ(fresh.rank, 0);
    EXPECT_FLOAT_EQ(fresh.fill, 0.1f);
    EXPECT_FALSE(fresh.isMaxAtk || fresh.isMaxHp);
    EXPECT_EQ(fresh.atkCost + fresh.hpCost, 0) << "a step is free";

    // Rank 0 caps each level at 10 separately, so attack is at its maximum while health at 9 has
    // one step left.
    UpgradeRefreshArgs capped = UpgradeSystem::BuildRefreshArgs(10, 9, 0);
    EXPECT_TRUE(capped.isMaxAtk);
    EXPECT_FALSE(capped.isMaxHp);
    UpgradeRefreshArgs full = UpgradeSystem::BuildRefreshArgs(10, 10, 0);
    EXPECT_EQ(full.baseLevel, 20);
    EXPECT_FLOAT_EQ(full.fill, 1.0f);
    EXPECT_TRUE(full.isMaxAtk && full.isMaxHp);
    UpgradeRefreshArgs rankOne = UpgradeSystem::BuildRefreshArgs(10, 10, 1);
    EXPECT_FALSE(rankOne.isMaxAtk || rankOne.isMaxHp) << "rank 1 raises the cap to 20";
    EXPECT_TRUE(UpgradeSystem::BuildRefreshArgs(20, 20, 1).isMaxAtk);

    // The sum would overflow an int, so the base level has to stop at the limit.
    UpgradeRefreshArgs huge = UpgradeSystem::BuildRefreshArgs(INT_MAX, INT_MAX, 0);
    EXPECT_EQ(huge.baseLevel, INT_MAX) << "saturated, not wrapped";
    EXPECT_TRUE(huge.isMaxAtk && huge.isMaxHp);
    UserUpgrade save{INT_MAX, INT_MAX};
    EXPECT_EQ(save.BaseLevel(), INT_MAX);
    // The same at the other end: INT_MIN plus -1 stays at INT_MIN.
    save = {INT_MIN, -1};
    EXPECT_EQ(save.BaseLevel(), INT_MIN);
}

// Runs the upgrade system without its page. Steps are called directly, and their effect is read
// from the live levels, the stored save and the events heard.
class UpgradeSystemTest : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        // Added after the base SetUp, which provides the services object. The listeners come
        // before any step, so they hear the first one too.
        upgrades = &services->AddComponent<UpgradeSystem>();
        tipsHeard = &Hear<TipArgs>(TipEvents::EVENT_TIP_ON_UI);
        refreshes = &Hear<UpgradeRefreshArgs>(UpgradeEvents::EVENT_UPGRADE_REFRESH_UI);
    }
    // A reference into the live user data, so a test can set levels through it as well as read
    // them.
    static UserUpgrade& Levels() { return *GameData::userData->userUpgrade; }
    // Parses the stored text afresh, so it shows what was written and not what is in memory. A
    // missing or unreadable save gives -1 for both levels, which no test expects.
    static UserUpgrade Saved() {
        std::optional<std::string> text = UserDataStorage::ReadUserData();
        SaveParseResult parsed = text ? UserDataStorage::FromJsonText(*text) : SaveParseResult{};
        return parsed.data && parsed.data->userUpgrade ? *parsed.data->userUpgrade : UserUpgrade{-1, -1};
    }
    std::vector<std::string> Tips() const { return TipTexts(*tipsHeard); }
    UpgradeSystem* upgrades = nullptr;
    metatest::Heard<TipArgs>* tipsHeard = nullptr;
    metatest::Heard<UpgradeRefreshArgs>* refreshes = nullptr;
};

TEST_F(UpgradeSystemTest, StepsAreFreeAndStopAtTheCapOfTheRankHeld) {
    ASSERT_EQ(Levels().atkLevel, 1);
    ASSERT_EQ(Coins(), 0);
    // A new player has never held a coin: the item service would refuse even a price of 0.
    GameData::userData->userItem->userItemDict->erase(ItemNames::COIN);
    // From level 1, nine steps reach 10 and the other three meet the cap.
    for (int i = 0; i < 12; ++i) upgrades->OnUpgradeAtk();
    EXPECT_EQ(Levels().atkLevel, 10) << "the cap of rank 0";
    EXPECT_EQ(Levels().hpLevel, 1);
    EXPECT_EQ(Saved().atkLevel, 10) << "each step is saved";
    const std::string maxTip = Localization::Get(UpgradeTexts::TIP_MAX_LEVEL);
    EXPECT_EQ(Tips(), (std::vector<std::string>(3, maxTip))) << "9 steps, then 3 tips; no shortage tip for a free step";
    ASSERT_FALSE(refreshes->payloads.empty());
    EXPECT_TRUE(refreshes->payloads.back().isMaxAtk);
    // Attack 10 plus health 1.
    EXPECT_EQ(refreshes->payloads.back().baseLevel, 11);

    // The rank is changed in the data alone. Level 11 lies above the old cap, so the step must
    // look up the rank at the moment it is taken.
    GameData::userData->userTrophy->rank = 1;
    upgrades->OnUpgradeAtk();
    upgrades->OnUpgradeHp();
    EXPECT_EQ(Levels().atkLevel, 11);
    EXPECT_EQ(Levels().hpLevel, 2);
}

TEST_F(UpgradeSystemTest, LevelsAboveTheCapStayAndAStepThereShowsTheTip) {
    // Both levels start above the cap of rank 0, one of them where a further step would overflow.
    Levels().atkLevel = INT_MAX;
    Levels().hpLevel = 15;
    upgrades->OnUpgradeAtk();
    upgrades->OnUpgradeHp();
    EXPECT_EQ(Levels().atkLevel, INT_MAX);
    EXPECT_EQ(Levels().hpLevel, 15) << "nothing lowers a level above the cap";
    EXPECT_EQ(Tips().size(), 2u);
    // Written here explicitly because Saved() reads the storage and not the live levels.
    ASSERT_TRUE(UserDataStorage::WriteUserdata(*GameData::userData)) << "the save's base level saturates";
    EXPECT_EQ(Saved().atkLevel, INT_MAX);
    // INT_MAX plus 15 has to saturate in the refresh payload as it does in the save.
    upgrades->OnRefresh();
    EXPECT_EQ(refreshes->payloads.back().baseLevel, INT_MAX);
}

class UpgradePageTest : public lobbytest::LobbyTest {
protected:
    // Finds the page even while it is inactive, so a test must check separately that it is
    // showing. Null means that it does not exist yet.
    UIUpgrade* Page() const { return engine::World::Get().FindObjectOfType<UIUpgrade>(/*includeInactive=*/true); }
};

TEST_F(UpgradePageTest, TheLobbysButtonOpensThePageWhoseStepsRaiseTheLevelsToMax) {
    StartWith();
    ASSERT_TRUE(testsupport::Tap("UI/GroupMode/UIModeHome/GroupActive/UIModeHome_Lobby/BtnFeatureUpgrade", 30));
    UIUpgrade* page = Page();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->gameObject().activeInHierarchy());
    UIFooter* footer = engine::World::Get().FindObjectOfType<UIFooter>();
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->selectedTab(), UpgradeSystem::kPageName) << "no footer tab is marked";

    EXPECT_EQ(page->level->text(), "Level 2");
    // The bar shows its fill through the right anchor: base level 2 of 20 puts it at 0.1.
    EXPECT_FLOAT_EQ(page->bar->rectBar->anchorMax.x, 0.1f);
    EXPECT_EQ(page->rank->sprite(), engine::Sprites::Load("icon_" + TrophyHelper::GetRankIcon(0)));
    // A player of rank 0 sees the icon of rank 1 as the goal.
    EXPECT_EQ(page->nextRank->sprite(), engine::Sprites::Load("icon_" + TrophyHelper::GetRankIcon(1)));
    EXPECT_EQ(page->atkLevel->text(), "Level 1");
    EXPECT_TRUE(page->AtkRedDot->activeSelf() && page->HpRedDot->activeSelf()) << "a free step, whatever the coins";

    // Nine taps take attack from 1 to 10, and the tenth presses the button at the cap.
    for (int i = 0; i < 10; ++i)
        testsupport::Tap("UI/GroupMode/UIModeHome/GroupActive/UIModeHome_Upgrade/Attack/BtnUpgradeAtk", 2);
    EXPECT_EQ(GameData::userData->userUpgrade->atkLevel, 10);
    EXPECT_EQ(page->atkLevel->text(), Localization::Get(UpgradeTexts::MAX_LEVEL));
    EXPECT_FALSE(page->AtkRedDot->activeSelf());
    EXPECT_FALSE(page->atkCostTransform->activeSelf());
    // The cap of attack leaves health alone: it is still at level 1 and keeps its mark.
    EXPECT_TRUE(page->HpRedDot->activeSelf());
    EXPECT_EQ(page->level->text(), "Level 11");
}

}  // namespace
