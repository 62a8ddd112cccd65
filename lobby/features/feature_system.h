// The feature-unlock service. Nothing starts it and the lock list is empty, so it never unlocks anything;
// its operations stand ready for features that would unlock on player actions.
#pragma once

#include <optional>
#include <vector>

#include "core/base/singleton.h"
#include "core/save/player_action.h"
#include "lobby/features/feature_data.h"
#include "lobby/features/feature_types.h"

class FeatureSystem : public Singleton<FeatureSystem> {
public:
    FeatureSystem() { wantsFrameCalls_ = false; }

    /// Raises the register event (no payload); hears the player actions while a feature is locked.
    void Init();
    /// No effect.
    void OnListenUnlock(PlayerActionArgs* /*args*/) {}
    /// A new, empty list.
    std::vector<FeatureType> GetLockFeatureList() const;
    /// Takes each listed type (its first occurrence) off the lock list; absent ones are skipped.
    void OnUnlockFeature(const std::vector<FeatureType>& listType);
    void OnUnlockFeature() {}
    void OnUnlockFeatureView() {}
    void OnFeatureUnlockViewUI(const std::vector<FeatureType>& /*unlockFeatureList*/) {}
    void OnUnlockNewFeature(FeatureType /*type*/) {}
    /// None.
    std::optional<FeatureData> GetLevelUnlockFeature(int /*condition*/) const { return std::nullopt; }

protected:
    void OnDestroy() override;

private:
    bool listening_ = false;
};
