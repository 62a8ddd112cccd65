/*
 * Turns calls to open, close or idle a door into collider changes and a clip, and the end of that
 * clip into a state change, a callback and completed waits. The end arrives as an animation event
 * or, with no animator, through pending_ in the next Update. Initialize comes first for each room,
 * since a pooled door still carries its last state. Update also polls the run, so that the arrow
 * follows it.
 */
#include "battle/map/door_component.h"

#include "battle/context/battle_run.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"

void DoorComponent::Awake() {
    animator = GetComponent<engine::Animator>();
    RegisterAnimationEvent(EVENT_OPEN_COMPLETE, [this] { AnimationOpenComplete(); });
    RegisterAnimationEvent(EVENT_CLOSE_COMPLETE, [this] { AnimationCloseComplete(); });
}

void DoorComponent::Initialize(DoorType type, bool isEntrance, BattleRoomType roomType) {
    doorType_ = type;
    isEntrance_ = isEntrance;
    roomType_ = roomType;
    CancelWaits();
    selected_ = false;
    open_ = false;
    pending_ = 0;
    bubbleShown_ = false;
    if (DoorBubble* bubble = hudGateBubble.get()) bubble->Hide();
    onOpenComplete = nullptr;
    onCloseComplete = nullptr;
    SetTrigger(false);
    SetBlocking(true);
    ShowArrow(false);
}

void DoorComponent::ShowArrow(bool on) {
    if (engine::GameObject* a = arrow.get(); a && a->activeSelf() != on) a->SetActive(on);
}

bool DoorComponent::ArrowWanted() const {
    return !isEntrance_ && open_ && !selected_ && BattleRun::State() == BattleState::SelectDoor;
}

void DoorComponent::SetBlocking(bool on) {
    if (engine::Collider2D* solid = block.get(); solid && solid->enabled() != on) solid->SetEnabled(on);
}

void DoorComponent::SetTrigger(bool on) {
    for (auto* c : gameObject().GetComponents<engine::Collider2D>())
        if (c->enabled() != on) c->SetEnabled(on);
}

// With an animator the clip's own event reports the end and pending_ is left alone. Without one, a
// later start replaces an earlier one: OnOpen and then OnClose before the next Update leave 2, so
// just the close completes.
void DoorComponent::Play(const char* state, int pending) {
    if (!animator) animator = GetComponent<engine::Animator>();
    if (animator) {
        animator->Play(state, -1, 0);  // from its start, also when it is the state playing
        return;
    }
    pending_ = pending;
}

void DoorComponent::OnOpen() {
    SetBlocking(false);
    Play(STATE_OPEN, 1);
}

void DoorComponent::OnClose() {
    if (!isEntrance_) {
        bubbleShown_ = false;
        if (DoorBubble* bubble = hudGateBubble.get()) bubble->Hide();
    }
    open_ = false;
    ShowArrow(false);
    SetTrigger(false);
    SetBlocking(true);
    Play(STATE_CLOSE, 2);
}

void DoorComponent::OnIdle() { Play(STATE_IDLE, 0); }

engine::Task<> DoorComponent::WaitForOpenComplete() {
    // Waits for the next end of an opening clip, whatever the door's state now: on a door that
    // already stands open it lasts until the door is opened again. Call it after OnOpen and before
    // the clip ends.
    openWaiters_.emplace_back();
    return openWaiters_.back().GetTask();
}

engine::Task<> DoorComponent::WaitForCloseComplete() {
    closeWaiters_.emplace_back();
    return closeWaiters_.back().GetTask();
}

void DoorComponent::AnimationOpenComplete() {
    open_ = true;
    if (onOpenComplete) onOpenComplete();
    // The list is taken out first, so that a waiter which resumes inside TrySetResult and waits
    // again joins the emptied member, not the vector being walked.
    auto waiters = std::move(openWaiters_);
    openWaiters_.clear();
    for (auto& w : waiters) w.TrySetResult();
    // An exit shows what lies behind it once it stands open (the bubble itself is the battle HUD's), and
    // lets the pawns out.
    if (!isEntrance_) {
        bubbleShown_ = true;
        if (DoorBubble* bubble = hudGateBubble.get()) bubble->Show(roomType_);
        SetTrigger(true);
    }
}

void DoorComponent::AnimationCloseComplete() {
    open_ = false;
    if (onCloseComplete) onCloseComplete();
    auto waiters = std::move(closeWaiters_);
    closeWaiters_.clear();
    for (auto& w : waiters) w.TrySetResult();
}

void DoorComponent::Select() {
    selected_ = true;
    ShowArrow(false);
    if (DoorBubble* bubble = hudGateBubble.get()) bubble->Select();
}

// Passes the choice to the run and changes nothing on the door itself; selected_ is set by Select.
void DoorComponent::OnArrow() {
    BattleRun* run = BattleRun::Current();
    if (!run) {
        engine::Log::Warning("a door was chosen with no battle running");
        return;
    }
    if (run->GetState() != BattleState::SelectDoor) {
        engine::Log::Info("door {} tapped outside the door choice; ignored", EnumName(doorType_));
        return;
    }
    run->DetermineRoomType(doorType_);
}

void DoorComponent::Update() {
    // The run's state changes without telling the doors: the arrow follows it here.
    if (arrow) ShowArrow(ArrowWanted());
    if (pending_ == 0) return;
    int pending = pending_;
    // Cleared before the calls below, so that a clip started from a callback stores its own value
    // and ends one frame later.
    pending_ = 0;
    if (pending == 1) AnimationOpenComplete();
    if (pending == 2) AnimationCloseComplete();
}

void DoorComponent::CancelWaits() {
    auto open = std::move(openWaiters_), close = std::move(closeWaiters_);
    openWaiters_.clear();
    closeWaiters_.clear();
    for (auto* list : {&open, &close})
        for (auto& w : *list) w.TrySetCanceled();
}
