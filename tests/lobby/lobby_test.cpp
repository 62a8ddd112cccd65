// The lobby page in the started game: the level Play starts and what it shows of it, the showcase unit,
// the big card's gate, and a battle started by Play that fights with the player's selection and talents
// and ends back in the lobby.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/context/battle_context.h"
#include "battle/context/battle_ui_events.h"
#include "battle/run/battle_system.h"
#include "core/data/game_data.h"
#include "core/rules/growth_formula.h"
#include "core/save/user_save_defaults.h"
#include "core/save/user_talent_data.h"
#include "engine/ui/text.h"
#include "lobby/cards/card_system.h"
#include "lobby/end/end_events.h"
#include "lobby/end/end_system.h"
#include "lobby/home/lobby_events.h"
#include "lobby/levels/level_system.h"
#include "lobby/talents/talent_system.h"
#include "meta/tips/tip_events.h"
#include "tests/lobby/lobby_fixture.h"
#include "tests/support/log_recorder.h"

namespace {

using lobbytest::LobbyTest;

// Each test shapes a save, lets the start-up read it and waits for the lobby, then works on the
// live save in GameData::userData. It checks two sides: the payload of the refresh event, caught
// by a recorder, and the widgets reached through `page`. Writing to the live save raises no event,
// so a test that changes the level or the owned units asks for a refresh before it looks at the
// page. Recorders are added after StartWith, which keeps the refreshes of the start-up out of
// their counts.
class LobbyPageTest : public LobbyTest {
protected:
    /// Refreshes and gives the payload the page heard.
    LobbyRefreshArgs Refresh() {
        // Filled by copy while LobbySystem::Refresh runs, so the event has to be delivered before
        // that call returns; no frame is run in between.
        LobbyRefreshArgs heard;
        auto& r =
            Record<LobbyRefreshArgs>(LobbyEvents::EVENT_LOBBY_REFRESH_UI, [&](LobbyRefreshArgs* a) { heard = *a; });
        LobbySystem::Instance()->Refresh();
        // The callback refers to the local `heard`, so the recorder must not stay behind to hear a
        // later refresh once this function has returned.
        engine::Object::Destroy(r.gameObject());
        return heard;
    }
    static std::string Card(int i) { return GrowthFormula::CardNames()[static_cast<size_t>(i)]; }
    // Also called for cards the save does not own; erasing a missing name changes nothing.
    static void Disown(const std::string& name) { GameData::userData->userUnit->unitDict->erase(name); }
    // Writes the dictionary entry directly and replaces one that is already there. No unlock runs
    // and no event is raised, so the page keeps its old picture until the next refresh.
    static void OwnNow(const std::string& name) {
        (*GameData::userData->userUnit->unitDict)[name] = std::make_shared<UserUnit>(name, 1);
    }
    // Reads the view's own flag, not that of its parents, so it tells which view the page switched
    // on.
    bool Shown(const engine::Ref<UILobbyProgress>& view) const { return view->gameObject().activeSelf(); }
    // Hidden slots stay in the list as children, so the active flags are added up (a bool counts
    // as 0 or 1) instead of taking the child count.
    int EnemySlotsShown(const UILobbyProgress& view) const {
        int n = 0;
        for (engine::Transform* slot : view.enemyListTrans->children()) n += slot->gameObject().activeSelf();
        return n;
    }
};

TEST_F(LobbyPageTest, TheShowcaseUnitIsTheFirstMissingOfEntriesZeroElevenAndFive) {
    StartWith();
    struct Case {
        std::vector<int> owned;
        std::string unit;
        bool isUnlock;
        int fill;
    };
    // The order of the search is 0, 11, 5. With {0} owned the next missing entry is 11, with fill
    // 100. With {11, 5} owned the search already stops at 0, with fill 10. With all three owned
    // the name is empty, isUnlock is false and fill is 10 again.
    const Case cases[] = {
        {{}, Card(0), true, 10},     {{0}, Card(11), true, 100},   {{0, 11}, Card(5), true, 400},
        {{0, 11, 5}, "", false, 10}, {{11, 5}, Card(0), true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.owned));
        // The cases share one running game, so the three cards are taken away first; otherwise the
        // units of one case would still be owned in the next.
        for (int i : {0, 11, 5}) Disown(Card(i));
        for (int i : c.owned) OwnNow(Card(i));
        LobbyRefreshArgs args = Refresh();
        EXPECT_EQ(args.unitName, c.unit);
        EXPECT_EQ(args.isUnlock, c.isUnlock);
        EXPECT_EQ(args.fill, c.fill);
        EXPECT_EQ(args.winStreak, 0);
        EXPECT_TRUE(args.isShow);
        EXPECT_EQ(args.baseAttack, 4) << "no talent bought";
        EXPECT_EQ(args.baseHp, 200);
    }
}

TEST_F(LobbyPageTest, TheRefreshAndPlayUseThePlayersLevelWhateverChapterWasSelected) {
    StartWith([](UserSaveData& save) { save.userProgress->level = 7; });
    LobbyRefreshArgs heard;
    Record<LobbyRefreshArgs>(LobbyEvents::EVENT_LOBBY_REFRESH_UI, [&](LobbyRefreshArgs* a) { heard = *a; });
    // No refresh is requested here: selecting a chapter has to raise it. The payload then carries
    // level 7 from the save, while the chapter 3 just selected is only remembered by the lobby.
    LobbySystem::Instance()->OnSelectChapter(3);
    ASSERT_NE(heard.levelData, nullptr);
    EXPECT_EQ(heard.levelData->levelID, 7);
    EXPECT_EQ(LobbySystem::Instance()->SelectedChapterID(), 3);
    EXPECT_EQ(page->uILobbyLevel->textTitle->text(), "Level 7");
    testsupport::Tap("UI/GroupMode/UIModeHome/GroupActive/UIModeHome_Lobby/BtnPlay");
    ASSERT_TRUE(testsupport::RunUntil([] { return InState(GameStates::Battle); }, 60, "battle"));
    // The selected level data and the current level id are held separately and can differ, as the
    // opening battle shows with 7 and 1, so both are checked.
    EXPECT_EQ(LevelSystem::Instance()->selectedLevelData->levelID, 7);
    EXPECT_EQ(LevelSystem::Instance()->currentLevelID, 7);
}

TEST_F(LobbyPageTest, PlayWithAnEmptyFormationShowsATipAndStartsNothing) {
    struct Case {
        const char* label;
        std::vector<std::string> selected;
    };
    const Case cases[] = {
        {"every unit removed", {}},
        {"only units the unit table does not know", {"no_such_unit", "ghost"}},
        {"only units not owned", {"paladin"}},
    };
    StartWith();
    std::string said;
    auto& tips = Record<TipArgs>(TipEvents::EVENT_TIP_ON_UI, [&](TipArgs* a) { said = a->textTip; });
    for (const Case& c : cases) {
        // Replaces the live selection without a refresh, so Play has to judge the list as it is at
        // the moment of the tap.
        SCOPED_TRACE(c.label);
        *GameData::userData->userUnit->selectList = c.selected;
        // The recorder counts across all cases, so each case compares with its own start. The text
        // is cleared too, or the tip of the previous case could satisfy the check.
        const int before = tips.count;
        said.clear();
        testsupport::Tap("UI/GroupMode/UIModeHome/GroupActive/UIModeHome_Lobby/BtnPlay");
        // As many frames as the successful start below may take, so a battle that starts late
        // would still be noticed.
        testsupport::RunFrames(60);
        EXPECT_TRUE(InState(GameStates::Home));
        EXPECT_EQ(tips.count, before + 1);
        EXPECT_EQ(said, "Put a unit into your formation first");
    }
    // One unit that can fight is enough.
    *GameData::userData->userUnit->selectList = {"paladin", "footman"};
    testsupport::Tap("UI/GroupMode/UIModeHome/GroupActive/UIModeHome_Lobby/BtnPlay");
    EXPECT_TRUE(testsupport::RunUntil([] { return InState(GameStates::Battle); }, 60, "battle"));
}

// The level service and the card service reach the lobby only through what the lobby installed and heard.
TEST_F(LobbyPageTest, TheOpeningBattleSelectsChapterOneInTheLobbyAndAFinishedUnlockRedrawsIt) {
    StartWith([](UserSaveData& save) { save.userProgress->level = 7; });
    int refreshes = 0;
    Record<LobbyRefreshArgs>(LobbyEvents::EVENT_LOBBY_REFRESH_UI, [&](LobbyRefreshArgs*) { ++refreshes; });
    // The refresh comes even though the unit is already owned, which makes this a way to test the
    // card service's link to the lobby without changing the save.
    CardSystem::Instance()->UnlockUnit(UserSaveDefaults::STARTER_UNITS[0], false);  // owned: nothing to unlock
    EXPECT_EQ(refreshes, 1);

    testsupport::LogRecorder log;
    // Two values part ways here. Selecting chapter 1 makes the lobby refresh, and that refresh
    // sets the selected level data from the save's level 7, while the current level id becomes 1.
    LevelSystem::Instance()->OnPlayOpeningBattle();
    EXPECT_EQ(LobbySystem::Instance()->SelectedChapterID(), 1);
    EXPECT_EQ(refreshes, 2);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "LobbySystem does not exist"));
    ASSERT_TRUE(testsupport::RunUntil([] { return InState(GameStates::Battle); }, 60, "battle"));
    EXPECT_EQ(LevelSystem::Instance()->selectedLevelData->levelID, 7) << "the lobby's refresh chose the level";
    EXPECT_EQ(LevelSystem::Instance()->currentLevelID, 1);
}

TEST_F(LobbyPageTest, ALevelThatUnlocksAUnitShowsItBesideItsEnemiesAndOthersShowTheEnemies) {
    StartWith([](UserSaveData& save) { save.userProgress->level = 2; });  // spearman unlocks at 2
    EXPECT_TRUE(Shown(page->progressUnlockCode));
    EXPECT_FALSE(Shown(page->progressCode));
    EXPECT_EQ(page->progressUnlockCode->unlockName->text(), "Spearman");
    EXPECT_EQ(EnemySlotsShown(*page->progressUnlockCode), 2) << "level 2's two enemies";

    // Same level, but its unit is now owned, so the page has nothing to announce and changes from
    // the unlock view to the plain one.
    OwnNow("spearman");
    LobbySystem::Instance()->Refresh();
    EXPECT_FALSE(Shown(page->progressUnlockCode));
    EXPECT_TRUE(Shown(page->progressCode));
    EXPECT_EQ(EnemySlotsShown(*page->progressCode), 2);

    // A level with three enemies after one with two: the third slot comes back, then goes again.
    CardSystem::Instance()->DebugUnlockAllWeapon();
    GameData::userData->userProgress->level = 4;
    LobbySystem::Instance()->Refresh();
    EXPECT_EQ(EnemySlotsShown(*page->progressCode), 3);
    GameData::userData->userProgress->level = 2;
    LobbySystem::Instance()->Refresh();
    EXPECT_EQ(EnemySlotsShown(*page->progressCode), 2);
}

TEST_F(LobbyPageTest, TheBigCardOpensOnlyAfterFiveWinsAndItsClaimRefreshesWithACountOfZeroFirst) {
    StartWith([](UserSaveData& save) { save.userProgress->count = 4; });
    auto& tips = Record<TipArgs>(TipEvents::EVENT_TIP_ON_UI);
    // Keeps the count carried by every refresh, so one comparison covers both how many refreshes
    // came and what each of them said.
    std::vector<int> counts;
    Record<LobbyRefreshArgs>(LobbyEvents::EVENT_LOBBY_REFRESH_UI,
                             [&](LobbyRefreshArgs* a) { counts.push_back(a->count); });
    const char* button = "UI/GroupMode/UIModeHome/GroupActive/UIModeHome_Lobby/BtnBigCard";
    EXPECT_EQ(testsupport::TextOf(std::string(button) + "/Progress"), "4/5 wins");
    testsupport::Tap(button);
    testsupport::Tap(button);
    EXPECT_EQ(tips.count, 2);
    EXPECT_EQ(GameData::userData->userProgress->count, 4) << "no free draw";
    EXPECT_TRUE(counts.empty());

    // Set in the save without a refresh, so the gate has to read the save at the tap and not the
    // progress text on the button.
    GameData::userData->userProgress->count = 5;
    testsupport::LogRecorder log;
    testsupport::Tap(button);
    EXPECT_EQ(GameData::userData->userProgress->count, 0);
    // Exactly one refresh, and it already carries 0: the count must be reset before the event is
    // raised, or the page would be redrawn with 5.
    EXPECT_THAT(counts, ::testing::ElementsAre(0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "big card draw"));
    testsupport::Tap(button);
    EXPECT_EQ(tips.count, 3) << "the next one waits for five more wins";
}

TEST_F(LobbyPageTest, TheFloatingUnitReturnsToItsPlaceWhenStopped) {
    // At level 2 the page shows the unlock view, which holds the floating unit; the float is
    // checked while that view is on screen.
    StartWith([](UserSaveData& save) { save.userProgress->level = 2; });
    auto* fly = page->progressUnlockCode->gameObject().GetComponentInChildren<UILobbyFly>();
    ASSERT_NE(fly, nullptr);
    engine::Transform* child = fly->transform().GetChild(0);
    // A copy of the resting position, taken from the component's own record because the child may
    // already have moved during the start-up frames.
    const engine::Vec3 home = fly->originalPositions.at(child);
    for (int round = 0; round < 3; ++round) {
        testsupport::RunFrames(37);
        EXPECT_NE(child->localPosition().y, home.y) << "it floats while shown";
        fly->gameObject().SetActive(false);
        // Checked without running a frame, so switching the object off must itself put the child
        // back. The comparison is exact, and three rounds would show a rest position that drifts
        // with each restart.
        EXPECT_EQ(child->localPosition(), home);
        fly->gameObject().SetActive(true);
    }
}

TEST_F(LobbyPageTest, PlayFightsWithTheSelectedOwnedUnitsAndTalentsAndTheBattleEndsInTheLobby) {
    StartWith([](UserSaveData& save) {
        save.userProgress->level = 3;
        // Gives the bowman values that differ from the defaults of 1, so the pawn checks below can
        // tell that level and stage came from the save.
        Own(save, "bowman", 5, 2);
        save.userUnit->selectList->push_back("paladin");  // selected but not owned: stays at home
        save.userTalent->talentLevel = 4;
    });
    testsupport::LogRecorder log;
    testsupport::Tap("UI/GroupMode/UIModeHome/GroupActive/UIModeHome_Lobby/BtnPlay");
    ASSERT_TRUE(testsupport::RunUntil(
        [] { return BattleSystem::Instance() && BattleSystem::Instance()->GetState() == BattleState::Ready; }, 600,
        "the battle is ready"));
    EXPECT_EQ(BattleContext::LevelData()->levelID, 3);
    std::vector<std::string> names;
    for (const auto& pawn : *BattleContext::MyArray()) {
        // Folds neighbouring pawns of the same unit into one name: footman, footman, bowman gives
        // footman, bowman. The empty check must come first, since back() needs an element. A unit
        // whose pawns were not adjacent would appear twice and fail the comparison.
        if (names.empty() || names.back() != pawn->unitName) names.push_back(pawn->unitName);
        if (pawn->unitName == "bowman") {
            EXPECT_EQ(pawn->lv, 5);
            EXPECT_EQ(pawn->stage, 2);
        }
    }
    EXPECT_THAT(names, ::testing::ElementsAre("footman", "bowman", "acolyte"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'paladin' is not owned"));
    EXPECT_EQ(BattleContext::talentBuff, TalentSystem::Instance()->talentBuff) << "this run's talent bonuses";

    // The run ends; the results are claimed and the battle screen goes home, as the player would.
    bool results = false;
    Record<EndArgs>(EndEvents::EVENT_END_REFRESH_UI, [&](EndArgs*) { results = true; });
    // Added once the battle is running, so what it counts is the way home, which must redraw the
    // lobby exactly once.
    int refreshes = 0;
    Record<LobbyRefreshArgs>(LobbyEvents::EVENT_LOBBY_REFRESH_UI, [&](LobbyRefreshArgs*) { ++refreshes; });
    BattleSystem::Instance()->OnChangeState(BattleState::End);
    ASSERT_TRUE(testsupport::RunUntil([&] { return results; }, 600, "results"));
    EndSystem::Instance()->OnClaim();
    ASSERT_TRUE(testsupport::RunUntil([] { return InState(GameStates::Home); }, 60, "home"));
    testsupport::RunFrames(30);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(page->gameObject().activeInHierarchy()) << "the lobby is the page shown";
}

}  // namespace
