// A looping or one-shot show-up animation that starts each time its object is enabled and stops when it
// is disabled or destroyed.
//   go.AddComponent<EnableAnimationHandle>().animationType = EnableAnimationType::Breath;
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

enum class EnableAnimationType { Scale = 0, ScaleSine = 1, Fade = 2, Rotate = 3, Jump = 4, Breath = 5, Upgrade = 6 };

class EnableAnimationHandle : public engine::Component {
public:
    EnableAnimationHandle() { wantsFrameCalls_ = false; }

    EnableAnimationType animationType = EnableAnimationType::Scale;
    /// Seconds before Scale and ScaleSine start.
    float delay = 0;
    /// Scale runs on unscaled time.
    bool ignoreTimeScale = false;
    /// The local position when created (Upgrade starts from it).
    engine::Vec3 localPosition;

protected:
    void Awake() override { localPosition = transform().localPosition(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
