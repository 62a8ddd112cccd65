/*
 * Runs a door's open and close animations as countdowns and wakes whoever waits for their end.
 * OnOpen and OnClose each start one timer and stop the other. Update counts the running timer
 * down, and at zero the matching completion method sets open_ and completes its waiters.
 */
#include "battle/rooms/door_component.h"

#include "engine/time/time.h"

void DoorComponent::Initialize(DoorType type, bool isEntrance, BattleRoomType roomType) {
    doorType_ = type;
    isEntrance_ = isEntrance;
    roomType_ = roomType;
    selected_ = false;
}

void DoorComponent::OnOpen() {
    closing_ = 0;
    opening_ = kAnimationSeconds;
}

void DoorComponent::OnClose() {
    opening_ = 0;
    closing_ = kAnimationSeconds;
}

engine::Task<> DoorComponent::WaitForOpenComplete() {
    openWaiters_.emplace_back();
    return openWaiters_.back().GetTask();
}

engine::Task<> DoorComponent::WaitForCloseComplete() {
    closeWaiters_.emplace_back();
    return closeWaiters_.back().GetTask();
}

void DoorComponent::AnimationOpenComplete() {
    open_ = true;
    // The list is moved out before the loop, so a waiter that resumes at once and waits again
    // joins the fresh list instead of changing the one being walked.
    auto waiters = std::move(openWaiters_);
    openWaiters_.clear();
    for (auto& w : waiters) w.TrySetResult();
}

void DoorComponent::AnimationCloseComplete() {
    open_ = false;
    auto waiters = std::move(closeWaiters_);
    closeWaiters_.clear();
    for (auto& w : waiters) w.TrySetResult();
}

void DoorComponent::Update() {
    float dt = engine::Time::deltaTime();
    if (opening_ > 0 && (opening_ -= dt) <= 0) {
        opening_ = 0;
        AnimationOpenComplete();
    }
    if (closing_ > 0 && (closing_ -= dt) <= 0) {
        closing_ = 0;
        AnimationCloseComplete();
    }
}

void DoorComponent::OnDestroy() {
    auto open = std::move(openWaiters_), close = std::move(closeWaiters_);
    openWaiters_.clear();
    closeWaiters_.clear();
    for (auto* list : {&open, &close})
        for (auto& w : *list) w.TrySetCanceled();
}
