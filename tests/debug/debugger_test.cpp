// The debug panel: its floating button and tabs, its shortcut keys (table order within a frame, wrapping
// lists, the guards outside a battle), and the battle cheats behind them, by key and by the Game tab's tools,
// on a loaded run.
#include "debug/debugger.h"

#include <gtest/gtest.h>

#include <functional>

#include "battle/context/battle_context.h"
#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "core/flow/game.h"
#include "debug/debugger_game.h"
#include "debug/register.h"
#include "debug/sandbox_ui.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/register.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/harness.h"
#include "tests/ui/shell/shell_fixture.h"
#include "ui/register.h"
#include "ui/shell/ui_root.h"

namespace {

// Drives the debug panel by injected keys, by its buttons and by direct calls, then reads back its
// flags, list choices, the time scale and the battle state. BuildPanel makes a panel without the
// page manager around it, and Press feeds it keys. The battle tests put that panel over an arena,
// and LoadRun starts a real run for the cheats that act only while one is running. World objects,
// the time scale and BattleContext are shared by the tests, so each test must set or reset what it
// relies on.
Debugger& BuildPanel() {
    engine::GameObject& root = engine::GameObject::CreateUI("Debugger");
    BuildDebugger(root);
    Debugger& d = *root.GetComponent<Debugger>();
    d.Init();
    return d;
}

// All keys are injected before a frame runs, so they count as pressed in the same frame. The order
// of the list is therefore not the order in which they take effect.
void Press(std::initializer_list<engine::Key> keys) {
    for (engine::Key k : keys) engine::Input::InjectKeyPress(k);
    testsupport::RunFrames(2);
}

TEST(DebugPanel, StartsClosedWithItsFourTabsUnderThePageManager) {
    testsupport::ResetWorld();
    ui::RegisterTemplates();
    meta::RegisterTemplates();
    debug::RegisterTemplates();
    engine::GameObject::Create("Bus").AddComponent<EventManager>();
    engine::GameObject::Create("GM").AddComponent<Game>().isDebugMode = true;
    UIMain& main = BuildUIRoot(engine::GameObject::CreateUI("UI"));
    // Init returns a task, which is held here and run to its end before the panel is looked up.
    auto init = main.Init();
    shelltest::Finish(init);
    testsupport::RunFrames(2);
    Debugger* debugger = Debugger::Instance();
    ASSERT_NE(debugger, nullptr);
    // The panel must hang under the debug layer, apart from the layers for pages and popups.
    EXPECT_EQ(debugger->transform().parent(), main.Layer(UIMain::kLayerDebug));
    EXPECT_FALSE(debugger->isOpen());
    EXPECT_FALSE(debugger->objClose->activeSelf());
    EXPECT_FALSE(debugger->objItemList->activeSelf());
    EXPECT_EQ(debugger->dictTab.size(), 4u);
    EXPECT_EQ(debugger->dictGroup.size(), 4u);
    EXPECT_TRUE(debugger->objBtnDebug->activeInHierarchy());
    testsupport::ResetWorld();
}

TEST(DebugPanel, ButtonOpensOnServerTabAndAHiddenButtonOnlyShowsItself) {
    testsupport::ResetWorld();
    engine::GameObject::Create("Bus").AddComponent<EventManager>();
    Debugger& d = BuildPanel();
    d.OnDebug();
    EXPECT_TRUE(d.isOpen());
    EXPECT_TRUE(d.objClose->activeSelf());
    // Just one tab may be active, and its group and its tab marker must agree, so both maps are
    // checked for each name.
    for (const char* tab : Debugger::kTabs) {
        bool server = std::string(tab) == Debugger::kTabServer;
        EXPECT_EQ(d.dictGroup.at(tab)->activeSelf(), server) << tab;
        EXPECT_EQ(d.dictTab.at(tab)->activeSelf(), server) << tab;
    }
    d.OnTabGame();
    EXPECT_TRUE(d.dictGroup.at(Debugger::kTabGame)->activeSelf());
    EXPECT_FALSE(d.dictGroup.at(Debugger::kTabServer)->activeSelf());

    // Hiding closes the panel and makes the button's image fully transparent. The button can still
    // be tapped: the next tap brings the image back, and the one after it opens the panel.
    d.OnHideButton();
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(d.objBtnDebug->GetComponent<engine::Image>()->color().a, 0.0f);
    d.OnDebug();  // the first tap on the hidden button
    EXPECT_FALSE(d.isOpen());
    EXPECT_FALSE(d.isHideButton);
    EXPECT_GT(d.objBtnDebug->GetComponent<engine::Image>()->color().a, 0.0f);
    d.OnDebug();
    EXPECT_TRUE(d.isOpen());
    testsupport::ResetWorld();
}

TEST(DebugPanel, ListKeysWrapBothWaysAndAreAppliedInTableOrderWithinAFrame) {
    testsupport::ResetWorld();
    engine::GameObject::Create("Bus").AddComponent<EventManager>();
    Debugger& d = BuildPanel();
    engine::Dropdown& units = *d.sandBoxUI->dropdown2;
    units.AddOptions({"a", "b", "c"});
    std::vector<int> seen;
    units.onValueChanged.AddListener([&](int v) { seen.push_back(v); });

    struct Case {
        int from;
        std::initializer_list<engine::Key> keys;
        std::vector<int> changes;
    };
    // In the last case D moves 0 to 1 and then A moves 1 back to 0, which gives {1, 0}. With A
    // first, the changes would have been 2 and then 0.
    const Case cases[] = {
        {2, {engine::Key::D}, {0}},                  // next from the last wraps to the first
        {0, {engine::Key::A}, {2}},                  // previous from the first wraps to the last
        {0, {engine::Key::A, engine::Key::D}, {1, 0}},  // D comes before A in the table, whatever the press order
    };
    for (const Case& c : cases) {
        // The starting value is set silently, so the record holds only changes made by the keys.
        units.SetValueWithoutNotify(c.from);
        seen.clear();
        Press(c.keys);
        EXPECT_EQ(seen, c.changes) << "from " << c.from;
    }

    // One option: the keys select it again and stay silent. No option: ignored.
    engine::Dropdown& cards = *d.sandBoxUI->dropdown1;
    // With one option, next and previous both wrap from 0 to 0. The value does not change, so no
    // listener is called.
    cards.AddOptions({"only"});
    int cardChanges = 0;
    cards.onValueChanged.AddListener([&](int) { ++cardChanges; });
    Press({engine::Key::E, engine::Key::Q});
    EXPECT_EQ(cardChanges, 0);
    // With no options there is nothing to wrap around, so the value must stay at 0.
    EXPECT_EQ(d.sandBoxUI->dropdown3->options().size(), 0u);
    Press({engine::Key::Z, engine::Key::C});
    EXPECT_EQ(d.sandBoxUI->dropdown3->value(), 0);
    testsupport::ResetWorld();
}

TEST(DebugPanel, TimeScaleKeyAndSpeedToggleEachFollowTheirOwnRule) {
    struct Case {
        float before, after;
    };
    // Only a scale of exactly 1 goes up to 3. Everything else returns to 1, including the paused 0
    // and the in-between 1.5.
    for (Case c : {Case{1.0f, 3.0f}, Case{1.5f, 1.0f}, Case{2.0f, 1.0f}, Case{3.0f, 1.0f}, Case{0.0f, 1.0f}}) {
        engine::Time::SetTimeScale(c.before);
        Debugger::ToggleTimeScale();
        EXPECT_EQ(engine::Time::timeScale(), c.after) << c.before;
    }
    // The Game tab's toggle flips its own flag, whatever the key did in between.
    testsupport::ResetWorld();
    DebuggerGame& game = engine::GameObject::Create("G").AddComponent<DebuggerGame>();
    game.ToggleGameSpeed();
    EXPECT_EQ(engine::Time::timeScale(), 3.0f);
    Debugger::ToggleTimeScale();  // B: 3 -> 1
    Debugger::ToggleTimeScale();  // B: 1 -> 3
    // The second call turns the toggle's own flag off again, which means a scale of 1.
    game.ToggleGameSpeed();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The time scale is global, so it goes back to normal speed for the tests that follow.
    engine::Time::SetTimeScale(1);
    testsupport::ResetWorld();
}

class DebugBattleTest : public battletest::BattleTest {
protected:
    /// Loads a run and waits for its first room, with the panel open over it.
    void LoadRun(Debugger& d) {
        // Loading takes many frames, so the helper waits up to 600 of them for the first room to
        // become ready. It returns void because a failing ASSERT leaves the function with a plain
        // return.
        battle().OnLoadingBattle();
        ASSERT_TRUE(testsupport::RunUntil([&] { return battle().GetState() == BattleState::Ready; }, 600, "room 1"));
        ASSERT_TRUE(Debugger::BattleRunning());
        d.OnDebug();
    }
    // Looks a tool up by its object name under the Game tab, and gives null when any step of the
    // path is missing.
    static engine::Button* GameTool(Debugger& d, const char* name) {
        engine::Transform* group = d.transGroup ? d.transGroup->Find(Debugger::kTabGame) : nullptr;
        engine::Transform* tool = group ? group->Find(name) : nullptr;
        return tool ? tool->gameObject().GetComponent<engine::Button>() : nullptr;
    }
};

TEST_F(DebugBattleTest, BattleKeysDoNothingWhileNoBattleRuns) {
    // The arena's field has pawns, but no run was loaded: K, N, P, B, R, F, G must leave everything alone.
    Debugger& d = BuildPanel();
    // One pawn on each side gives the kill key something to hit, so the check that both are alive
    // means something.
    PawnUnit* own = Own("footman", {0, -2, 0});
    PawnUnit* enemy = Enemy("skeleton", {0, 2, 0});
    ASSERT_TRUE(own && enemy);
    ASSERT_FALSE(Debugger::BattleRunning());
    // The sandbox flag, the time scale and the lists get known values, so a key that acted in
    // spite of the guard would show up as a change.
    BattleContext::isSandBox = false;
    engine::Time::SetTimeScale(1);
    d.sandBoxUI->dropdown1->AddOptions({"x"});
    d.sandBoxUI->dropdown2->AddOptions({"footman"});
    Press({engine::Key::K, engine::Key::N, engine::Key::P, engine::Key::B, engine::Key::R, engine::Key::F,
           engine::Key::G});
    EXPECT_NE(own->state, UnitState::Die);
    EXPECT_NE(enemy->state, UnitState::Die);
    EXPECT_FALSE(BattleContext::isSandBox);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(arena.battle->GetState(), BattleState::None);
}

TEST_F(DebugBattleTest, WinAndLoseEndTheRunningBattleWithTheirOutcomeAndCloseThePanel) {
    Debugger& d = BuildPanel();
    struct Case {
        const char* what;
        std::function<void()> act;
        bool win;
    };
    const Case cases[] = {
        {"the N key", [] { Press({engine::Key::N}); }, true},
        {"the Win tool", [&] { GameTool(d, "win")->onClick.Invoke(); }, true},
        {"the Lose tool", [&] { GameTool(d, "lose")->onClick.Invoke(); }, false},
    };
    // The cases below click these tools without a null check, so their presence is asserted first.
    ASSERT_TRUE(GameTool(d, "win") && GameTool(d, "lose"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before it ended its battle, so each case needs a new run.
        LoadRun(d);
        // The flag starts as the opposite of the expected outcome, so the check passes only if the
        // cheat writes it.
        BattleContext::isWin = !c.win;
        c.act();
        testsupport::RunFrames(1);
        EXPECT_EQ(battle().GetState(), BattleState::End);
        EXPECT_EQ(BattleContext::isWin, c.win);
        EXPECT_FALSE(d.isOpen());
    }
}

TEST_F(DebugBattleTest, NextRoomByKeyOrByTheStripLeavesTheRoomAsADoorChoiceDoes) {
    Debugger& d = BuildPanel();
    ASSERT_TRUE(d.sandBoxUI);
    engine::Transform* next = d.sandBoxUI->objPanel->transform().Find("BtnNext");
    ASSERT_NE(next, nullptr);
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"the G key", [] { Press({engine::Key::G}); }},
        {"the strip's Next room", [&] { next->gameObject().GetComponent<engine::Button>()->onClick.Invoke(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadRun(d);
        ASSERT_EQ(BattleContext::battleRoom, 1);
        c.act();
        // Leaving begins within the action itself, and the room number is already 2 while the
        // pawns are still walking out.
        EXPECT_EQ(battle().GetState(), BattleState::Leave);
        EXPECT_EQ(BattleContext::battleRoom, 2);
        // The pawns walk out and the next room is built, as after a door.
        EXPECT_TRUE(testsupport::RunUntil([&] { return battle().GetState() != BattleState::Leave; }, 1200,
                                          "the next room"));
        // The wait above ends on any state other than Leave, End included, so a run that finished
        // instead of going on has to be ruled out here.
        EXPECT_NE(battle().GetState(), BattleState::End);
    }
}

TEST_F(DebugBattleTest, FieldAndClockCheatsActOnARunningBattleOnly) {
    Debugger& d = BuildPanel();
    DebuggerGame& game = *d.debuggerGame;
    PawnUnit* own = Own("footman", {0, -2, 0});
    ASSERT_NE(own, nullptr);
    // An unusual clock value shows whether the cheat touched it: with no run loaded it must still
    // be 12 afterwards.
    battle().currentTime = 12;
    game.NextWave();
    game.NoNullTime();
    EXPECT_FALSE(field().MyUnits.empty()) << "no run: the field stays";
    EXPECT_EQ(battle().currentTime, 12);

    LoadRun(d);
    // An enemy is added so that both sides have someone to clear.
    Enemy("skeleton", {0, 2, 0});
    ASSERT_FALSE(field().MyUnits.empty());
    ASSERT_FALSE(field().EnemyUnits.empty());
    GameTool(d, "clear_field")->onClick.Invoke();
    EXPECT_TRUE(field().MyUnits.empty());
    EXPECT_TRUE(field().EnemyUnits.empty());
    GameTool(d, "no_time_limit")->onClick.Invoke();
    EXPECT_EQ(battle().currentTime, DebuggerGame::kNoNullTime);
    // The clock was just set to kNoNullTime, so a 0 here can only come from this tool.
    GameTool(d, "reset_time")->onClick.Invoke();
    EXPECT_EQ(battle().currentTime, 0);
    EXPECT_EQ(battle().GetState(), BattleState::Ready) << "none of them ends the room";
}

// Kills everyone during a started fight. The battle is decided when one side is empty, so taking
// the own side first would turn the same cheat into a defeat.
TEST_F(DebugBattleTest, KillAllTakesTheEnemiesFirstSoTheRoomIsWon) {
    Own("footman", {-1, -2, 0});
    Own("bowman", {1, -2, 0});
    Enemy("skeleton", {-1, 2, 0});
    Enemy("zombie", {1, 2, 0});
    battlearena::StartFight();
    Debugger::KillAllPawns();
    EXPECT_TRUE(BattleContext::isEnd);
    EXPECT_TRUE(BattleContext::isWin) << "the enemy side must fall before the own side";
    // Entries in the unit list can be null, so those are skipped.
    for (auto& p : arena.field->MyUnits)
        if (p) EXPECT_EQ(p->state, UnitState::Die);
}

TEST_F(DebugBattleTest, OwnAllAddsTheMissingUnitsOnceAndKeepsTheOwnedOnes) {
    UserUnitDict& owned = *GameData::userData->userUnit->unitDict;
    ASSERT_FALSE(owned.empty());
    // This shares the owned unit rather than copying it, so the values marked below would show any
    // overwrite by OwnAllUnits.
    auto first = owned.begin()->second;
    first->level = 7;
    first->stage = 2;
    first->exp = 33;
    Debugger::OwnAllUnits();
    // A copy taken after the first call, so the second call can be shown to add nothing.
    UserUnitDict once = owned;
    Debugger::OwnAllUnits();
    EXPECT_EQ(owned.size(), once.size());
    EXPECT_EQ(first->level, 7);
    EXPECT_EQ(first->stage, 2);
    EXPECT_EQ(first->exp, 33);
    int myUnits = 0;
    for (const auto& [name, unit] : GameData::AllUnit()) {
        if (unit->unitType != UnitType::My) continue;
        ++myUnits;
        ASSERT_TRUE(owned.contains(unit->unitName)) << unit->unitName;
    }
    // The loop shows that every My unit is owned. Equal counts then show that nothing else, such
    // as an enemy unit, was added.
    EXPECT_EQ(static_cast<int>(owned.size()), myUnits);
    // Units that were added must start at level and stage 1 or more, never at zero.
    for (const auto& [name, unit] : owned)
        if (unit != first) EXPECT_TRUE(unit->level >= 1 && unit->stage >= 1) << name;
}

}  // namespace
