// The battle screen answering the battle the way a player sees it: the room progress, the door buttons over
// the map's doors, the banner between rooms, the special-room panels with their prices and buttons, and the
// relic bar with its description bubble. Taps go through the engine's input queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/items/battle_item_system.h"
#include "battle/map/door_arrow.h"
#include "battle/map/door_component.h"
#include "battle/rooms/battle_room_system.h"
#include "battle_ui/main/ui_battle_next_room.h"
#include "battle_ui/main/ui_battle_round.h"
#include "battle_ui/rooms/ui_battle_item.h"
#include "battle_ui/rooms/ui_battle_item_control.h"
#include "battle_ui/rooms/ui_battle_special_select.h"
#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "core/flow/game.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/battle_ui/battle_ui_fixture.h"
#include "ui/common/ui_build.h"

namespace {

using battleuitest::BattleUITest;

// Reads activity through the whole parent chain, so an object that is active itself but sits under
// a hidden parent counts as not shown. Null counts as not shown too, which lets the tests pass a
// pointer straight from get().
bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
// Takes the first Text found on the object or below it. A null component or one without a label
// gives an empty string, so a missing label fails the comparison in the test instead of crashing
// it.
std::string TextIn(const engine::Component* c) {
    const engine::Text* t = c ? c->gameObject().GetComponentInChildren<engine::Text>() : nullptr;
    return t ? t->text() : std::string();
}
std::string TextIn(const engine::GameObject* go) {
    const engine::Text* t = go ? go->GetComponentInChildren<engine::Text>() : nullptr;
    return t ? t->text() : std::string();
}
engine::Vec2 Centre(const engine::Component& c) { return testsupport::ScreenCenterOf(c.gameObject()); }

// Adds helpers to the fixture for driving the battle and finding things on screen. They go through
// main, which SetUp fills in, so they hold only while the battle page exists.
class BattleScreenTest : public BattleUITest {
protected:
    UIBattleNextRoom& doors() { return *main->uiBattleNextRoom; }
    UIBattleItemControl& items() { return *main->itemControl; }
    // Stores the door offer in the battle context, with the bottom door as the way in. With two
    // doors, a goes to the top left and b to the top right. With one, a goes to the top door and b
    // is dropped, the second choice being filled with None.
    void Offer(bool twoDoors, BattleRoomType a, BattleRoomType b) {
        BattleContext::UpdateBattleData(BattleDataUpdateType::DoorState,
                                        twoDoors
                                            ? DoorStateData(DoorType::Bottom, true, DoorChoice(DoorType::Top_Left, a),
                                                            DoorChoice(DoorType::Top_Right, b))
                                            : DoorStateData(DoorType::Bottom, false, DoorChoice(DoorType::Top, a),
                                                            DoorChoice(DoorType::None, BattleRoomType::None)));
    }
    // Projects the door's world position through the main camera as it stands now, so the result
    // is worth comparing only once the camera has stopped moving. A missing door is reported and
    // the world origin used instead, since a gtest ASSERT cannot be used in a function that
    // returns a value.
    engine::Vec2 DoorOnScreen(DoorType type) {
        DoorComponent* door = MapControl::Instance()->FindDoor(type, false);
        EXPECT_NE(door, nullptr) << EnumName(type);
        engine::Vec3 s =
            engine::Camera::main()->WorldToScreenPoint(door ? door->transform().position() : engine::Vec3{});
        return {s.x, s.y};
    }
    /// Enters a special room's offer of `type` as the battle does once the party has walked in.
    void EnterSpecial(BattleSpecialType type) {
        // The special type and the room type are both stored before the state changes, so the
        // Special state finds them in place when it starts.
        BattleContext::UpdateBattleData(BattleDataUpdateType::SpecialType, BattleSpecialData(type, 1));
        BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType,
                                        BattleRoomData(BattleRoomType::Special, DoorType::Top));
        battle().fsm.ChangeState(BattleState::Special);
        testsupport::RunFrames(90);  // the doors open, the offer comes, the panel slides in
    }
    // Looks through the four special-room panels and returns the first one shown. The result is
    // null when none is open, so callers check it before use.
    UIBattleSpecialSelect* ShownPanel() {
        for (UIBattleSpecialSelect* p : {items().selectShop.get(), items().selectThief.get(),
                                         items().selectSpring.get(), items().selectSacrifice.get()})
            if (Shown(p)) return p;
        return nullptr;
    }
    // Looks the relic up with at(), so a misspelt name fails on the spot instead of giving an
    // empty entry.
    static std::shared_ptr<const BattleItemArgs> Relic(const std::string& name) {
        return GameData::AllBattleItemData().dictBattleItem.at(name);
    }
};

// Room 1 gives an empty bar, room 12 a full one, and room 6 gives (6 - 1) / (12 - 1) = 5/11. The
// marker is expected only between the two ends.
TEST_F(BattleScreenTest, TheRoomProgressFollowsTheRoomWithTheMarkerAlongTheTrack) {
    // A track of zero width would put the marker at x = 0 for any room, and the position check
    // would then prove nothing.
    float w = main->barRect->rect().width;
    ASSERT_GT(w, 0);
    struct Case {
        int room;
        bool marker;
        float fill;
    };
    for (Case c : {Case{1, false, 0}, Case{6, true, 5.0f / 11}, Case{12, false, 1}}) {
        BattleContext::battleRoom = c.room;
        BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType,
                                        BattleRoomData(BattleRoomType::Monster, DoorType::Top));
        // No frame runs between this event and the checks, so the bar and marker must be up to
        // date by the time the event call returns.
        EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_START_UI, BattleUIArgs());
        EXPECT_EQ(main->sign->gameObject().activeSelf(), c.marker) << "room " << c.room;
        EXPECT_FLOAT_EQ(main->bar->fillAmount(), c.fill) << "room " << c.room;
        // Local x is measured from the middle of the track, hence the half width taken off. In
        // room 6 that is 5/11 w - 1/2 w, about -0.045 w, just left of the middle.
        if (c.marker) { EXPECT_NEAR(main->sign->localPosition().x, c.fill * w - 0.5f * w, 1e-3f); }
    }
    EXPECT_EQ(UIBattleMain::RoomIconName(BattleRoomType::Elite), "room_elite");
    EXPECT_EQ(UIBattleMain::RoomIconName(BattleRoomType::Special), UIBattleMain::kSpecialRoomIcon);
    EXPECT_FLOAT_EQ(UIBattleMain::RoomProgress(1, 1), 1) << "a run of one room divides by nothing";
}

// Follows the bar from its resting place at y = 0 to the card-choice height and back. Each slide
// gets 25 frames, about 0.42 s, to finish before the exact position is compared.
TEST_F(BattleScreenTest, TheTopBarSlidesUpForTheCardChoiceAndBackForTheDoors) {
    EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_START_INIT_UI, BattleUIArgs());
    EXPECT_EQ(main->uiTop->anchoredPosition.y, 0);
    CardPhase();
    testsupport::RunFrames(25);
    EXPECT_FLOAT_EQ(main->uiTop->anchoredPosition.y, UIBattleMain::kTopSelectY);
    BattleUIArgs doors;
    // The refresh event carries this flag to say that the door choice comes next, which is what
    // brings the bar down again.
    doors.isShowNextRound = true;
    EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_NEXT_REFRESH_UI, &doors);
    testsupport::RunFrames(25);
    EXPECT_FLOAT_EQ(main->uiTop->anchoredPosition.y, 0);
}

// The parameter is the number of doors: true offers two, false one. Deriving from BattleScreenTest
// as well gives the parameterised tests all of its helpers.
class DoorChoiceTest : public BattleScreenTest, public ::testing::WithParamInterface<bool> {};

// Walks the door choice through its stages: waiting, fading in without taking taps, ready and
// placed over the doors, then taken. The frame counts depend on one another, because each check
// must fall inside its own stage.
TEST_P(DoorChoiceTest, DoorButtonsComeOverTheOfferedDoorsAndATapTakesThatDoorOnce) {
    {
        bool two = GetParam();
        // The two doors lead to different room types, so the room type read back later tells which
        // door was taken.
        Offer(two, BattleRoomType::Monster, BattleRoomType::Random);
        BuildRoom(BattleRoomType::Monster);
        EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_START_INIT_UI, BattleUIArgs());
        battle().fsm.ChangeState(BattleState::SelectDoor);
        testsupport::RunFrames(12);  // 0.2 s: still waiting
        EXPECT_FALSE(Shown(doors().btn1.get()));
        testsupport::RunFrames(12);  // 0.4 s: fading in, no taps yet
        ASSERT_TRUE(Shown(doors().btn1.get()));
        EXPECT_EQ(Shown(doors().btn2.get()), two);
        // A button is already visible at this stage but must not be interactable, so visibility
        // alone does not mean that a tap counts.
        EXPECT_FALSE(doors().btn1->GetComponent<engine::Button>()->IsInteractable());
        EXPECT_TRUE(Shown(doors().arrow1.get()));
        testsupport::TapAt(testsupport::ScreenCenterOf(*doors().btn1));  // mid-fade: nothing
        EXPECT_EQ(battle().GetState(), BattleState::SelectDoor);
        testsupport::RunFrames(30);
        EXPECT_TRUE(doors().btn1->GetComponent<engine::Button>()->IsInteractable());
        // The camera has settled: the buttons stand over their doors.
        engine::Vec2 at = testsupport::ScreenCenterOf(*doors().btn1);
        // The first button belongs to the top left door when there are two and to the top door
        // when there is one. The positions are compared within one pixel because both come from
        // float projections.
        engine::Vec2 door = DoorOnScreen(two ? DoorType::Top_Left : DoorType::Top);
        EXPECT_NEAR(at.x, door.x, 1);
        EXPECT_NEAR(at.y, door.y, 1);
        if (two) {
            engine::Vec2 second = DoorOnScreen(DoorType::Top_Right);
            EXPECT_NEAR(testsupport::ScreenCenterOf(*doors().btn2).x, second.x, 1);
            EXPECT_NEAR(testsupport::ScreenCenterOf(*doors().btn2).y, second.y, 1);
        }

        // The second door (or the arrow under the only one) takes the tap; the choice is made once.
        if (two)
            testsupport::TapAt(testsupport::ScreenCenterOf(*doors().btn2));
        else
            testsupport::TapAt(testsupport::ScreenCenterOf(*doors().arrow1));
        // With two doors the right-hand one is tapped, and it carries Random. With one door the
        // arrow stands for the Monster door.
        BattleRoomType chosen = two ? BattleRoomType::Random : BattleRoomType::Monster;
        EXPECT_EQ(BattleContext::RoomType(), chosen);
        EXPECT_NE(battle().GetState(), BattleState::SelectDoor);
        EXPECT_FALSE(Shown(doors().btn1.get())) << "the battle left the door choice and the buttons went";
        EXPECT_FALSE(Shown(doors().arrow1.get()));
        // The arrow is animated while it shows. Hiding it must also end that tween, or it would go
        // on moving a hidden transform.
        EXPECT_FALSE(engine::Tween::IsTweening(&doors().arrow1->transform()));
        // Called directly because the hidden button can no longer be tapped. With two doors, the
        // first one leads to Monster, so accepting this pick would overwrite the Random already
        // chosen.
        doors().OnBtn1();  // a pick while the first is under way
        EXPECT_EQ(BattleContext::RoomType(), chosen) << "the door taken stays taken";
    }
}

// Covers the arrows that stand in the room at the doors themselves, apart from the page's buttons.
// They must stay hidden while doors are merely open, appear in SelectDoor and go once a door is
// taken.
TEST_P(DoorChoiceTest, AnArrowInTheRoomTakesItsDoorOnceAndShowsOnlyWhileDoorsAreChosen) {
    const bool two = GetParam();
    Offer(two, BattleRoomType::Monster, BattleRoomType::Random);
    BuildRoom(BattleRoomType::Monster);
    EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_START_INIT_UI, BattleUIArgs());
    std::vector<DoorComponent*> exits;
    // The exits are collected left before right, so exits.back() is the top right door when there
    // are two and the single top door otherwise.
    for (DoorType type : two ? std::vector{DoorType::Top_Left, DoorType::Top_Right} : std::vector{DoorType::Top}) {
        DoorComponent* door = MapControl::Instance()->FindDoor(type, false);
        ASSERT_NE(door, nullptr) << EnumName(type);
        ASSERT_NE(door->arrow.get(), nullptr) << "every exit has its arrow";
        exits.push_back(door);
    }
    DoorComponent* entrance = MapControl::Instance()->FindDoor(DoorType::Bottom, true);
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(entrance->arrow.get(), nullptr) << "nobody chooses the way in";
    // Counts anew on each call, so the same lambda serves before, during and after the choice.
    auto arrowsShown = [&] {
        int n = 0;
        for (DoorComponent* d : exits) n += Shown(d->arrow.get()) ? 1 : 0;
        return n;
    };
    // Open exits in a fight are not to be chosen: no arrow.
    for (DoorComponent* d : exits) d->OnOpen();
    testsupport::RunFrames(60);
    // Makes sure that the doors really are open, so the zero count that follows is not simply the
    // result of closed doors.
    ASSERT_TRUE(exits[0]->isOpen());
    EXPECT_EQ(arrowsShown(), 0);

    battle().fsm.ChangeState(BattleState::SelectDoor);
    testsupport::RunFrames(60);
    ASSERT_EQ(battle().GetState(), BattleState::SelectDoor);
    EXPECT_EQ(arrowsShown(), static_cast<int>(exits.size()));

    // The last exit's arrow, tapped in the room: the same answer as its button.
    DoorComponent* tapped = exits.back();
    engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(tapped->arrow->transform().position());
    const engine::Vec2 at{s.x, s.y};
    // A page element under this point could take the tap first, and the test might then pass
    // without the arrow having done anything.
    EXPECT_TRUE(engine::UISystem::RaycastAll(at).empty()) << "the arrow lies clear of the page's buttons";
    testsupport::TapAt(at);
    EXPECT_EQ(BattleContext::RoomType(), two ? BattleRoomType::Random : BattleRoomType::Monster);
    // The door taken is also recorded as the door type to close, so both the room type and this
    // value must match the tapped exit.
    EXPECT_EQ(BattleContext::CloseDoorType(), tapped->doorType());
    EXPECT_TRUE(tapped->selected());
    EXPECT_NE(battle().GetState(), BattleState::SelectDoor);
    testsupport::RunFrames(2);
    EXPECT_EQ(arrowsShown(), 0) << "the choice is made: the arrows go";

    // A second tap, on the same arrow or another door's, changes nothing.
    testsupport::TapAt(at);
    // With two doors this is the other exit, which leads to Monster, so taking it would change
    // both values checked below. With one door it is the same exit again.
    exits.front()->OnArrow();
    EXPECT_EQ(BattleContext::RoomType(), two ? BattleRoomType::Random : BattleRoomType::Monster);
    EXPECT_EQ(BattleContext::CloseDoorType(), tapped->doorType());
}

// The probe stands at (2, 3) with its x scale doubled. A point 1.7 to either side is inside and
// one 1.9 away is outside, so the unscaled half width lies between 0.85 and 0.95. Upwards 0.8 is
// inside, while 1 below is outside.
TEST_F(BattleScreenTest, ADoorArrowsTapAreaIsABoxAroundItScaledWithIt) {
    engine::GameObject& go = engine::GameObject::Create("ArrowProbe");
    go.transform().SetPosition({2, 3, 0});
    go.transform().SetLocalScale({2, 1, 1});
    auto& arrow = go.AddComponent<DoorArrow>();
    struct Case {
        engine::Vec2 world;
        bool inside;
    } cases[] = {{{2, 3}, true}, {{3.7f, 3.8f}, true}, {{3.9f, 3}, false}, {{2, 2}, false}, {{0.3f, 3}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(arrow.Contains(c.world), c.inside) << c.world.x << "," << c.world.y;
    EXPECT_FALSE(arrow.OnTap({0, 0})) << "an arrow of no door takes nothing";
    engine::Object::Destroy(go);
}

// Bool() supplies false and true, so both parameterised tests run once with one door and once with
// two.
INSTANTIATE_TEST_SUITE_P(OneAndTwoDoors, DoorChoiceTest, ::testing::Bool());

// Hides the banner in the middle of its fade-in, then shows it again to check that the interrupted
// fade leaves nothing behind that would stop it from reaching full opacity.
TEST_F(BattleScreenTest, TheBannerFadesInAndOutAndAHideDuringTheFadeStartsFromWhereItIs) {
    UIBattleRound& banner = *main->uiBattleRound;
    EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_NEXTROUNG_UI, BattleUIArgs());
    EXPECT_TRUE(Shown(&banner));
    EXPECT_EQ(banner.canvasGroup->alpha(), 0);
    // Nine frames are about 0.15 s, which lands inside the fade: the alpha has clearly left 0 but
    // has not yet reached 1.
    testsupport::RunFrames(9);
    float mid = banner.canvasGroup->alpha();
    EXPECT_GT(mid, 0.2f);
    EXPECT_LT(mid, 1);
    banner.Hide();
    testsupport::RunFrames(1);
    EXPECT_LE(banner.canvasGroup->alpha(), mid) << "no jump back to 1";
    testsupport::RunFrames(20);
    EXPECT_FALSE(Shown(&banner));
    banner.Show();
    testsupport::RunFrames(20);
    EXPECT_FLOAT_EQ(banner.canvasGroup->alpha(), 1);
    EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_START_UI, BattleUIArgs());  // the room starts
    testsupport::RunFrames(20);
    EXPECT_FALSE(Shown(&banner));
}

// Runs six visits in one battle, covering refusals and acceptances. Relics gained in one case stay
// for the next, so relic and pawn counts are compared with values taken within the same case.
TEST_F(BattleScreenTest, EachSpecialRoomShowsItsPanelWithPricesAndItsButtonsAnswerTheBattle) {
    BuildRoom(BattleRoomType::Special, BattleSpecialType::Merchant);
    Own("footman", {-1, -2, 0});
    Own("footman", {1, -2, 0});
    // One fallen footman for the spring.
    auto fallen = std::make_shared<BattlePawnData>();
    // The spring needs a dead pawn to revive. One is enough for both spring cases, because the
    // first visit leaves without reviving and the second brings it back.
    fallen->unitArgs = GameData::AllUnit().at("footman");
    fallen->unitName = "footman";
    fallen->stage = 1;
    fallen->lv = 1;
    fallen->buffList = std::make_shared<BuffList>(fallen->unitArgs->GetBuffList());
    BattleContext::deadUnits->push_back(fallen);
    struct Case {
        BattleSpecialType type;
        int coins;
        bool affordable;  // the first button shows (else its greyed look-alike)
        bool takeFirst;   // tap the first button (else the second)
    };
    for (Case c :
         {Case{BattleSpecialType::Spring, 3, false, false}, Case{BattleSpecialType::Spring, 200, true, true},
          Case{BattleSpecialType::Merchant, 0, false, false}, Case{BattleSpecialType::Merchant, 500, true, true},
          Case{BattleSpecialType::Sacrifice, 0, true, false}, Case{BattleSpecialType::Thief, 0, true, true}}) {
        SCOPED_TRACE(std::string(EnumName(c.type)) + " with " + std::to_string(c.coins) + " coins");
        // Coins are set afresh for each case, so what an earlier case paid has no influence on
        // this one.
        BattleContext::SetBattleCoin(c.coins);
        size_t relics = battle().battleItemSystem->itemList.size();
        EnterSpecial(c.type);
        UIBattleSpecialSelect* panel = ShownPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_FLOAT_EQ(items().contorl->anchoredPosition.y, 0) << "slid in";
        // The first button and its greyed twin exclude each other: one of them shows in each case,
        // while the second button shows in all of them.
        EXPECT_EQ(Shown(panel->btn1.get()), c.affordable);
        EXPECT_EQ(Shown(panel->btnNoAllow.get()), !c.affordable);
        EXPECT_TRUE(Shown(panel->btn2.get()));
        // The label is read from whichever of the two is showing. For an offer out of reach this
        // line gives an empty string, and the next one fills in the greyed button's text.
        std::string first = TextIn(c.affordable ? static_cast<engine::Component*>(panel->btn1.get()) : nullptr);
        if (!c.affordable) first = TextIn(panel->btnNoAllow.get());
        // Stays 0 for the thief and the sacrifice, so the coin check after the tap expects no
        // payment there.
        int price = 0;
        if (c.type == BattleSpecialType::Merchant || c.type == BattleSpecialType::Spring) {
            // The price stands last on the first button (the spring's says first how many pawns it revives).
            auto digits = first.find_last_not_of("0123456789") + 1;
            ASSERT_NE(digits, std::string::npos) << "'" << first << "'";
            // Reads the run of digits at the end of the label. For "Buy for 9" the last character
            // that is no digit is the space at index 7, so digits is 8 and the price is 9.
            price = std::stoi(first.substr(digits));
            EXPECT_GE(price, BattleRoomSystem::kMinPrice);
            // The spring's cost is worked out from the coins held, so it must be compared with the
            // amount from before the payment.
            if (c.type == BattleSpecialType::Spring) { EXPECT_EQ(price, BattleRoomSystem::SpringCost(c.coins)); }
            EXPECT_EQ(c.affordable, c.coins >= price);
        }
        if (c.type == BattleSpecialType::Thief) { EXPECT_EQ(first, "Take it"); }
        if (c.type != BattleSpecialType::Spring) {
            ASSERT_NE(battle().battleRoomSystem->currentSelectItem, nullptr);
            EXPECT_EQ(panel->itemInfo->text(), battle().battleRoomSystem->currentSelectItem->itemDescription);
        }
        EXPECT_EQ(TextIn(panel->btn2.get()), c.type == BattleSpecialType::Thief ? "Walk away" : "Leave");

        int own = OwnCount();
        testsupport::TapAt(Centre(c.takeFirst ? *panel->btn1 : *panel->btn2));
        if (c.type == BattleSpecialType::Spring) { EXPECT_EQ(OwnCount(), own + (c.takeFirst ? 1 : 0)) << "revived"; }
        EXPECT_EQ(battle().GetState(), BattleState::SelectDoor) << "every answer moves on to the doors";
        EXPECT_EQ(BattleContext::battleCoin, c.takeFirst ? c.coins - price : c.coins);
        // In these cases accepting the merchant's or the thief's offer adds a relic. The spring
        // gives back a pawn instead, and the sacrifice is declined.
        bool gained = c.takeFirst && c.type != BattleSpecialType::Spring;
        EXPECT_EQ(battle().battleItemSystem->itemList.size(), relics + (gained ? 1 : 0));
        EXPECT_EQ(items().Icons().size(), relics + (gained ? 1 : 0)) << "the relic bar follows";
        testsupport::TapAt(Centre(*panel->btn2));  // the panel is going: a second answer does nothing
        EXPECT_EQ(BattleContext::battleCoin, c.takeFirst ? c.coins - price : c.coins);
        testsupport::RunFrames(15);
        EXPECT_FALSE(Shown(items().select.get())) << "slid out";
        // Leaves the door choice and lets two frames pass, so the next case enters Special from
        // None and not from the state this one ended in.
        battle().fsm.ChangeState(BattleState::None);
        testsupport::RunFrames(2);
    }
}

TEST_F(BattleScreenTest, ChestRoomsOpenNoPanelAndPanelButtonsAreSetUpAfresh) {
    for (BattleSpecialType t : {BattleSpecialType::CardChest, BattleSpecialType::RelicChest}) {
        BattleSpecialRoomArgs args;
        args.specialType = t;
        // Two actions are supplied, as for a room with two buttons, so the panel stays shut
        // because of the chest type and not for lack of actions.
        args.listAction = {[] {}, [] {}};
        EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_ROOM_SPECIAL_UI, &args);
        EXPECT_FALSE(Shown(items().select.get())) << EnumName(t);
    }
    UIBattleSpecialSelect& panel = *items().selectShop;
    // Opens the shop panel without an item. It has to be open first, because a button under a
    // hidden panel would count as not shown whatever SetButton did.
    items().ShowMerchant(nullptr, {}, {"Buy for 9", "Leave"}, true);
    int first = 0, second = 0;
    panel.SetButton({[&] { ++first; }, [&] { ++second; }});
    // Adds 10 where the earlier action adds 1, so the total tells them apart: 10 means only this
    // one ran, 11 would mean both did.
    panel.SetButton({[&] { first += 10; }});
    EXPECT_TRUE(Shown(panel.btn1.get()));
    EXPECT_FALSE(Shown(panel.btn2.get())) << "one action: one button";
    panel.btn1->Press();
    EXPECT_EQ(first, 10) << "the earlier listener is gone";
    panel.SetButton({});
    EXPECT_FALSE(Shown(panel.btn1.get()));
    EXPECT_FALSE(Shown(panel.btn2.get()));
    EXPECT_FALSE(Shown(panel.item.get())) << "nothing on offer: no picture";
}

TEST_F(BattleScreenTest, AGainedRelicFliesIntoTheBarAndItsIconOpensAndClosesTheDescription) {
    battle().battleItemSystem->AddItem("relic_lucky_coin");
    // Builds the bar from the relics already held, so the relic gained below arrives next to an
    // existing icon.
    items().Init();
    testsupport::RunFrames(2);
    ASSERT_EQ(items().Icons().size(), 1u);
    engine::GameObject& held = *items().Icons()[0];

    // A relic from a chest at the field's middle: the icon joins the bar at once, its picture travels.
    engine::Vec3 chest{0, 1, 0};
    // Two separate steps: this puts the relic into the battle's list, and the event further down
    // tells the screen to add the icon and where its flight begins.
    battle().battleItemSystem->AddItem("relic_golden_idol");
    BattleSpecialRoomArgs gained;
    gained.item = Relic("relic_golden_idol");
    gained.itemPos = chest;
    EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_ROOM_ITEM_ADD, &gained);
    ASSERT_EQ(items().Icons().size(), 2u);
    engine::GameObject& icon = *items().Icons()[1];
    // The flight moves the icon's first child and not the icon itself, so the icon can hold its
    // slot in the bar while the picture is still on its way.
    engine::Transform& picture = *icon.transform().GetChild(0);
    engine::Vec3 start = engine::Camera::main()->WorldToScreenPoint(chest);
    EXPECT_NEAR(picture.position().x, start.x, 1);
    EXPECT_NEAR(picture.position().y, start.y, 1);
    // The picture starts at double size and must be back to 1 when it reaches the slot.
    EXPECT_FLOAT_EQ(picture.localScale().x, 2);
    testsupport::RunFrames(27);  // 0.45 s: still waiting at the chest
    EXPECT_NEAR(picture.position().y, start.y, 1);
    // Together with the 27 frames before, this makes 79 frames, about 1.32 s, just past the 1.3 s
    // of waiting and flying.
    testsupport::RunFrames(52);  // 0.5 + 0.8 s
    EXPECT_FLOAT_EQ(picture.localScale().x, 1);
    EXPECT_NEAR(picture.position().x, icon.transform().position().x, 1) << "in its slot";
    EXPECT_GT(icon.transform().position().x, held.transform().position().x);

    UIBattleItemInfo& bubble = *items().itemInfo;
    testsupport::TapAt(testsupport::ScreenCenterOf(held));
    ASSERT_TRUE(items().isShowInfo);
    EXPECT_TRUE(Shown(&bubble));
    EXPECT_EQ(bubble.textName->text(), Relic("relic_lucky_coin")->itemDescription);
    testsupport::TapAt(testsupport::ScreenCenterOf(icon));  // another icon: the bubble moves to it
    EXPECT_TRUE(items().isShowInfo);
    EXPECT_EQ(bubble.textName->text(), Relic("relic_golden_idol")->itemDescription);
    EXPECT_NEAR(bubble.transform().position().x, icon.transform().position().x, 1);
    testsupport::TapAt(testsupport::ScreenCenterOf(icon));  // the same icon again: closed
    EXPECT_FALSE(items().isShowInfo);
    EXPECT_FALSE(Shown(&bubble));
    // Opens the bubble again, so that the tap beside it has something to close.
    testsupport::TapAt(testsupport::ScreenCenterOf(held));
    testsupport::TapAt({540, 900});  // the screen around it closes it too
    EXPECT_FALSE(items().isShowInfo);

    // Switches a panel on by hand so that Refresh has something to hide. The references to the
    // icons taken above are not used after this, since the bar is rebuilt.
    items().selectThief->gameObject().SetActive(true);
    items().Refresh();
    testsupport::RunFrames(1);
    EXPECT_EQ(items().Icons().size(), 2u) << "rebuilt from the run's relics";
    EXPECT_FALSE(items().selectThief->gameObject().activeSelf());
}

// Assembles the entry by hand under the battle page and fills it three times, since one entry can
// be given a new item and action while it stays in place.
TEST_F(BattleScreenTest, AnOptionEntryShowsItsItemAndItsButtonRunsOnlyTheLatestAction) {
    auto& go = engine::GameObject::CreateUI("Option", &main->transform());
    auto& option = go.AddComponent<UIBattleRoomOption>();
    option.text = &ui::Label(go, "Text", "", 30);
    option.textName = &ui::Label(go, "Name", "", 30);
    option.image = &ui::Icon(go, "Image", "", {0, 0}, {80, 80});
    option.btn = &ui::MakeButton(go);
    // Works on a copy, because the relic in the game data is shared and const. Clearing the
    // description there would affect whatever else reads it.
    auto plain = std::make_shared<BattleItemArgs>(*Relic("relic_lucky_coin"));
    plain->itemDescription.clear();
    int first = 0, second = 0;
    option.Init(plain, [&] { ++first; });
    EXPECT_EQ(option.textName->text(), "relic_lucky_coin");
    EXPECT_EQ(option.text->text(), "A relic of old times.") << "the placeholder of an item without description";
    option.Init(Relic("relic_golden_idol"), [&] { ++second; });
    EXPECT_EQ(option.text->text(), Relic("relic_golden_idol")->itemDescription);
    option.btn->Press();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // An empty action must also replace the one before it: the press may neither call the empty
    // action nor run the old one, so second stays at 1.
    option.Init(plain, {});
    option.btn->Press();  // no action: nothing runs
    EXPECT_EQ(second, 1);
}

// Covers the beginning and the end of the screen's life. The cover must be opaque as soon as
// loading is announced and gone within 20 frames of the run being ready.
TEST_F(BattleScreenTest, TheLoadingCoverFadesOutWhenTheRunIsReadyAndADestroyedScreenHearsNothing) {
    EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_INIT_UI, BattleUIArgs());
    ASSERT_TRUE(Shown(main->loading.get()));
    EXPECT_EQ(main->loading->alpha(), 1);
    EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_START_INIT_UI, BattleUIArgs());
    testsupport::RunFrames(20);
    EXPECT_FALSE(Shown(main->loading.get()));

    // The end of the battle's screens sends the game home.
    Game& game = engine::GameObject::Create("GM").AddComponent<Game>();
    testsupport::RunFrames(1);
    EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_GOHOME_UI, BattleUIArgs());
    EXPECT_EQ(game.CurrentState(), GameStates::Home);

    // From here main points to a destroyed component and must not be used, which is why the final
    // check goes through Instance().
    engine::Object::Destroy(&main->gameObject());
    testsupport::RunFrames(1);
    // The flag is set so that a listener left behind would have real work to do and not return
    // early.
    BattleUIArgs ui;
    ui.isShowNextRound = true;
    BattleSpecialRoomArgs room;
    for (const char* key : {BattleUIEvents::EVENT_BATTLE_INIT_UI, BattleUIEvents::EVENT_BATTLE_START_INIT_UI,
                            BattleUIEvents::EVENT_BATTLE_START_UI, BattleUIEvents::EVENT_BATTLE_READY_UI,
                            BattleUIEvents::EVENT_BATTLE_START_PLAY_UI, BattleUIEvents::EVENT_BATTLE_SELECTBUFF_UI,
                            BattleUIEvents::EVENT_BATTLE_CARD_REFRESH, BattleUIEvents::EVENT_BATTLE_NEXT_REFRESH_UI,
                            BattleUIEvents::EVENT_BATTLE_NEXTROUNG_UI, BattleUIEvents::EVENT_BATTLE_GOHOME_UI,
                            BattleUIEvents::EVENT_BATTLE_CARDADD_UI})
        EventManager::TriggerEvent(key, &ui);
    // The room events carry BattleSpecialRoomArgs and not BattleUIArgs, so they are raised in a
    // loop of their own with the matching type.
    for (const char* key : {BattleUIEvents::EVENT_BATTLE_ROOM_SPECIAL_UI, BattleUIEvents::EVENT_BATTLE_ROOM_ITEM_ADD,
                            BattleUIEvents::EVENT_BATTLE_ROOM_CLOSE_UI})
        EventManager::TriggerEvent(key, &room);
    // Gives delayed work and tweens about 0.67 s to run, so that anything still tied to the
    // destroyed screen would show itself before the test ends.
    testsupport::RunFrames(40);
    EXPECT_EQ(UIBattleMain::Instance(), nullptr);
}

}  // namespace
