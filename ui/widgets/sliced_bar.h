// Fill bars made of a fill rectangle inside the bar: SlicedBar fills to the right (the fill rect's
// maximum anchor x, 0 to 1), TopDownSlicedBar upwards (its maximum anchor y).
//   bar.OnSetFill(0.4f);                                   // at once
//   bar.OnSetFill(0.8f, 0.5f, /*isReset=*/true, [] { ... });  // from empty, animated
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/rect_transform.h"

class SlicedBar : public engine::Component {
public:
    SlicedBar() { wantsFrameCalls_ = false; }

    engine::Ref<engine::RectTransform> rectBar;

    void OnSetFill(float progress);
    /// Animates the fill to `progress` over `duration` (linear), first emptying it with `isReset`;
    /// `onComplete` runs at the end. `isFlip` has no effect.
    void OnSetFill(float progress, float duration, bool isReset, std::function<void()> onComplete = {},
                   bool isFlip = false);
    /// The world point where the fill ends.
    engine::Vec3 GetCurrentFilledPosition() const;

protected:
    void OnDestroy() override;
};

class TopDownSlicedBar : public engine::Component {
public:
    TopDownSlicedBar() { wantsFrameCalls_ = false; }

    /// The length GetCurrentFilledPosition measures along (not the rect's height).
    static constexpr float kFillLength = 1100;

    engine::Ref<engine::RectTransform> rectBar;

    void OnSetFill(float progress);
    /// Animates the maximum anchor y to 1 - `progress` over `duration` (linear), first filling it with
    /// `isReset`; `onComplete` runs at the end.
    void OnSetFill(float progress, float duration, bool isReset, std::function<void()> onComplete = {});
    /// The world position plus the up direction times the fill times kFillLength.
    engine::Vec3 GetCurrentFilledPosition() const;

protected:
    void OnDestroy() override;
};
