/*
 * Watches player actions when Init finds entries in FeatureLock's shared list, and takes types off
 * that list on request.
 */
#include "lobby/features/feature_system.h"

#include <algorithm>

#include "core/events/event_manager.h"
#include "lobby/features/feature_events.h"
#include "lobby/features/feature_lock.h"

void FeatureSystem::Init() {
    EventManager::TriggerEvent<BaseArgs>(FeatureEvents::EVENT_FEATURE_UNLOCK_REGISTER_UI, nullptr);
    // listening_ keeps a repeated Init from registering twice and tells OnDestroy whether there is
    // a registration to undo.
    if (!FeatureLock::CheckIsAllFeatureUnlock() && !listening_) {
        EventManager::StartListening<PlayerActionArgs>(ActionEvents::EVENT_ON_ACTION, this,
                                                       &FeatureSystem::OnListenUnlock);
        listening_ = true;
    }
}

void FeatureSystem::OnDestroy() {
    if (listening_)
        EventManager::StopListening<PlayerActionArgs>(ActionEvents::EVENT_ON_ACTION, this,
                                                      &FeatureSystem::OnListenUnlock);
}

std::vector<FeatureType> FeatureSystem::GetLockFeatureList() const {
    std::vector<FeatureType> list;
    // The locked list is walked and nothing is taken from it.
    for (FeatureType type : FeatureLock::listLockTypeArgs()) (void)type;
    return list;
}

void FeatureSystem::OnUnlockFeature(const std::vector<FeatureType>& listType) {
    // A reference, so each erase changes FeatureLock's own list. One listed type removes one
    // entry: Shop listed once against a list of Shop, Shop leaves one Shop.
    auto& locked = FeatureLock::listLockTypeArgs();
    for (FeatureType type : listType)
        if (auto it = std::find(locked.begin(), locked.end(), type); it != locked.end()) locked.erase(it);
}
