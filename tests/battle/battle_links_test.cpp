// What the battle reaches through the interfaces that others fill or install: the run and the field its
// parts report to, the level, talents and results of the game around it, the units' HUD and the doors'
// bubbles; and how a bare battle behaves with one of them missing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "battle/context/battle_run.h"
#include "battle/map/door_bubble.h"
#include "battle/map/door_component.h"
#include "battle/map/map_control.h"
#include "battle/run/battle_links.h"
#include "battle/units/unit_field.h"
#include "battle/units/unit_hud.h"
#include "battle_ui/hud/hud.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "lobby/levels/level_system.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/harness.h"
#include "tests/support/log_recorder.h"

namespace {

using battletest::BattleTest;
using ::testing::HasSubstr;

// Checks what the battle does with the links that others install, and what it does without them.
// Each test swaps one link, such as the talents, the selected level, the results opener, the HUD
// or the bubble template, then drives the run, a unit or a door directly and looks at the state
// and the log. Links are read when they are needed, so a swap takes effect at the next DataInit or
// OnEnd; the HUD and the bubble template are removed before the pawn or the room is made.
class LinksTest : public BattleTest {
protected:
    /// A monster room with one exit at the top.
    DoorComponent& BuildRoomWithAnExit() {
        DoorChoice top(DoorType::Top, BattleRoomType::Monster), none(DoorType::None, BattleRoomType::None);
        // The door state must be in the context before the room is built, as the exit looked up
        // below comes from it.
        BattleContext::UpdateBattleData(BattleDataUpdateType::DoorState,
                                        DoorStateData(DoorType::Bottom, false, top, none));
        BuildRoom(BattleRoomType::Monster);
        DoorComponent* exit = MapControl::Instance()->FindDoor(DoorType::Top, false);
        // EXPECT is used because ASSERT works only in functions that return void, and this one
        // returns a reference.
        EXPECT_NE(exit, nullptr);
        return *exit;
    }
};

TEST_F(LinksTest, TheRunAndTheFieldAreReachedWhileTheyLiveAndNotAfter) {
    DoorComponent& exit = BuildRoomWithAnExit();
    EXPECT_EQ(BattleRun::Current(), static_cast<BattleRun*>(&battle()));
    EXPECT_EQ(UnitField::Current(), static_cast<UnitField*>(&field()));
    EXPECT_EQ(UnitField::TaskOwner(), &field());
    // The change goes through the state machine itself, past the run's own methods, to show that
    // State() reads it there and keeps no copy.
    battle().fsm.ChangeState(BattleState::SelectDoor);
    EXPECT_EQ(BattleRun::State(), BattleState::SelectDoor) << "the state is the run's, however it was changed";

    // Run and field go together with this object. The exit belongs to the map and outlives them,
    // so it can still be tapped below.
    engine::Object::Destroy(battle().gameObject());
    testsupport::RunFrames(1);
    EXPECT_EQ(BattleRun::Current(), nullptr);
    EXPECT_EQ(BattleRun::State(), BattleState::None);
    EXPECT_EQ(UnitField::Current(), nullptr);
    EXPECT_EQ(UnitField::TaskOwner(), nullptr);
    // A door tapped with no run left reports it instead of reaching a run that is gone.
    testsupport::LogRecorder log;
    exit.OnArrow();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "a door was chosen with no battle running"));
}

TEST_F(LinksTest, TheRunTakesItsLevelAndTalentBonusesFromTheirLinks) {
    battle().DataInit();
    EXPECT_EQ(BattleContext::LevelData(), LevelSystem::Instance()->selectedLevelData) << "the level service's link";
    EXPECT_EQ(BattleContext::talentBuff->unitHp, 0) << "no talents installed: no bonuses";

    auto talents = std::make_shared<TalentBuff>();
    talents->unitHp = 7;
    // The lambda holds the pointer by value, so the bonuses live as long as the link does.
    // DataInit adopts that very object, which the comparison of pointers checks.
    BattleLinks::SetTalentBuff([talents] { return talents; });
    battle().DataInit();
    EXPECT_EQ(BattleContext::talentBuff, talents);
    BattleLinks::SetTalentBuff([] { return std::shared_ptr<TalentBuff>(); });
    battle().DataInit();
    ASSERT_TRUE(BattleContext::talentBuff) << "talents with nothing to give: no bonuses, never a null";
    EXPECT_EQ(BattleContext::talentBuff->unitHp, 0);
}

TEST_F(LinksTest, WithoutALevelTheRunFailsToLoadAndSaysWhy) {
    // The first pass has a link that gives null, the second has no link at all; DataInit must
    // throw for both. After the loop no link is installed, which is the state that OnLoadingBattle
    // then meets.
    for (bool installed : {true, false}) {
        if (installed)
            BattleLinks::SetSelectedLevel([] { return std::shared_ptr<LevelData>(); });  // none selected
        else
            BattleLinks::SetSelectedLevel({});
        EXPECT_THROW(battle().DataInit(), std::runtime_error);
    }
    // Here the error does not reach the caller: it is kept as the failure reason, and the run goes
    // to End instead of staying in loading.
    battle().OnLoadingBattle();
    ASSERT_TRUE(testsupport::RunUntil([&] { return !battle().failureReason().empty(); }, 300, "the failure"));
    EXPECT_THAT(battle().failureReason(), HasSubstr("no level is selected"));
    EXPECT_EQ(battle().GetState(), BattleState::End);
}

TEST_F(LinksTest, TheEndOfARunGoesToTheInstalledResultsOnce) {
    testsupport::LogRecorder log;
    int opened = 0;
    BattleLinks::SetResultsOpener([&opened] {
        ++opened;
        return true;
    });
    battle().OnEnd();
    battle().OnEnd();  // the same state again does nothing
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "results do not open"), 0);

    struct Case {
        std::optional<bool> opens;  // none: nothing installed
    };
    // An opener that returns false and a missing opener must give the same warning. The log is
    // cleared in each pass so that the second cannot pass on the first one's message.
    for (Case c : {Case{false}, Case{std::nullopt}}) {
        log.Clear();
        if (c.opens)
            BattleLinks::SetResultsOpener([opens = *c.opens] { return opens; });
        else
            BattleLinks::SetResultsOpener({});
        // Entering End again from End does nothing, so the run has to leave that state before
        // OnEnd can act anew.
        battle().fsm.ChangeState(BattleState::None);
        battle().OnEnd();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the results do not open"));
    }
}

TEST_F(LinksTest, WithoutTheHudAUnitFightsWithoutBarsNumbersOrBubbles) {
    // The HUD goes before the pawn is made, so the pawn never gets a bar.
    UnitHud::Install(nullptr);
    PawnUnit* own = Own("footman", {-1, -2, 0});
    ASSERT_TRUE(own);
    own->hp = own->maxHp = 100;
    DamageArgs hit;
    hit.damage = 25;
    own->TakeDamage(hit, nullptr);
    EXPECT_FLOAT_EQ(own->hp, 75);
    EXPECT_FALSE(own->hudHp);
    for (int i = 0; i < 10; ++i) own->Surprise();
    // 75 hp are left, so this hit kills, and the second of frames that follows covers whatever the
    // death still does later.
    hit.damage = 500;
    own->TakeDamage(hit, nullptr);
    EXPECT_EQ(own->state, UnitState::Die);
    testsupport::RunFrames(60);
    EXPECT_EQ(HUD::Instance(), nullptr) << "nothing made a HUD";
}

TEST_F(LinksTest, ADoorWithoutTheBubbleTemplateOpensAndClosesWithoutOne) {
    const engine::Template* registered = engine::Templates::Find(DoorBubble::kTemplate);
    ASSERT_NE(registered, nullptr) << "the bare battle draws the battle UI's bubbles";
    // A copy is taken because the pointer leads into the registry and must not be used after
    // Unregister.
    engine::Template bubble = *registered;
    engine::Templates::Unregister(DoorBubble::kTemplate);
    DoorComponent& exit = BuildRoomWithAnExit();
    for (auto& door : MapControl::Instance()->doorList) EXPECT_FALSE(door->hudGateBubble);
    engine::Task<> opened = MapControl::Instance()->DoorsAnimationAsync(false, true);
    testsupport::RunFrames(25);
    EXPECT_TRUE(opened.IsCompleted());
    EXPECT_TRUE(exit.isOpen());
    EXPECT_TRUE(exit.bubbleShown()) << "the door still knows what it would show";
    exit.Select();
    EXPECT_TRUE(exit.selected());
    // Puts the template back under its address for whatever needs it afterwards.
    engine::Templates::Register(bubble.address, bubble.build, bubble.ui);
}

}  // namespace
