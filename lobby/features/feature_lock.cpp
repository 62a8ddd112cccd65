/*
 * Keeps one shared list of locked feature types, handed out by reference so that callers edit the
 * list itself.
 */
#include "lobby/features/feature_lock.h"

#include "engine/time/reset_on_engine_reset.h"

std::vector<FeatureType>& FeatureLock::listLockTypeArgs() {
    static engine::ResetOnEngineReset<std::vector<FeatureType>> list;
    return *list;
}

bool FeatureLock::CheckIsAllFeatureUnlock() { return listLockTypeArgs().empty(); }

bool FeatureLock::CheckIsUnlock(FeatureType) { return false; }
