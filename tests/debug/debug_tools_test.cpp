// The battle sandbox and the tool tabs: the sandbox's hide and show position, its handlers added once however
// many battles load, cards into the hand; the clock tools (ticks followed only while shown, the server time
// on request) and the login-time shifts by the calendar; the item grant of exactly 500 on the reward overlay;
// the small card draw, the coins, the battles label and the rate popup of the tabs; the account fetch's body.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "battle/context/battle_context.h"
#include "battle/run/battle_debug_events.h"
#include "debug/debugger.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "debug/debugger_item.h"
#include "debug/debugger_timer.h"
#include "debug/debugger_tools.h"
#include "debug/debugger_game.h"
#include "debug/sandbox_ui.h"
#include "engine/ui/button.h"
#include "lobby/cards/open_card_system.h"
#include "lobby/chests/chest_system.h"
#include "lobby/chests/ui_chest.h"
#include "meta/time/time_events.h"
#include "meta/time/time_manager.h"
#include "ui/common/common_utility.h"
#include "ui/shell/ui_main.h"
#include "meta/rewards/ui_reward.h"
#include "tests/battle/battle_fixture.h"
#include "tests/meta/meta_fixture.h"
#include "tests/support/harness.h"
#include "tests/support/log_recorder.h"

namespace {

// Drives the debug tools through their handlers, buttons and events, then reads back labels,
// lists, game data and active flags. The sandbox tests need a battle arena, the clock tests a bus
// with user data and a time manager, and the grant and tab tests the meta fixture with its page
// manager. Much of the state is global (GameData, BattleContext, the server time requester), so
// what a test changes there has to be put back or reset. Pages and server answers arrive some
// frames after the call, so those tests run frames before they check.
TEST(SandBox, HideTwiceThenShowReturnsToThePositionBeforeTheFirstHide) {
    testsupport::ResetWorld();
    engine::GameObject& root = engine::GameObject::CreateUI("Root");
    SandBoxUI& sandbox = BuildSandBoxUI(root);
    sandbox.ShowUI();  // shown already: nothing to restore
    engine::Vec3 shown = sandbox.objPanel->transform().position();
    sandbox.HideUI();
    EXPECT_EQ(sandbox.objPanel->transform().position().y, SandBoxUI::kHiddenY);
    EXPECT_EQ(sandbox.objPanel->transform().position().x, shown.x);
    // The second hide starts from the hidden position. If it saved that position again, ShowUI
    // would bring the panel back to kHiddenY and not to where it was shown.
    sandbox.HideUI();
    sandbox.ShowUI();
    EXPECT_EQ(sandbox.objPanel->transform().position(), shown);
    EXPECT_TRUE(sandbox.isShow);
    testsupport::ResetWorld();
}

class SandBoxBattleTest : public battletest::BattleTest {};

TEST_F(SandBoxBattleTest, ListsRefillOnEachLoadWithTheirHandlersAddedOnce) {
    engine::GameObject& root = engine::GameObject::CreateUI("Root");
    SandBoxUI& sandbox = BuildSandBoxUI(root);
    BattleUIArgs args;
    // Two loads are needed to tell refilling from appending: a list that appended would hold twice
    // its entries, and handlers added on each load would log twice for one change.
    for (int load = 0; load < 2; ++load)
        EventManager::TriggerEvent(BattleDebugEvents::EVENT_BATTLE_LOADED_DEBUG, &args);
    EXPECT_EQ(sandbox.dropdown1->options().size(), GameData::AllCard().size());
    EXPECT_EQ(sandbox.dropdown2->options().size(), GameData::userData->userUnit->selectList->size());
    // The count is asserted first because the next line indexes entry 2.
    ASSERT_EQ(sandbox.dropdown3->options().size(), 6u);
    EXPECT_EQ(sandbox.dropdown3->options()[2].text, "Easy");

    testsupport::LogRecorder log;
    // SetValue notifies, so the handler maps the index to a difficulty: entry 2 reads "Easy" and
    // entry 4 sets Hard.
    sandbox.dropdown3->SetValue(4);
    EXPECT_EQ(BattleContext::SandBoxDifficulty, AIDifficulty::Hard);
    sandbox.dropdown1->SetValue(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, SandBoxUI::kCardLog), 1) << "one handler after two loads";
    // The difficulty is static and would outlive this test, so Hard must not stay behind.
    BattleContext::SandBoxDifficulty = AIDifficulty::Easy;
}

TEST_F(SandBoxBattleTest, OnCardAddsTheChosenCardBoundToTheChosenUnitAndCloseEmptiesTheHand) {
    engine::GameObject& root = engine::GameObject::CreateUI("Root");
    SandBoxUI& sandbox = BuildSandBoxUI(root);
    sandbox.Init();
    // An empty unit list: nothing can be added.
    sandbox.dropdown2->ClearOptions();
    // Counts are compared with this starting size, because the hand need not be empty when the
    // arena is ready.
    size_t before = arena.battle->cardList->size();
    sandbox.OnCard();
    EXPECT_EQ(arena.battle->cardList->size(), before);

    // Init fills the unit list that was cleared above, so a unit can be chosen again.
    sandbox.Init();
    int addPawn = -1;
    // Option texts are keys into the card table. The search takes the first card that adds a pawn,
    // since the test needs a card bound to a unit, and checks for a missing key before reading the
    // entry.
    for (size_t i = 0; i < sandbox.dropdown1->options().size(); ++i) {
        auto it = GameData::AllCard().find(sandbox.dropdown1->options()[i].text);
        if (it != GameData::AllCard().end() && it->second->cardType == BatteleCardType::Add_Pawn) {
            addPawn = static_cast<int>(i);
            break;
        }
    }
    ASSERT_GE(addPawn, 0) << "the card table has an add-pawn card";
    ASSERT_FALSE(sandbox.dropdown2->options().empty());
    // The choice is set silently, so only OnCard itself can add to the hand.
    sandbox.dropdown1->SetValueWithoutNotify(addPawn);
    std::string unit = SandBoxUI::Selected(sandbox.dropdown2.get());
    sandbox.OnCard();
    // This must hold before back() is read, as back() on an empty list is undefined.
    ASSERT_EQ(arena.battle->cardList->size(), before + 1);
    // A reference into the hand, so it is valid only until Close() empties the list.
    const auto& card = arena.battle->cardList->back();
    EXPECT_EQ(card->cardRefreshCount, 1);
    EXPECT_EQ(card->cardData->unitName, unit);
    sandbox.Close();
    EXPECT_TRUE(arena.battle->cardList->empty());
}

TEST(LoginShift, BackByADayAWeekOrACalendarMonthThenForwardFiveMinutes) {
    struct Case {
        const char* what;
        int64_t from;
        int days, months;
        std::string expect;
    };
    // Builds UTC seconds from a calendar date and an hour: the day's midnight plus h hours. For
    // example, (2025, 3, 1, 10) is 1 March 2025, 10:00 UTC.
    auto unix = [](int y, unsigned m, unsigned d, int h) {
        using namespace std::chrono;
        return static_cast<int64_t>(
            duration_cast<seconds>((sys_days{year{y} / month{m} / day{d}} + hours{h}).time_since_epoch()).count());
    };
    // Five minutes are added after the step back, so 1 March 10:00 less a day gives 28 February
    // 10:05. A month back from the 31st is held to the last day of February, 28 or 29, and does
    // not spill into March. January steps into December of the year before.
    const Case cases[] = {
        {"a day", unix(2025, 3, 1, 10), 1, 0, "2025-02-28 10:05:00"},
        {"a week", unix(2025, 1, 3, 0), 7, 0, "2024-12-27 00:05:00"},
        {"31 March, common year", unix(2025, 3, 31, 12), 0, 1, "2025-02-28 12:05:00"},
        {"31 March, leap year", unix(2024, 3, 31, 12), 0, 1, "2024-02-29 12:05:00"},
        {"January into December", unix(2025, 1, 15, 23), 0, 1, "2024-12-15 23:05:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DebuggerTimer::FormatUtc(DebuggerTimer::ShiftLoginTime(c.from, c.days, c.months)), c.expect)
            << c.what;
}

// Provides a timer tool with four labels on a group that starts hidden, plus the bus that carries
// its ticks and an account with fixed register and login times.
class ClockToolsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject::Create("Bus").AddComponent<EventManager>();
        GameData::userData = std::make_shared<UserSaveData>();
        GameData::userData->userAccount = std::make_shared<ServerAccountData>();
        // 1700000000 is 2023-11-14 22:13:20 UTC, and the login time below is 2024-03-04 10:00:00
        // UTC. The tests expect these texts, so the numbers and the texts must change together.
        GameData::userData->userAccount->registerTime = 1700000000;
        GameData::userData->userAccount->loginTime = 1709546400;
        time = &engine::GameObject::Create("Services").AddComponent<TimeManager>();
        group = &engine::GameObject::CreateUI("Server");
        // The group is switched off before the timer is added, so the timer has never been shown
        // when the first tick is sent.
        group->SetActive(false);
        timer = &group->AddComponent<DebuggerTimer>();
        timer->textRegisterTime = &Label("RegisterTime");
        timer->textLoginTime = &Label("LoginTime");
        timer->textTickTotalSec = &Label("TickTotal");
        timer->textNetTime = &Label("NetTime");
    }
    void TearDown() override {
        // The requester set by a test captures that test's locals by reference, so it must not
        // stay installed once the test is over.
        TimeManager::SetServerTimeRequester({});
        GameData::Reset();
        EngineTest::TearDown();
    }
    engine::Text& Label(const char* name) {
        auto& text = engine::GameObject::CreateUI(name, &group->transform()).AddComponent<engine::Text>();
        // The dash marks a label nobody has written to, which lets a test tell "left alone" from
        // "updated".
        text.SetText("-");
        return text;
    }
    static void Tick(int seconds) {
        // The arguments live on this stack frame, so a handler may read them only during the call.
        TimeTickArgs args;
        args.secPassedSinceStart = seconds;
        EventManager::TriggerEvent(TimeEvents::EVENT_TIME_TICK, &args);
    }
    TimeManager* time = nullptr;
    engine::GameObject* group = nullptr;
    DebuggerTimer* timer = nullptr;
};

TEST_F(ClockToolsTest, TicksAreFollowedOnlyWhileTheGroupIsShown) {
    Tick(5);
    EXPECT_EQ(timer->textTickTotalSec->text(), "-") << "hidden from the start";
    // Showing the group fills the account labels at once, without waiting for a tick.
    group->SetActive(true);
    EXPECT_EQ(timer->textRegisterTime->text(), "2023-11-14 22:13:20");
    EXPECT_EQ(timer->textLoginTime->text(), "2024-03-04 10:00:00");
    Tick(3725);
    EXPECT_EQ(timer->textTickTotalSec->text(), CommonUtility::GetTimeFormat(3725));
    group->SetActive(false);
    // This tick arrives while the group is hidden, so the label must still show 3725 seconds and
    // not 7200.
    Tick(7200);
    EXPECT_EQ(timer->textTickTotalSec->text(), CommonUtility::GetTimeFormat(3725)) << "hidden again";
    // Showing a group that is shown already must do no harm, and following must resume after the
    // hidden spell.
    group->SetActive(true);
    group->SetActive(true);
    Tick(60);
    EXPECT_EQ(timer->textTickTotalSec->text(), CommonUtility::GetTimeFormat(60));

    // A shift shows at once, and is not written.
    timer->OnSetToLastDay();
    // The login time of 4 March 10:00 goes back one day and forward five minutes, to 3 March
    // 10:05.
    EXPECT_EQ(timer->textLoginTime->text(), "2024-03-03 10:05:00");
}

TEST_F(ClockToolsTest, TheServerTimeShowsOnSuccessAndAFailureLeavesTheLabel) {
    group->SetActive(true);
    struct Case {
        const char* what;
        TimeManager::NetOutcome outcome;
        const char* body;
        std::string label;
    };
    // The cases share one label and depend on their order: failures before any success leave the
    // dash, 1767225600 then shows as the first second of 2026, and the last failure must keep that
    // text.
    const Case cases[] = {
        {"no answer", TimeManager::NetOutcome::Failure, "", "-"},
        {"time-out", TimeManager::NetOutcome::Timeout, "", "-"},
        {"the server's time", TimeManager::NetOutcome::Success, R"({"timespan":1767225600})", "2026-01-01 00:00:00"},
        {"a failure after it", TimeManager::NetOutcome::Failure, "", "2026-01-01 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool answered = false;
        TimeManager::SetServerTimeRequester(
            [&, c](std::string, std::string) -> engine::Task<TimeManager::NetReply> {
                // Waiting a frame makes the reply arrive after OnSyncNetTime has returned, as a
                // real answer would.
                co_await engine::NextFrame();
                answered = true;
                co_return TimeManager::NetReply{c.outcome, c.body};
            });
        timer->OnSyncNetTime();
        ASSERT_TRUE(testsupport::RunUntil([&] { return answered; }, 10, "the server's answer"));
        // The flag is set just before the reply is returned, so one more frame is run for the tool
        // to take the reply and write its label.
        testsupport::RunFrames(1);
        EXPECT_EQ(timer->textNetTime->text(), c.label);
    }
}

class ItemGrantTest : public metatest::MetaTest {};

TEST_F(ItemGrantTest, AnItemButtonGrantsExactly500AndOpensTheRewardOverlayOnce) {
    engine::GameObject& list = engine::GameObject::CreateUI("List", &engine::GameObject::CreateUI("Root").transform());
    auto& group = list.AddComponent<DebuggerItemGroup>();
    group.container = &engine::GameObject::CreateUI("Container", &list.transform());
    group.Init();
    EXPECT_TRUE(list.activeSelf());
    // There is one button for each entry of the item table.
    ASSERT_EQ(group.container->transform().childCount(), static_cast<int>(GameData::AllItem().size()));
    group.Init();  // reopening rebuilds, it does not pile up buttons
    // The count is taken a frame later, which gives the buttons replaced by the rebuild time to
    // go.
    testsupport::RunFrames(1);
    ASSERT_EQ(group.container->transform().childCount(), static_cast<int>(GameData::AllItem().size()));

    int before = Coins();
    group.OnItem(ItemNames::COIN);
    EXPECT_EQ(Coins(), before + 500);
    // The grant also closes the list, so the reward page is not opened beneath it.
    EXPECT_FALSE(list.activeSelf());
    ASSERT_TRUE(testsupport::RunUntil([] { return testsupport::FindPath("UI/GroupOverlay/UIReward") != nullptr; }, 60,
                                      "reward page open"));
    UIReward* page = testsupport::FindPath("UI/GroupOverlay/UIReward")->GetComponent<UIReward>();
    int cells = 0;
    // Only active cells are counted, so cells the page keeps but does not show are left out.
    for (engine::Transform* cell : page->container->children()) cells += cell->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(cells, 1) << "one reward, shown once";
}

// Adds the chest and card draw systems to the meta fixture's services, then builds the panel under
// the main UI and opens it, so each test starts with the panel open.
class PanelToolsTest : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        services->AddComponent<ChestSystem>();
        draws = &services->AddComponent<OpenCardSystem>();
        engine::GameObject& root = engine::GameObject::CreateUI("Debugger", &main->transform());
        BuildDebugger(root);
        debugger = root.GetComponent<Debugger>();
        debugger->Init();
        debugger->OnDebug();
    }
    // Finds a tool's button by its tab and object name, and gives null if the tab, the tool or its
    // button is missing.
    engine::Button* Tool(const char* tab, const char* name) {
        engine::Transform* group = debugger->transGroup->Find(tab);
        engine::Transform* tool = group ? group->Find(name) : nullptr;
        return tool ? tool->gameObject().GetComponent<engine::Button>() : nullptr;
    }
    // Gives null until the page has been opened under the overlay layer, so waits must test the
    // pointer before using it.
    static UIChest* ChestPage() {
        engine::Transform* t = UIMain::Instance()->groupOverlay->Find(UIMain::PageAddress(UIChest::kPageName));
        return t ? t->gameObject().GetComponent<UIChest>() : nullptr;
    }
    OpenCardSystem* draws = nullptr;
    Debugger* debugger = nullptr;
};

TEST_F(PanelToolsTest, TheCardDrawToolClosesThePanelAndShowsASmallPackOnTheChestPage) {
    draws->randomSource = [] { return 0.1; };  // every card coins: 30 + 0.1 x 20
    debugger->OnTabAPI();
    engine::Button* chest = Tool(Debugger::kTabAPI, "chest");
    ASSERT_NE(chest, nullptr);
    int before = Coins();
    chest->onClick.Invoke();
    EXPECT_FALSE(debugger->isOpen());
    ASSERT_EQ(draws->listUnitData.size(), 3u);
    // Three cards at 32 coins add 96. No frame has run since the click, so the coins are credited
    // within the click itself and not when the page opens.
    EXPECT_EQ(Coins(), before + 3 * 32) << "credited before it is shown";
    ASSERT_TRUE(testsupport::RunUntil([] { return ChestPage() && ChestPage()->gameObject().activeInHierarchy(); }, 60,
                                      "the chest page"));
    EXPECT_EQ(ChestPage()->textTitle->text(), Localization::Get(std::string("chest/") + OpenCardSystem::PACK_SMALL));
    EXPECT_EQ(ChestPage()->listChestItemArgs->size(), 3u);
}

TEST_F(PanelToolsTest, TheGameTabLabelsTheBattlesGrantsCoinsAndOpensTheRatePopup) {
    // The count is set before the tab opens, so that opening it has a known number to put in the
    // label.
    GameData::userData->userProgress->battle = 7;
    debugger->OnTabGame();
    ASSERT_NE(debugger->debuggerGame, nullptr);
    EXPECT_EQ(debugger->debuggerGame->text->text(), std::string(DebuggerGame::kLabelPrefix) + "7");

    int before = Coins();
    Tool(Debugger::kTabGame, "coins")->onClick.Invoke();
    EXPECT_EQ(Coins(), before + DebuggerGame::kCoinGrant);
    EXPECT_TRUE(debugger->isOpen()) << "the coins leave the panel open";

    Tool(Debugger::kTabGame, "rate")->onClick.Invoke();
    EXPECT_FALSE(debugger->isOpen());
    // The popup is looked for after two frames, not straight after the click.
    testsupport::RunFrames(2);
    std::vector<engine::GameObject*> shown = LayerChildren(UIMain::kLayerPopup);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->name(), PopupManager::kRatePopup);
}

TEST(AccountFetch, TheBodyCarriesThePlayersOwnDeviceId) {
    // The values go in by position: the action comes first, the open id third and the device id
    // fourth.
    FetchAccountRequest request{DebuggerServerAccount::kFetchAction, "desktop", "", "device-of-this-player"};
    auto body = nlohmann::json::parse(request.ToJson());
    EXPECT_EQ(body["udid"], "device-of-this-player");
    EXPECT_EQ(body["action"], DebuggerServerAccount::kFetchAction);
    // An empty open id must still be sent as an empty string. A missing key would read as null
    // here and fail the comparison, and the same goes for the empty persona object.
    EXPECT_EQ(body["openID"], "");
    EXPECT_TRUE(body["persona"].is_object() && body["persona"].empty());
}

}  // namespace
