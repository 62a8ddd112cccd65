// The battle run: loading, the campfire, the fight's two ends, the boss room, and the visible failures.
#include "battle/run/battle_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/items/battle_item_system.h"
#include "battle/map/door_component.h"
#include "battle/map/map_control.h"
#include "core/events/event_manager.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "lobby/levels/level_system.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/log_recorder.h"

namespace {

using battletest::BattleTest;
using ::testing::HasSubstr;

/// Counts one battle UI event and remembers the time and the payload's hand size of the last one.
class Heard : public engine::Component {
public:
    int count = 0;
    // A value from before any event: if the event never comes, subtracting a start time gives a
    // negative span, so a check for a minimum delay fails.
    double lastTime = -1;
    // Also 0 when the event came without arguments or without a card list, so read it together
    // with count.
    size_t lastHand = 0;
    std::string message;
    // Counting starts with this call, so a test has to listen before it takes the step that may
    // raise the event.
    void Listen(const char* key) { EventManager::StartListening<BattleUIArgs>(key, this, &Heard::On); }
    // The failure event carries another payload type, so it gets its own handler. That handler
    // fills count and message and leaves lastTime and lastHand at their starting values.
    void ListenFailure() {
        EventManager::StartListening<BattleFailedArgs>(BattleUIEvents::EVENT_BATTLE_FAILED_UI, this, &Heard::OnFailed);
    }
    void On(BattleUIArgs* args) {
        ++count;
        lastTime = engine::Time::timeAsDouble();
        // The size is taken while the event is handled, so later changes to the hand do not alter
        // what the test compares.
        lastHand = args && args->cardList ? args->cardList->size() : 0;
    }
    void OnFailed(BattleFailedArgs* args) {
        ++count;
        // Without arguments the message becomes empty, and a substring check on it fails instead
        // of reading through null.
        message = args ? args->message : "";
    }
};

// Adds listeners and shortcuts for driving a run to the shared battle fixture, which supplies
// battle() and field(). The tests call the run's steps directly where a player or a finished fight
// would trigger them.
class RunTest : public BattleTest {
protected:
    // The listener sits on a game object of its own, named after the key. The caller gets a
    // reference to the component and does not own it.
    Heard& Hear(const char* key) {
        auto& h = engine::GameObject::Create(std::string("Heard:") + key).AddComponent<Heard>();
        h.Listen(key);
        return h;
    }
    Heard& HearFailure() {
        auto& h = engine::GameObject::Create("Heard:failure").AddComponent<Heard>();
        h.ListenFailure();
        return h;
    }
    // The frame budget is an upper limit, not a fixed wait: at the 60 frames per second these
    // tests count with, 300 frames allow five seconds. The text names what was awaited.
    bool RunUntilState(BattleState s, int frames, const char* what) {
        return testsupport::RunUntil([&] { return battle().GetState() == s; }, frames, what);
    }
    /// Loads a run and plays the campfire through to the door of room 2.
    void ThroughTheCampfire() {
        // An ASSERT that fails in this helper returns only from the helper. The calling test runs
        // on to its own next state check.
        battle().OnLoadingBattle();
        ASSERT_TRUE(RunUntilState(BattleState::Ready, 300, "room 1"));
        // Ready alone is too early, because the cards are offered only some time after that state
        // is reached. Both a filled hand and a run waiting for the player are required before
        // choosing.
        ASSERT_TRUE(testsupport::RunUntil([&] { return !battle().cardList->empty() && battle().awaitingPlayer(); }, 300,
                                          "the card offer"));
        // Plays the player's part in the run's own order: open the card selection, go on to the
        // doors, then take the first door on offer.
        battle().OnSelect();
        battle().OnSelectDoor();
        battle().DetermineRoomType(BattleContext::DoorChoice1().doorType);
    }
};

TEST_F(RunTest, TheRunLoadsForTwoSecondsAndOpensWithACampfireAndItsCardChest) {
    // Both listeners exist before loading starts, so neither event can be missed.
    Heard& ready = Hear(BattleUIEvents::EVENT_BATTLE_READY_UI);
    Heard& offer = Hear(BattleUIEvents::EVENT_BATTLE_CARDADD_UI);
    double start = engine::Time::timeAsDouble();
    battle().OnLoadingBattle();
    // Ten seconds at most, for the two seconds of loading and the opening of the room that
    // follows.
    ASSERT_TRUE(testsupport::RunUntil([&] { return offer.count > 0; }, 600, "the card offer"));
    // The small allowance absorbs rounding in the summed frame times. There is no upper bound
    // here, only a minimum loading time.
    EXPECT_GE(ready.lastTime - start, 2.0 - 1e-6);  // the data is ready at once; the loading still lasts
    EXPECT_EQ(BattleContext::battleRoom, 1);
    EXPECT_EQ(BattleContext::RoomType(), BattleRoomType::Campfire);
    EXPECT_EQ(offer.lastHand, 2u);
    EXPECT_TRUE(BattleContext::EnemyArray()->empty());
    EXPECT_EQ(battle().GetState(), BattleState::Ready);  // it waits there for the player's choice
    // The chest opened only once the exit doors had.
    DoorComponent* exit = MapControl::Instance()->FindDoor(BattleContext::DoorChoice1().doorType, false);
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->isOpen());
    EXPECT_FALSE(field().MyUnits.empty());
}

TEST_F(RunTest, TheLastRoomIsTheBossInANormalRunAndInTheTutorial) {
    // The room is the one whose doors are being decided, not the one behind them.
    struct Case {
        bool tutorial;
        int room;
    };
    // The boss waits behind the doors of the room before the maximum: room 11 of 12 in a normal
    // run, room 7 of 8 in the tutorial.
    for (Case c : {Case{false, 11}, Case{true, 7}}) {
        // Clears what the previous case left behind before the maximum and the room are set for
        // this one.
        BattleContext::BattleReset();
        BattleContext::BattleRoomMax = c.tutorial ? 8 : 12;
        BattleContext::battleRoom = c.room;
        battle().DetermineDoors();
        // The boss comes as the only way on: the first door is the top one, and no second door is
        // offered.
        EXPECT_EQ(BattleContext::DoorChoice1(), DoorChoice(DoorType::Top, BattleRoomType::Boss)) << c.room;
        EXPECT_FALSE(BattleContext::isDoubleDoor);
        BattleContext::battleRoom = c.room - 1;  // the room before offers no boss
        battle().DetermineDoors();
        EXPECT_NE(BattleContext::DoorChoice1().roomType, BattleRoomType::Boss);
    }
    // The loop sets the tutorial's maximum by hand; this checks that starting the tutorial really
    // sets the same 8.
    battle().OnTutBattle();
    EXPECT_EQ(BattleContext::BattleRoomMax, 8);
}

TEST_F(RunTest, WinningTheBossEndsTheRunAfterASecondAWonMonsterRoomOffersCards) {
    battle().OnLoadingBattle();
    ASSERT_TRUE(RunUntilState(BattleState::Ready, 300, "room 1"));
    Heard& offer = Hear(BattleUIEvents::EVENT_BATTLE_CARDADD_UI);
    // Lets the campfire's own offer pass first. The count taken next then includes it, and a later
    // rise must come from the monster room.
    testsupport::RunUntil([&] { return offer.count > 0; }, 300, "the campfire's cards");
    int offers = offer.count;
    // A won monster room: cards (none held, so 2) after the doors and the chest; the run goes on.
    BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType, BattleRoomData(BattleRoomType::Monster, DoorType::Top));
    // Puts the room back to a fight still undecided, since the test reports the result itself
    // instead of fighting.
    BattleContext::isEnd = false;
    battle().OnWin();
    ASSERT_TRUE(testsupport::RunUntil([&] { return offer.count > offers; }, 120, "the monster room's cards"));
    EXPECT_EQ(offer.lastHand, 2u);
    EXPECT_NE(battle().GetState(), BattleState::End);
    // The boss: a second later the run is over.
    BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType, BattleRoomData(BattleRoomType::Boss, DoorType::Top));
    BattleContext::isEnd = false;
    // Read before the win is reported, so the measured second includes the whole delay.
    double won = engine::Time::timeAsDouble();
    battle().OnWin();
    battle().OnDefeat();  // the other side's last death in the same room: ignored
    ASSERT_TRUE(RunUntilState(BattleState::End, 120, "the end"));
    // The tolerance of 0.05 seconds is three frames at 60 per second, enough for the end falling
    // on a frame boundary.
    EXPECT_NEAR(engine::Time::timeAsDouble() - won, 1.0, 0.05);
    // The first result stands: the defeat reported right after the win has not overwritten it.
    EXPECT_TRUE(BattleContext::isWin);
}

TEST_F(RunTest, AWonEliteRoomGrantsARelicAtItsItemChestAndGoesStraightToTheDoors) {
    battle().OnLoadingBattle();
    ASSERT_TRUE(RunUntilState(BattleState::Ready, 300, "room 1"));
    Heard& offer = Hear(BattleUIEvents::EVENT_BATTLE_CARDADD_UI);
    ASSERT_TRUE(testsupport::RunUntil([&] { return offer.count > 0; }, 300, "the campfire's cards"));
    // The campfire has already made its offer, so the test compares against this count and not
    // against zero.
    const int offers = offer.count;
    const size_t relics = battle().battleItemSystem->itemList.size();
    BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType, BattleRoomData(BattleRoomType::Elite, DoorType::Top));
    BattleContext::isEnd = false;
    battle().OnWin();
    ASSERT_TRUE(RunUntilState(BattleState::SelectDoor, 300, "the doors after the item chest"));
    // Exactly one more, so a chest that granted its relic twice would fail as well.
    EXPECT_EQ(battle().battleItemSystem->itemList.size(), relics + 1);
    // Checked only once the doors are reached, when an offer made on the way would already have
    // been counted.
    EXPECT_EQ(offer.count, offers) << "an elite room offers no cards";
}

TEST_F(RunTest, TheCardChestOffersCardsTheRelicChestGrantsARelicAndGoesToTheDoors) {
    battle().OnLoadingBattle();
    ASSERT_TRUE(RunUntilState(BattleState::Ready, 300, "room 1"));
    Heard& offer = Hear(BattleUIEvents::EVENT_BATTLE_CARDADD_UI);
    ASSERT_TRUE(testsupport::RunUntil([&] { return offer.count > 0; }, 300, "the campfire's cards"));
    // A reference to the live list, so each size read below sees what the chests have added since.
    auto& items = battle().battleItemSystem->itemList;
    struct Case {
        BattleSpecialType special;
        bool offersCards, grantsRelic;
        BattleState after;
    } cases[] = {
        {BattleSpecialType::CardChest, true, false, BattleState::Ready},  // the player's choice comes next
        {BattleSpecialType::RelicChest, false, true, BattleState::SelectDoor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.special));
        // Both counts are read anew for each case, because the card chest before has already
        // raised the number of offers.
        const int offers = offer.count;
        const size_t relics = items.size();
        BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType,
                                        BattleRoomData(BattleRoomType::Special, DoorType::Top));
        // The room type says only that the room is special; this second update says which kind,
        // and so what its chest does.
        BattleContext::UpdateBattleData(BattleDataUpdateType::SpecialType, BattleSpecialData(c.special, 1));
        battle().OnOpenChest();
        testsupport::RunFrames(2);
        EXPECT_EQ(offer.count, offers + (c.offersCards ? 1 : 0));
        EXPECT_EQ(items.size(), relics + (c.grantsRelic ? 1 : 0));
        // The run is already Ready when the card chest opens, so for that case this shows only
        // that the state stays. The raised offer count proves that the chest worked.
        EXPECT_EQ(battle().GetState(), c.after);
    }
}

TEST_F(RunTest, LosingEndsTheRunAfterASecond) {
    battle().OnLoadingBattle();
    ASSERT_TRUE(RunUntilState(BattleState::Ready, 300, "room 1"));
    BattleContext::isEnd = false;
    double lost = engine::Time::timeAsDouble();
    battle().OnDefeat();
    // The mirror of the boss test: a win reported after the defeat in the same room must not turn
    // the result around.
    battle().OnWin();
    ASSERT_TRUE(RunUntilState(BattleState::End, 120, "the end"));
    EXPECT_NEAR(engine::Time::timeAsDouble() - lost, 1.0, 0.05);
    EXPECT_FALSE(BattleContext::isWin);
}

TEST_F(RunTest, AnEmptyEnemyArmyEndsTheRunWithAnErrorShownInsteadOfAFightNobodyCanWin) {
    // The level is copied and the copy selected, because emptying the names in place would change
    // the level data that others share.
    auto level = std::make_shared<LevelData>(*LevelSystem::Instance()->selectedLevelData);
    level->unitNames.clear();
    LevelSystem::Instance()->selectedLevelData = level;
    Heard& failed = HearFailure();
    testsupport::LogRecorder log;
    ThroughTheCampfire();
    ASSERT_TRUE(RunUntilState(BattleState::End, 600, "the failed run's end"));
    // One report for the whole failure, however many steps of the run notice the missing army.
    EXPECT_EQ(failed.count, 1);
    // The message names the room that failed, while failureReason() holds the cause. The log is
    // checked too, so the failure shows in all three places.
    EXPECT_THAT(failed.message, HasSubstr("enemy army of room 2"));
    EXPECT_THAT(battle().failureReason(), HasSubstr("empty"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "battle run failed"));
}

TEST_F(RunTest, ARunThatMakesNoProgressIsReportedAsStalled) {
    Heard& failed = HearFailure();
    ThroughTheCampfire();
    ASSERT_TRUE(RunUntilState(BattleState::Play, 900, "the fight of room 2"));
    // Every pawn stops: nobody dies, nothing happens.
    for (auto* list : {&field().MyUnits, &field().EnemyUnits})
        for (auto& p : *list)
            if (PawnUnit* pawn = p.get()) pawn->state = UnitState::None;
    // The budget is 61 seconds of frames, so the stall time has to run out within it.
    ASSERT_TRUE(RunUntilState(BattleState::End, static_cast<int>(61 * 60), "the stall report"));
    EXPECT_EQ(failed.count, 1);
    EXPECT_THAT(failed.message, HasSubstr("stalled"));
    EXPECT_GE(battle().secondsWithoutProgress(), 0);
}

TEST_F(RunTest, WithNoOwnPawnLeftTheCardsThatNeedPawnsGoAndAnEmptyHandGoesOnToTheDoors) {
    battle().OnLoadingBattle();
    ASSERT_TRUE(RunUntilState(BattleState::Ready, 300, "room 1"));
    ASSERT_TRUE(testsupport::RunUntil([&] { return !battle().cardList->empty() && battle().awaitingPlayer(); }, 300,
                                      "the card offer"));
    // Replaces the whole hand, so cards left from the offer or the previous step do not affect the
    // result.
    auto hand = [&](std::initializer_list<const char*> names) {
        battle().cardList->clear();
        for (const char* name : names) battle().AddCard(name, "footman", 0);
    };
    // Keeps the order of the hand, which ElementsAre compares too: filtering must not reorder the
    // cards that stay.
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& c : *battle().cardList) out.push_back(c->cardData->cardName);
        return out;
    };
    // With pawns on the field every card stays.
    hand({"card_add_buff_common", "card_copy_common"});
    battle().OnSelect();
    EXPECT_EQ(battle().GetState(), BattleState::Select);
    EXPECT_THAT(names(), ::testing::ElementsAre("card_add_buff_common", "card_copy_common"));
    // Without them: a copy card is played anywhere and stays; the others go.
    battle().OnSelectDoor();
    // The field is emptied before OnSelect runs, because that call decides which cards can still
    // be played.
    field().OnClear();
    hand({"card_add_buff_common", "card_copy_common", "card_rank_up_common"});
    battle().OnSelect();
    EXPECT_EQ(battle().GetState(), BattleState::Select);
    EXPECT_THAT(names(), ::testing::ElementsAre("card_copy_common"));
    // One playable card is enough to keep the run waiting for the player.
    EXPECT_TRUE(battle().awaitingPlayer());
    // Nothing left to play: on to the doors at once.
    battle().OnSelectDoor();
    // Despite its name, card_add_pawn_common is dropped as well when no own pawn is left, so
    // neither of these cards remains.
    hand({"card_add_pawn_common", "card_rank_up_rare"});
    battle().OnSelect();
    // No frame is stepped in between: OnSelect itself moves on to the doors.
    EXPECT_EQ(battle().GetState(), BattleState::SelectDoor);
    EXPECT_TRUE(battle().cardList->empty());
}

TEST_F(RunTest, AFightLongerThanTheStallTimeWithoutADeathGoesOnWhileBlowsLand) {
    Heard& failed = HearFailure();
    ThroughTheCampfire();
    ASSERT_TRUE(RunUntilState(BattleState::Play, 900, "the fight of room 2"));
    // As against a boss that takes long to wear down: nobody falls, but the blows keep landing.
    for (auto* list : {&field().MyUnits, &field().EnemyUnits})
        for (auto& p : *list)
            if (PawnUnit* pawn = p.get()) pawn->hp = pawn->maxHp = 1e9f;
    // Ten seconds past the limit, so a stall clock that ignored the blows would have ended the run
    // by now.
    testsupport::RunFrames(static_cast<int>((BattleSystem::kStallSeconds + 10) * 60));
    EXPECT_EQ(battle().GetState(), BattleState::Play);
    EXPECT_EQ(failed.count, 0) << failed.message;
    // The clock is not merely below its limit: the last blow counted as progress less than five
    // seconds ago.
    EXPECT_LT(battle().secondsWithoutProgress(), 5);
}

TEST_F(RunTest, ASpecialRoomsPanelWaitsForThePlayerLongerThanTheStallTime) {
    Heard& failed = HearFailure();
    ThroughTheCampfire();
    // The room is exchanged during the walk out, after the door has been taken and before the next
    // room opens.
    ASSERT_TRUE(RunUntilState(BattleState::Leave, 600, "the walk out of room 1"));
    // The door taken leads to a sacrifice, whose panel asks the player to give pawns or leave.
    BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType,
                                    BattleRoomData(BattleRoomType::Special, BattleContext::CloseDoorType()));
    BattleContext::UpdateBattleData(BattleDataUpdateType::SpecialType,
                                    BattleSpecialData(BattleSpecialType::Sacrifice, BattleContext::battleRoom));
    ASSERT_TRUE(RunUntilState(BattleState::Special, 900, "the sacrifice room"));
    testsupport::RunFrames(static_cast<int>((BattleSystem::kStallSeconds + 10) * 60));
    EXPECT_EQ(battle().GetState(), BattleState::Special);
    // Waiting for the player is what sets this quiet time apart from a stall, where the same
    // silence ends the run.
    EXPECT_TRUE(battle().awaitingPlayer());
    EXPECT_EQ(failed.count, 0) << failed.message;
}

TEST_F(RunTest, APawnWithoutATemplateIsLeftOutWithAnError) {
    testsupport::LogRecorder log;
    auto record = std::make_shared<BattlePawnData>();
    record->unitName = "footman";
    record->stage = 9;  // no template for that stage
    record->lv = 1;
    // Runs the asynchronous call to its end, so the result can be checked on the next line.
    engine::Ref<PawnUnit> pawn = engine::RunSync(field().OnAddPawn({0, 0, 0}, record, false));
    EXPECT_FALSE(pawn);
    // The failed pawn leaves no empty entry on the list either.
    EXPECT_TRUE(field().MyUnits.empty());
    // The template's name joins unit name and stage, so the message shows which one was looked
    // for.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no pawn template 'footman_9'"));
}

}  // namespace
