/*
 * Plays battle runs unattended by answering battle events with injected taps and drags. Handlers
 * that need an answer note the question in pending_ and a delay in waitFrames_; Update counts the
 * delay down, then calls the matching answer method and keeps the question pending until the
 * screen can take the input. Update also starts each run, from home or from a tutorial battle
 * already under way, and OnGoHome decides whether another follows. Meanwhile the room fields
 * gather what FinishRoom reports, and each line sent through Emit restarts the stall clock that
 * Update watches.
 */
#include "app/autoplay/battle_driver.h"

#include <fmt/format.h>

#include <algorithm>

#include "battle/context/battle_context.h"
#include "battle/field/battle_field_system.h"
#include "battle/items/battle_item_system.h"
#include "battle/run/battle_system.h"
#include "battle/run/battle_ui_events.h"
#include "battle/units/pawn_unit.h"
#include "battle_ui/cards/card_ui.h"
#include "battle_ui/cards/ui_battle_select.h"
#include "battle_ui/input/battle_input_control.h"
#include "battle_ui/main/ui_battle_main.h"
#include "battle_ui/main/ui_battle_next_room.h"
#include "battle_ui/rooms/ui_battle_item_control.h"
#include "battle_ui/rooms/ui_battle_special_select.h"
#include "core/acting/ui_acting.h"
#include "core/events/event_manager.h"
#include "core/flow/game.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "lobby/end/end_events.h"
#include "lobby/end/end_system.h"
#include "lobby/end/ui_end.h"
#include "lobby/levels/level_system.h"
#include "ui/shell/ui_main.h"
#include "ui/tutorial/tut_system.h"
#include "ui/unlock/ui_unlock.h"

namespace {
// Set both by a reported failure and by a stall. It is not reset between runs, so one failed run
// decides the exit code even when later runs are won.
constexpr int kFailedExitCode = 2;
/// Frames after a tap on the claim button before it is pressed again.
constexpr int kClaimRetryFrames = 30;

// Can be null, so callers check the result before using it.
BattleSystem* Battle() { return BattleSystem::Instance(); }
}  // namespace

BattleDriver& BattleDriver::Install(const Options& options) {
    engine::GameObject& go = engine::GameObject::Create("BattleDriver");
    // Run counters, the random generator and the event subscriptions live in this component, so it
    // has to survive the scene loads between home and battle.
    engine::DontDestroyOnLoad(go);
    // The options go in before Awake subscribes: the component is added to a fresh object.
    auto& driver = go.AddComponent<BattleDriver>();
    driver.options_ = options;
    // Restarts the generator at the caller's seed; until here it runs on the member's default of
    // 1.
    driver.rng_ = engine::SeededRandom(options.seed);
    return driver;
}

// Each subscription here needs its twin in OnDestroy with the same event, argument type and
// method. Otherwise the event manager could still call a component that is gone.
void BattleDriver::Awake() {
    EventManager::StartListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_START_UI, this, &BattleDriver::OnStartRoom);
    EventManager::StartListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_CARDADD_UI, this, &BattleDriver::OnCardAdd);
    EventManager::StartListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_SELECTBUFF_UI, this,
                                               &BattleDriver::OnSelectBuff);
    EventManager::StartListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_NEXT_REFRESH_UI, this,
                                               &BattleDriver::OnNextRefresh);
    EventManager::StartListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_GOHOME_UI, this, &BattleDriver::OnGoHome);
    EventManager::StartListening<BattleSpecialRoomArgs>(BattleUIEvents::EVENT_BATTLE_ROOM_SPECIAL_UI, this,
                                                        &BattleDriver::OnSpecialRoom);
    EventManager::StartListening<BattleSpecialRoomArgs>(BattleUIEvents::EVENT_BATTLE_ROOM_ITEM_ADD, this,
                                                        &BattleDriver::OnItemAdd);
    EventManager::StartListening<BattleFailedArgs>(BattleUIEvents::EVENT_BATTLE_FAILED_UI, this,
                                                   &BattleDriver::OnFailed);
    EventManager::StartListening<EndArgs>(EndEvents::EVENT_END_REFRESH_UI, this, &BattleDriver::OnResults);
}

void BattleDriver::OnDestroy() {
    EventManager::StopListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_START_UI, this, &BattleDriver::OnStartRoom);
    EventManager::StopListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_CARDADD_UI, this, &BattleDriver::OnCardAdd);
    EventManager::StopListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_SELECTBUFF_UI, this,
                                              &BattleDriver::OnSelectBuff);
    EventManager::StopListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_NEXT_REFRESH_UI, this,
                                              &BattleDriver::OnNextRefresh);
    EventManager::StopListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_GOHOME_UI, this, &BattleDriver::OnGoHome);
    EventManager::StopListening<BattleSpecialRoomArgs>(BattleUIEvents::EVENT_BATTLE_ROOM_SPECIAL_UI, this,
                                                       &BattleDriver::OnSpecialRoom);
    EventManager::StopListening<BattleSpecialRoomArgs>(BattleUIEvents::EVENT_BATTLE_ROOM_ITEM_ADD, this,
                                                       &BattleDriver::OnItemAdd);
    EventManager::StopListening<BattleFailedArgs>(BattleUIEvents::EVENT_BATTLE_FAILED_UI, this,
                                                  &BattleDriver::OnFailed);
    EventManager::StopListening<EndArgs>(EndEvents::EVENT_END_REFRESH_UI, this, &BattleDriver::OnResults);
}

// Besides storing the line, this is the sign of life for the stall check: sinceLine_ goes back to
// 0 even when no output file is set. Flushing per line keeps the log complete up to the moment the
// application quits. The print comes before the move, which leaves the string unusable.
void BattleDriver::Emit(std::string line) {
    if (options_.out) {
        fmt::print(options_.out, "{}\n", line);
        std::fflush(options_.out);
    }
    lines_.push_back(std::move(line));
    sinceLine_ = 0;
}

namespace {
// Counts list entries as they stand, null ones included, and gives 0 without a battle or item
// system.
int RelicsHeld() {
    BattleSystem* battle = Battle();
    return battle && battle->battleItemSystem ? static_cast<int>(battle->battleItemSystem->itemList.size()) : 0;
}

// Joins parts with a comma only between them: an empty note plus "cards 3" gives "cards 3", and
// adding "got Ring" then gives "cards 3, got Ring".
void Append(std::string& note, const std::string& more) {
    if (!note.empty()) note += ", ";
    note += more;
}
}  // namespace

// Sums the kills over all keys of the dictionary, or 0 while there is none. The figure is a
// running total, so a single room's kills come from subtracting killsBefore_.
int BattleDriver::TotalKills() const {
    int n = 0;
    if (BattleContext::killEnemyDict)
        for (const auto& [key, count] : *BattleContext::killEnemyDict) n += count;
    return n;
}

// ---------------------------------------------------------------- what the battle asks

void BattleDriver::OnStartRoom(BattleUIArgs* args) {
    room_ = BattleContext::battleRoom;
    BattleRoomType type = args ? args->battleType : BattleContext::RoomType();
    roomType_ = std::string(EnumName(type));
    if (type == BattleRoomType::Special) roomType_ += "/" + std::string(EnumName(BattleContext::SpecialType()));
    roomNote_.clear();
    // Provisional count for rooms without a fight; ObserveRoom replaces both pawn counts when the
    // state turns to Play.
    roomOwn_ = BattleContext::MyArray() ? static_cast<int>(BattleContext::MyArray()->size()) : 0;
    roomEnemy_ = 0;
    killsBefore_ = TotalKills();
    // While this is set the room still owes a line. FinishRoom clears it, so leaving the room and
    // the end results cannot both report it.
    roomOpen_ = true;
    roomFought_ = roomDecided_ = roomWon_ = false;
}

// Only special rooms note the number of cards, but in every room the offer is left for
// ConfirmCards to answer.
void BattleDriver::OnCardAdd(BattleUIArgs* args) {
    if (BattleContext::RoomType() == BattleRoomType::Special)
        Append(roomNote_, fmt::format("cards {}", args && args->cardList ? args->cardList->size() : 0));
    pending_ = Pending::Select;
    waitFrames_ = options_.framesPerAction;
}

void BattleDriver::OnSelectBuff(BattleUIArgs*) {
    pending_ = Pending::PlayCards;
    waitFrames_ = options_.framesPerAction;
    // Forgets the last dragged card, so the first card of a new hand is not counted as one that
    // came back.
    dragCard_ = nullptr;
    returns_ = 0;
}

void BattleDriver::OnNextRefresh(BattleUIArgs* args) {
    // A refresh that does not show the next round asks nothing, so a pending question stays as it
    // is.
    if (!args || !args->isShowNextRound) return;
    // The short circuit means a single door uses up no random number. With two doors the pick is
    // made once here, and repeated TapDoor attempts keep to it.
    secondDoor_ = BattleContext::isDoubleDoor && rng_.Next(2) == 1;
    pending_ = Pending::Door;
    waitFrames_ = options_.framesPerAction;
}

void BattleDriver::OnSpecialRoom(BattleSpecialRoomArgs* args) {
    specialAction_ = nullptr;
    if (args && !args->listAction.empty()) {
        // The first action is the accepting one and the last the leaving one. Allowed with two
        // actions: front and the first button. Not allowed with two: back and the second button.
        // Not allowed with one: back is that same single action, so the first button is right.
        specialAction_ = args->isAllow ? args->listAction.front() : args->listAction.back();
        specialFirst_ = args->isAllow || args->listAction.size() == 1;
        // The panel's first button names the price (the thief's panel has no texts).
        std::string offer = args->buttonInList.empty() ? std::string("take") : args->buttonInList.front();
        std::string item = args->item ? args->item->itemName : std::string("no relic");
        Append(roomNote_, fmt::format("{} \"{}\" {}", args->isAllow ? "chose" : "left", offer, item));
    }
    pending_ = Pending::Special;
    waitFrames_ = options_.framesPerAction;
}

// Only adds to the room's note and leaves pending_ alone, since gaining an item asks for no
// answer.
void BattleDriver::OnItemAdd(BattleSpecialRoomArgs* args) {
    if (args && args->item) Append(roomNote_, "got " + args->item->itemName);
}

// Records the failure without ending the bot: done_ stays unset until OnGoHome has no run left or
// the stall check fires.
void BattleDriver::OnFailed(BattleFailedArgs* args) {
    failure_ = args ? args->message : std::string("unknown");
    exitCode_ = kFailedExitCode;
    Emit("run failed: " + failure_);
}

void BattleDriver::OnResults(EndArgs* args) {
    // The open room is closed first so that its line comes before the run's lines. A fight with no
    // verdict yet counts as a defeat, and a room without a fight gets "-".
    if (roomOpen_) FinishRoom(roomFought_ ? (roomDecided_ && roomWon_ ? "win" : "defeat") : "-");
    std::string relics;
    if (BattleSystem* battle = Battle(); battle && battle->battleItemSystem)
        for (const auto& item : battle->battleItemSystem->itemList)
            if (item) Append(relics, item->itemName);
    Emit(fmt::format("relics {}: {}", RelicsHeld(), relics.empty() ? std::string("none") : relics));
    // OnGoHome raises runsPlayed_ later, so the current run is one above it: with 0 runs finished
    // this prints "run 1".
    std::string run = tutorialRun_ ? std::string("tutorial run") : fmt::format("run {}", runsPlayed_ + 1);
    Emit(fmt::format("{}: {} in room {} of {}, coins {}, kills {}", run, args && args->isWin ? "win" : "defeat",
                     BattleContext::battleRoom, BattleContext::BattleRoomMax, BattleContext::battleCoin,
                     TotalKills()));
    pending_ = Pending::Results;
    waitFrames_ = options_.framesPerAction;
}

void BattleDriver::OnGoHome(BattleUIArgs*) {
    // Stops the stall clock, which must not run while the bot waits at home.
    inRun_ = false;
    pending_ = Pending::None;
    // Returns before the counter is raised, so the tutorial does not use up one of the requested
    // runs.
    if (tutorialRun_) {
        // The first start's tutorial battle comes before the bot's own runs.
        tutorialRun_ = false;
        started_ = false;
        return;
    }
    ++runsPlayed_;
    // Clearing started_ makes Update look for home again and start the next run. With runs at 2,
    // the first return gives 1 and plays on; the second gives 2 and falls through to done_.
    if (runsPlayed_ < options_.runs) {
        started_ = false;
        return;
    }
    done_ = true;
    if (options_.quitWhenDone) engine::Application::Quit(exitCode_);
}

// ---------------------------------------------------------------- each frame

void BattleDriver::FinishRoom(const char* outcome) {
    roomOpen_ = false;
    Emit(fmt::format("room {} {} own={} enemy={} {}{} relics={} coins={} kills={}", room_, roomType_, roomOwn_,
                     roomEnemy_, outcome, roomNote_.empty() ? std::string() : " [" + roomNote_ + "]", RelicsHeld(),
                     BattleContext::battleCoin, TotalKills() - killsBefore_));
}

// Polls the battle once per frame and acts on changes of state, comparing with lastState_, so each
// entry into a state is handled once however long it lasts.
void BattleDriver::ObserveRoom() {
    BattleSystem* battle = Battle();
    if (!battle) return;
    BattleState s = battle->GetState();
    if (s != lastState_) {
        if (s == BattleState::Play) {
            if (BattleFieldSystem* field = BattleFieldSystem::Instance()) {
                // Counted on entering Play, before the fight reduces the numbers, so the line
                // shows the sides as they started.
                roomOwn_ = field->LivingCount(false);
                roomEnemy_ = field->LivingCount(true);
            }
            roomFought_ = true;
        }
        if (s == BattleState::Leave && roomOpen_) FinishRoom(roomFought_ ? (roomWon_ ? "win" : "defeat") : "-");
        lastState_ = s;
    }
    // Takes the verdict once per room and holds it until OnStartRoom clears it. Requiring
    // roomFought_ keeps an end flag left from an earlier room from deciding this one before its
    // fight begins.
    if (roomFought_ && !roomDecided_ && BattleContext::isEnd) {
        roomDecided_ = true;
        roomWon_ = BattleContext::isWin;
    }
}

namespace {
/// The centre of a UI object's rect on the screen (the battle screen's canvas draws in screen pixels).
engine::Vec2 ScreenCentre(const engine::GameObject& go) {
    engine::RectTransform* rt = go.rectTransform();
    if (!rt) return {go.transform().position().x, go.transform().position().y};
    engine::Vec3 c[4];
    rt->GetWorldCorners(c);
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 200) and
    // (300, 260) give (200, 230).
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// Null when either the battle page or its card bar is absent; ConfirmCards and PlayNextCard then
// go on without the screen.
UIBattleSelect* CardBar() {
    UIBattleMain* page = UIBattleMain::Instance();
    return page ? page->uiBattleSelect.get() : nullptr;
}

constexpr int kDragMoveFrames = 8, kDragHoldFrames = 4;
/// A card that keeps coming back to the hand (nobody reachable in its circle) is given up after this often.
constexpr int kMaxReturns = 3;
}  // namespace

bool BattleDriver::AnswerHomePages() {
    UIMain* ui = UIMain::Instance();
    if (!ui) return false;
    // Set up front so that each early return below spaces out the next look by the usual pause.
    // The final return puts it back to 0, because nothing was done and the run may start at once.
    waitFrames_ = options_.framesPerAction;
    // An overlay that blocks every touch while the game acts (the unlock's flight): wait for it to go.
    if (engine::Transform* layer = ui->Layer(UIMain::kLayerStatic))
        if (UIActing* acting = layer->gameObject().GetComponentInChildren<UIActing>();
            acting && acting->objMask && acting->objMask->activeInHierarchy())
            return true;
    // The unlock page closes on a tap anywhere.
    if (engine::Transform* group = ui->groupActive.get())
        for (engine::Transform* child : group->children())
            if (child->gameObject().activeInHierarchy() && child->gameObject().GetComponent<UIUnlock>()) {
                engine::Input::InjectClick({540, 960});
                return true;
            }
    // The tutorial's guidance: wait for its pointer, then tap what it points at.
    if (TutSystem* tut = TutSystem::Instance()) {
        // Returning true holds the run back until the guidance has appeared.
        if (tut->IsGuidePending()) return true;
        if (tut->IsMaskShown()) {
            if (engine::Transform* target = tut->target.get(); target && target->gameObject().activeInHierarchy()) {
                engine::Input::InjectClick(ScreenCentre(target->gameObject()));
                return true;
            }
        }
    }
    waitFrames_ = 0;
    return false;
}

// The last argument of the moves and the release is a frame offset, so the whole gesture is queued
// in one call. Moves take offsets 1 to 8, the hold 9 to 12 and the release 13, which makes 14
// frames counting the press at 0.
int BattleDriver::InjectDrag(engine::Vec2 from, engine::Vec2 to) {
    engine::Input::InjectFingerDown(0, from);
    for (int i = 1; i <= kDragMoveFrames; ++i) {
        float t = static_cast<float>(i) / kDragMoveFrames;
        engine::Input::InjectFingerMove(0, from + (to - from) * t, i);
    }
    // A slight wobble while it rests, so the circle has a physics step or two to find the pawns under it.
    for (int i = 1; i <= kDragHoldFrames; ++i)
        engine::Input::InjectFingerMove(0, to + engine::Vec2{i % 2 ? 1.0f : 0.0f, 0}, kDragMoveFrames + i);
    engine::Input::InjectFingerUp(0, to, kDragMoveFrames + kDragHoldFrames + 1);
    return kDragMoveFrames + kDragHoldFrames + 2;
}

// False makes Update ask again on a later frame. True means that the tap was queued or the direct
// call was made, not that the battle has reacted.
bool BattleDriver::ConfirmCards() {
    // The tutorial is about to point at the confirm button: the bot taps it once it is lifted.
    if (TutSystem* tut = TutSystem::Instance(); tut && tut->IsGuidePending()) return false;
    BattleSystem* battle = Battle();
    UIBattleSelect* bar = CardBar();
    if (!bar) {
        // No battle screen (a bare battle): confirm the way its button would.
        if (battle) battle->OnSelect();
        return true;
    }
    engine::GameObject* button = bar->selectBtnTrans.get();
    engine::Button* confirm = bar->selectBtnBtn.get();
    if (!button || !confirm || !button->activeInHierarchy() || !confirm->IsInteractable()) return false;
    // Now and then an offered card is re-rolled first, as a player unhappy with it would.
    if (rng_.Next(4) == 0)
        for (CardUI* view : bar->gameObject().GetComponentsInChildren<CardUI>())
            if (engine::GameObject* reroll = view->refreshBtn.get();
                reroll && reroll->activeInHierarchy() && view->cardData && view->cardData->cardRefreshCount > 0 &&
                !engine::Tween::IsTweening(&view->transform())) {
                engine::Input::InjectClick(ScreenCentre(*reroll));
                waitFrames_ = options_.framesPerAction;
                return false;
            }
    engine::Input::InjectClick(ScreenCentre(*button));
    return true;
}

bool BattleDriver::TapDoor() {
    UIBattleMain* page = UIBattleMain::Instance();
    UIBattleNextRoom* doors = page ? page->uiBattleNextRoom.get() : nullptr;
    if (!doors) {
        // No battle screen (a bare battle): take the door the way its button would.
        if (BattleSystem* battle = Battle())
            battle->DetermineRoomType(secondDoor_ ? BattleContext::DoorChoice2().doorType
                                                  : BattleContext::DoorChoice1().doorType);
        return true;
    }
    engine::GameObject* button = secondDoor_ ? doors->btn2.get() : doors->btn1.get();
    // The object can already be active while its canvas group still refuses input; a tap sent then
    // would be lost, so the door stays pending.
    if (!button || !button->activeInHierarchy() || !engine::CanvasGroup::IsInteractable(button->transform()))
        return false;
    engine::Input::InjectClick(ScreenCentre(*button));
    return true;
}

bool BattleDriver::TapSpecial() {
    UIBattleMain* page = UIBattleMain::Instance();
    UIBattleItemControl* items = page ? page->itemControl.get() : nullptr;
    if (!items) {
        // Without the panels the stored action is run directly; it is empty when the room offered
        // none.
        if (auto action = std::move(specialAction_)) action();
        return true;
    }
    UIBattleSpecialSelect* panel = nullptr;
    for (UIBattleSpecialSelect* p :
         {items->selectShop.get(), items->selectThief.get(), items->selectSpring.get(), items->selectSacrifice.get()})
        if (p && p->gameObject().activeInHierarchy()) panel = p;
    engine::RectTransform* frame = items->contorl.get();
    // A button's position is read once for the tap, so the frame has to be at rest before the
    // centre is taken.
    if (!panel || !frame || engine::Tween::IsTweening(frame)) return false;  // still sliding in
    engine::Button* button = specialFirst_ ? panel->btn1.get() : panel->btn2.get();
    if (!button || !button->gameObject().activeInHierarchy()) return false;
    // From here the choice goes through the button, so the stored action is dropped and cannot be
    // run as well.
    specialAction_ = nullptr;
    engine::Input::InjectClick(ScreenCentre(button->gameObject()));
    return true;
}

void BattleDriver::PressClaim() {
    EndSystem* end = EndSystem::Instance();
    // This ends the retry loop: each tap sets Results pending again, and the first call that finds
    // nothing left to claim returns without doing so.
    if (!end || !end->HasUnclaimedResults()) return;
    UIEnd* page = engine::World::Get().FindObjectOfType<UIEnd>();
    engine::Transform* button = page ? page->transform().Find(UIEnd::kClaimButtonPath) : nullptr;
    if (!button || !button->gameObject().activeInHierarchy()) {
        // No end page (a scene without the page manager): claim the way its button would.
        end->OnClaim();
        return;
    }
    // Pressed again a moment later should the tap not have landed.
    engine::Input::InjectClick(ScreenCentre(button->gameObject()));
    pending_ = Pending::Results;
    waitFrames_ = kClaimRetryFrames;
}

// Update ignores the result and leaves PlayCards pending, so this runs again for each card until a
// branch here sets pending_ to None.
bool BattleDriver::PlayNextCard() {
    BattleSystem* battle = Battle();
    if (!battle) return true;
    if (battle->cardList->empty()) {
        // The card bar moves the battle on to the doors once the hand is empty.
        pending_ = Pending::None;
        return true;
    }
    UIBattleSelect* bar = CardBar();
    BattleInputControl* input = BattleInputControl::Instance();
    if (!bar || !input || !bar->selectControl) {
        engine::Log::Warning("autoplay: no card bar or drag input; the cards are left in the hand");
        // Cleared before the call, so that a door question raised during OnSelectDoor is not wiped
        // out afterwards.
        pending_ = Pending::None;
        battle->OnSelectDoor();
        return true;
    }
    if (engine::Input::pendingCount() > 0 || input->isFollowing || !input->handlersHooked() ||
        !input->skillIndicatorTemplate)
        return false;  // the last drag is still under way, or the drag input is not on yet
    CardUI* view = nullptr;
    for (engine::Transform* child : bar->selectControl->children())
        if (child->gameObject().activeSelf())
            if (CardUI* v = child->gameObject().GetComponent<CardUI>()) {
                view = v;
                break;
            }
    // A card still gliding to its place has no settled centre to grab.
    if (!view || !view->cardData || engine::Tween::IsTweening(&view->transform())) return false;

    // A card that came back: count it, and give the hand up when it keeps coming back.
    if (dragCard_ == view->cardData.get() && battle->cardList->size() == handBefore_) {
        if (++returns_ >= kMaxReturns) {
            engine::Log::Warning("autoplay: card '{}' reaches no pawn; the rest of the hand is left",
                                 view->cardData->cardData ? view->cardData->cardData->cardName : "?");
            pending_ = Pending::None;
            battle->OnSelectDoor();
            return true;
        }
    } else {
        returns_ = 0;
    }
    dragCard_ = view->cardData.get();
    handBefore_ = battle->cardList->size();

    // Aim the circle at an own pawn it can reach: the circle sits 1.5 units above the finger, and the finger
    // must be above the hand.
    const CardData* card = view->cardData->cardData.get();
    // The range buff is in hundredths of a unit: an effect radius of 2 with a cardRange of 50
    // gives 2.5.
    float radius = (card ? card->effectRadius : 0) +
                   (BattleContext::battleItemBuff ? BattleContext::battleItemBuff->cardRange : 0) / 100.0f;
    engine::Camera* cam = engine::Camera::main();
    engine::Vec2 from = ScreenCentre(view->gameObject());
    // Used only without a camera: straight up from the card, well past the hand's boundary.
    engine::Vec2 to{from.x, input->cardUIBoundaryY + 200};
    if (cam) {
        // The lowest height the circle's centre can have, reached with the finger 24 pixels above
        // the boundary. If that point is at world height -2 and the offset is 1.5, the centre
        // cannot go below -0.5.
        float lowest =
            cam->ScreenToWorldPoint({0, input->cardUIBoundaryY + 24, 0}).y + BattleInputControl::kIndicatorOffsetY;
        std::vector<engine::Vec3> reachable;
        // The far negative height marks that no living pawn was seen; the choice below tests for
        // it.
        engine::Vec3 highest{0, -1e9f, 0};
        if (BattleFieldSystem* field = BattleFieldSystem::Instance())
            for (auto& p : field->MyUnits)
                if (PawnUnit* pawn = p.get(); pawn && pawn->IsLiving()) {
                    engine::Vec3 at = pawn->transform().position();
                    engine::Vec3 centre{at.x, std::max(at.y, lowest), 0};
                    // A pawn below the lowest centre may still lie inside the circle. With lowest
                    // at -0.5 and a pawn at -1.5 the gap is 1, within 0.8 of a radius of 1.5
                    // (1.2). The factor leaves a margin, so that the pawn is not right on the
                    // edge.
                    if ((centre - at).magnitude() <= 0.8f * radius) reachable.push_back(centre);
                    if (at.y > highest.y) highest = {at.x, std::max(at.y, lowest), 0};
                }
        // Picks at random among reachable pawns, and a number is drawn only when there are some.
        // Otherwise it falls back to the point kept from the living pawns, or to the middle of the
        // field when there are none.
        engine::Vec3 centre = !reachable.empty()
                                  ? reachable[static_cast<size_t>(rng_.Next(static_cast<int>(reachable.size())))]
                              : highest.y > -1e8f ? highest
                                                  : engine::Vec3{0, std::max(-3.0f, lowest), 0};
        // Goes back from circle to finger by taking the offset off again. The clamp afterwards
        // keeps the release above the hand's boundary.
        engine::Vec3 finger =
            cam->WorldToScreenPoint(centre - engine::Vec3{0, BattleInputControl::kIndicatorOffsetY, 0});
        to = {finger.x, std::max(finger.y, input->cardUIBoundaryY + 24)};
    }
    // With the default pause this is 14 + 10 = 24 frames, so the next look at the hand comes after
    // the whole gesture has been fed in.
    waitFrames_ = InjectDrag(from, to) + options_.framesPerAction;
    return true;
}

void BattleDriver::Update() {
    if (done_) return;
    // The clock counts game time since the last line and runs only during a run. Setting done_
    // makes this final: later frames return at the top.
    if (inRun_) {
        sinceLine_ += engine::Time::deltaTime();
        if (sinceLine_ > options_.stallSeconds) {
            failure_ = fmt::format("stalled: nothing happened for {:.0f} s", options_.stallSeconds);
            exitCode_ = kFailedExitCode;
            Emit("run failed: " + failure_);
            done_ = true;
            if (options_.quitWhenDone) engine::Application::Quit(exitCode_);
            return;
        }
    }
    if (!started_) {
        Game* game = Game::Instance();
        LevelSystem* levels = LevelSystem::Instance();
        // A battle already in some state while the game is paused cannot have been started here,
        // because started_ is still false.
        if (BattleSystem* battle = Battle(); battle && battle->GetState() != BattleState::None && game &&
                                             game->CurrentState() == GameStates::Pause) {
            // A first start goes straight into the tutorial battle: the bot plays it like any run.
            started_ = inRun_ = tutorialRun_ = true;
            sinceLine_ = 0;
            // Its first room began before the bot was there.
            if (!roomOpen_) OnStartRoom(nullptr);
            return;
        }
        if (game && levels && game->CurrentState() == GameStates::Home) {
            if (waitFrames_ > 0) {
                --waitFrames_;
                return;
            }
            if (AnswerHomePages()) return;
            // Set before the level is started, so that events raised during the start find a run
            // under way.
            started_ = inRun_ = true;
            sinceLine_ = 0;
            levels->RefreshLevelData(LevelType::Chapter, options_.levelID);
            levels->OnPlayLevel(LevelType::Chapter, options_.levelID);
        }
        return;
    }
    // Comes before the early returns below, so a state change is seen even while the bot has
    // nothing to do or is counting down.
    ObserveRoom();
    if (pending_ == Pending::None) return;
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    BattleSystem* battle = Battle();
    if (!battle) return;
    // Cleared before the answer runs, because an answer may call straight into the battle and an
    // event raised there can set the next question. Only a false result puts the old question
    // back.
    Pending what = pending_;
    pending_ = Pending::None;
    switch (what) {
        case Pending::Select:
            if (!ConfirmCards()) pending_ = Pending::Select;
            break;
        case Pending::PlayCards:
            // Restored before the call, unlike the other cases, so that PlayNextCard can end the
            // hand by clearing it.
            pending_ = Pending::PlayCards;
            PlayNextCard();
            break;
        case Pending::Door:
            if (!TapDoor()) pending_ = Pending::Door;
            break;
        case Pending::Special:
            if (!TapSpecial()) pending_ = Pending::Special;
            break;
        case Pending::Results: PressClaim(); break;
        case Pending::None: break;
    }
}
