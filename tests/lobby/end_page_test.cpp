// The end of a battle in the started game, as a player meets it: the end page with the result and its
// rewards, Claim paying and going home, the leaderboard walk, first place raising the rank and the next
// unit's unlock after a win; a game ended on the results paying them at its next start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/context/battle_context.h"
#include "battle/run/battle_system.h"
#include "competition/leaderboard/leaderboard_system.h"
#include "competition/rank/popup_rank_up.h"
#include "core/acting/ui_acting.h"
#include "core/data/item_data.h"
#include "core/events/tut_events.h"
#include "core/save/user_trophy_data.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "engine/render/animator.h"
#include "engine/ui/text.h"
#include "lobby/cards/card_system.h"
#include "lobby/end/end_system.h"
#include "lobby/end/ui_end.h"
#include "lobby/unlock/ui_unlock.h"
#include "meta/items/item_system.h"
#include "tests/lobby/lobby_fixture.h"
#include "tests/support/ui_driver.h"
#include "ui/shell/home_navigation.h"

namespace {

// Drives the started game through its real interface: a prepared save, a press on Play, a battle
// pushed straight to its end, then Claim. Nobody fights; the outcome is written into BattleContext
// and the battle system is switched to its end state, from which the end service works out the
// results. The checks compare page labels with the EndSystem fields, and item counts with amounts
// copied before the claim. The last test tears the engine down with the page still open and starts
// again from the same save.
constexpr const char* kPage = "UI/GroupActive/UIEnd";

// Hidden objects are found too, so a non-null result only means that the object exists; ask Shown
// whether the player can see it.
template <class T>
T* Find() {
    return engine::World::Get().FindObjectOfType<T>(/*includeInactive=*/true);
}
// Null counts as not shown, so a page that was never created passes the checks for absence. The
// whole parent chain has to be active, not just the object itself.
bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
int Count(const char* item) { return ItemSystem::Instance()->GetItemNum(item); }

class EndPageTest : public lobbytest::LobbyTest {
protected:
    /// Starts a level-`level` battle with Play and ends it as won or lost once it is ready; waits for the
    /// end page.
    UIEnd* PlayAndEnd(bool isWin, int coins) {
        // The helper returns a pointer, and gtest's ASSERT macros work only in functions returning
        // void. A failed step is therefore recorded with EXPECT and the helper goes on; the
        // callers check the returned page.
        EXPECT_TRUE(testsupport::Tap("UI/GroupMode/UIModeHome/GroupActive/UIModeHome_Lobby/BtnPlay"));
        EXPECT_TRUE(testsupport::RunUntil(
            [] { return BattleSystem::Instance() && BattleSystem::Instance()->GetState() == BattleState::Ready; }, 600,
            "the battle is ready"));
        // The outcome, the room and the coins must be in BattleContext before the state changes,
        // because the results are worked out from them.
        BattleContext::isWin = isWin;
        // A win has reached the last room; a defeat stops at room 3, which lowers its share of the
        // coin reward.
        BattleContext::SetBattleRoom(isWin ? BattleContext::BattleRoomMax : 3);
        BattleContext::SetBattleCoin(coins);
        BattleSystem::Instance()->OnChangeState(BattleState::End);
        // The service waits 2 s, about 120 frames at 60 a second, before it has results, so 200
        // frames leave room for the page to open.
        EXPECT_TRUE(testsupport::RunUntil([] { return Shown(Find<UIEnd>()); }, 200, "the end page"));
        testsupport::RunFrames(60);  // the opening and its cue
        return Find<UIEnd>();
    }
    static engine::Animator* Figure(UIEnd& page, int i) {
        return page.soldiers->GetChild(i)->gameObject().GetComponent<engine::Animator>();
    }
    /// The home page opened last.
    static std::string HomePage() {
        const auto& pages = HomeNavigation::listModeHome;
        int i = HomeNavigation::lastIndex;
        // An index outside the list gives an empty name instead of reading past it: with three
        // pages, -1 and 3 both give "".
        return i >= 0 && i < static_cast<int>(pages.size()) ? pages[static_cast<size_t>(i)] : std::string();
    }
    // A missing acting object or mask reads as not blocked. The win test uses this to wait until
    // the input mask of the leaderboard walk is gone.
    static bool Blocked() {
        UIActing* acting = Find<UIActing>();
        return acting && acting->objMask && acting->objMask->activeInHierarchy();
    }
};

TEST_F(EndPageTest, AFailedRunSaysWhyInADialogAndTheDefeatPageOpensOnceItIsClosed) {
    StartWith();
    ASSERT_TRUE(testsupport::Tap("UI/GroupMode/UIModeHome/GroupActive/UIModeHome_Lobby/BtnPlay"));
    ASSERT_TRUE(testsupport::RunUntil(
        [] { return BattleSystem::Instance() && BattleSystem::Instance()->GetState() == BattleState::Ready; }, 600,
        "the battle is ready"));
    // Ends the run from inside the battle, with no outcome set by the test; the checks below show
    // that it counts as a defeat.
    BattleSystem::Instance()->FailRun("the room fell apart");
    testsupport::RunFrames(60);
    const char* dialog = "UI/LayerMessage/MsgGeneric";
    engine::GameObject* text = testsupport::FindPath(std::string(dialog) + "/Window/Content/Text");
    ASSERT_NE(text, nullptr) << "no dialog";
    EXPECT_EQ(text->GetComponent<engine::Text>()->text(), "This battle could not go on and ends here.\nthe room fell apart");
    // The state is already End while the page is still hidden, so here it is the closing of the
    // dialog, not the change of state, that lets the page open.
    EXPECT_EQ(BattleSystem::Instance()->GetState(), BattleState::End);
    EXPECT_FALSE(Shown(Find<UIEnd>())) << "the defeat page waits for the dialog";
    ASSERT_TRUE(testsupport::Tap(std::string(dialog) + "/Window/BtnConfirm"));
    ASSERT_TRUE(testsupport::RunUntil([] { return Shown(Find<UIEnd>()); }, 200, "the end page"));
    EXPECT_FALSE(BattleContext::isWin);
    EXPECT_EQ(testsupport::FindPath(dialog), nullptr);
}

TEST_F(EndPageTest, AWinShowsItsRewardsAndClaimPaysGoesHomeWalksTheBoardRanksUpAndUnlocks) {
    // Level 2 unlocks the spearman; so many trophies put the player first on the board of rank 0.
    StartWith([](UserSaveData& save) {
        // The win raises the level from 2 to 3 before the claim, and the unlock page follows after
        // it.
        save.userProgress->level = 2;
        save.userItem->userItemDict->insert_or_assign(ItemNames::TROPHY, 5000);
        save.userItem->userItemDict->insert_or_assign(ItemNames::COIN, 1000);
    });
    UIEnd* page = PlayAndEnd(true, 64);
    ASSERT_NE(page, nullptr);
    // Declared before the recorder, whose callback holds it by reference. Recording starts with
    // the page already open, so the list has only the triggers from here on.
    std::vector<TutType> tutorial;
    Record<TutTriggerArgs>(TutEvents::EVENT_ON_TUT_TRIGGER, [&](TutTriggerArgs* a) { tutorial.push_back(a->tutType); });
    // Kept from before the claim, because ranking up replaces the board and its seed.
    int seed = GameData::userData->userTrophy->leaderboardSeed;
    EndSystem& end = *EndSystem::Instance();
    EXPECT_EQ(GameData::userData->userProgress->level, 3) << "counted and saved before the claim";

    EXPECT_TRUE(page->win->activeInHierarchy());
    EXPECT_FALSE(page->lose->activeInHierarchy());
    EXPECT_EQ(testsupport::TextOf(std::string(kPage) + "/Content/Win"), "Victory!");
    EXPECT_EQ(testsupport::TextOf(std::string(kPage) + "/Content/Rewards/BaseCoin/Number"),
              std::to_string(end.addCoin));
    EXPECT_EQ(testsupport::TextOf(std::string(kPage) + "/Content/Rewards/Coin/Number"), "64");
    EXPECT_EQ(testsupport::TextOf(std::string(kPage) + "/Content/Rewards/AllCoin/Number"),
              std::to_string(end.addCoin + 64));
    EXPECT_EQ(testsupport::TextOf(std::string(kPage) + "/Content/Rewards/Trophy/Number"),
              std::to_string(end.addTrophy));
    // Both flags are checked on each figure: a figure with win and lose set together would pass a
    // check of the win flag alone.
    for (int i = 0; i < UIEnd::kFigureCount; ++i) {
        EXPECT_TRUE(Figure(*page, i)->GetBool(UIEnd::kFigureWinFlag)) << i;
        EXPECT_FALSE(Figure(*page, i)->GetBool(UIEnd::kFigureLoseFlag)) << i;
    }
    EXPECT_EQ(Count(ItemNames::COIN), 1000) << "nothing is granted before the claim";
    ASSERT_TRUE(testsupport::SaveScreenshot(dir_->path() + "/end_win.png"));

    // Copied before the claim so that the expected sums don't depend on what the claim leaves in
    // the service.
    int coins = end.addAllCoin, trophies = end.addTrophy;
    ASSERT_TRUE(testsupport::Tap(std::string(kPage) + "/Content/BtnClaim"));
    EXPECT_EQ(Count(ItemNames::COIN), 1000 + coins);
    EXPECT_EQ(Count(ItemNames::TROPHY), 5000 + trophies);
    EXPECT_FALSE(Shown(page));
    EXPECT_TRUE(InState(GameStates::Home));
    EXPECT_EQ(HomePage(), LeaderboardSystem::kPageName) << "the board after a win";
    EXPECT_EQ(tutorial, std::vector<TutType>{TutType::Tut6});
    EXPECT_TRUE(CardSystem::Instance()->IsUnitUnlocked("spearman"));
    ASSERT_TRUE(testsupport::RunUntil([] { return Shown(Find<UIUnlock>()); }, 120, "the unlock page"));

    // The walk ends with the player first: the rank rises with its popup.
    ASSERT_TRUE(
        testsupport::RunUntil([] { return Find<PopupRankUp>() != nullptr && !Blocked(); }, 400, "the rank-up popup"));
    // The player started on rank 0, so first place has raised the rank by exactly one.
    EXPECT_EQ(GameData::userData->userTrophy->rank, 1);
    EXPECT_NE(GameData::userData->userTrophy->leaderboardSeed, seed) << "a new board for the new band";
}

TEST_F(EndPageTest, ADefeatPaysItsCoinsGoesHomeAndLeavesBoardAndUnitsAlone) {
    // The same level as in the win test, so only the result decides that the spearman stays
    // locked.
    StartWith([](UserSaveData& save) { save.userProgress->level = 2; });
    // A copy by value, taken before the battle; a reference would compare the board with itself.
    auto board = *LeaderboardSystem::Instance()->currentLeaderboard;
    UIEnd* page = PlayAndEnd(false, 12);
    ASSERT_NE(page, nullptr);
    std::vector<TutType> tutorial;
    Record<TutTriggerArgs>(TutEvents::EVENT_ON_TUT_TRIGGER, [&](TutTriggerArgs* a) { tutorial.push_back(a->tutType); });
    EXPECT_FALSE(page->win->activeInHierarchy());
    EXPECT_TRUE(page->lose->activeInHierarchy());
    EXPECT_EQ(testsupport::TextOf(std::string(kPage) + "/Content/Lose"), "Defeat");
    EXPECT_EQ(testsupport::TextOf(std::string(kPage) + "/Content/Rewards/Trophy/Number"), "0");
    EXPECT_TRUE(Figure(*page, 0)->GetBool(UIEnd::kFigureLoseFlag));
    ASSERT_TRUE(testsupport::SaveScreenshot(dir_->path() + "/end_lose.png"));

    int coins = EndSystem::Instance()->addAllCoin;
    ASSERT_TRUE(testsupport::Tap(std::string(kPage) + "/Content/BtnClaim"));
    // Gives a page opened after the claim some time to appear, so that the checks for absence
    // below mean something.
    testsupport::RunFrames(30);
    // The save was given no coins, so the count equals the claimed amount only if it was paid
    // exactly once.
    EXPECT_EQ(Count(ItemNames::COIN), coins);
    EXPECT_EQ(Count(ItemNames::TROPHY), 0);
    EXPECT_TRUE(InState(GameStates::Home));
    EXPECT_EQ(HomePage(), LobbySystem::kPageName);
    EXPECT_EQ(*LeaderboardSystem::Instance()->currentLeaderboard, board);
    EXPECT_FALSE(CardSystem::Instance()->IsUnitUnlocked("spearman"));
    EXPECT_FALSE(Shown(Find<UIUnlock>()));
    EXPECT_EQ(tutorial, std::vector<TutType>{TutType::Tut6});
    EXPECT_EQ(GameData::userData->userProgress->level, 2);

    // Opened again by hand, the page shows the same results; its Claim then only closes it.
    EndSystem::Instance()->OnOpenUI();
    ASSERT_TRUE(testsupport::RunUntil([&] { return Shown(page); }, 60, "the end page again"));
    testsupport::RunFrames(60);  // the opening
    EXPECT_EQ(testsupport::TextOf(std::string(kPage) + "/Content/Rewards/AllCoin/Number"), std::to_string(coins));
    ASSERT_TRUE(testsupport::Tap(std::string(kPage) + "/Content/BtnClaim"));
    EXPECT_FALSE(Shown(page));
    // The second claim adds no coins, and the next check shows that it fires no second tutorial
    // trigger either.
    EXPECT_EQ(Count(ItemNames::COIN), coins);
    EXPECT_EQ(tutorial, std::vector<TutType>{TutType::Tut6});
}

TEST_F(EndPageTest, AGameEndedOnTheResultsPaysThemAtItsNextStart) {
    StartWith([](UserSaveData& save) { save.userProgress->level = 3; });
    ASSERT_NE(PlayAndEnd(true, 40), nullptr);
    // Read now, because the service goes away with the engine's reset below.
    int coins = EndSystem::Instance()->addAllCoin, trophies = EndSystem::Instance()->addTrophy;
    // With a reward of 0 the counts after the restart would match even if nothing had been paid.
    ASSERT_GT(coins, 0);

    // The game ends with the end page open; a new one starts from the same folder.
    engine::ResetEngine();
    // The save in memory is cleared apart from the engine, so that the new start has to read the
    // one on the disk.
    GameData::Reset();
    engine::Prefs::Reload();
    game::RegisterGameScene();
    RunStartUp();
    ASSERT_TRUE(testsupport::RunUntil([] { return InState(GameStates::Home); }, 300, "home"));
    EXPECT_EQ(Count(ItemNames::COIN), coins);
    EXPECT_EQ(Count(ItemNames::TROPHY), trophies);
    // 3 became 4 when the battle ended. A start that counted the battle again while paying would
    // give 5.
    EXPECT_EQ(GameData::userData->userProgress->level, 4);
    auto text = UserDataStorage::ReadUserData();
    ASSERT_TRUE(text);
    auto saved = UserDataStorage::FromJsonText(*text).data;
    ASSERT_TRUE(saved && saved->userProgress);
    // Either no list or an empty one means that nothing waits.
    EXPECT_FALSE(saved->userProgress->unclaimedReward && !saved->userProgress->unclaimedReward->empty());
    // The coins and the cleared reward are in the same save on the disk, so one more start would
    // not pay again.
    EXPECT_EQ((*saved->userItem->userItemDict)[ItemNames::COIN], coins);
}

}  // namespace
