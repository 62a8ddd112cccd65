// The unlock page's icon flight: one icon pops up where the card was, hops aside, then flies along a curve
// to a fly target (a footer tab, a header counter) while it shrinks. It is drawn on the UI root's effect
// layer and always reports its end: on arrival, or when the icon is destroyed before it arrives, or at once
// when there is no effect layer to draw it on.
//   UnlockFlight::Fly("icon_spearman", CardSystem::kPageName, icon.transform().position(), 4, [] { ... });
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

class UnlockFlight : public engine::Component {
public:
    /// Side of the flying icon at scale 1.
    static constexpr float kIconSize = 60;
    /// Seconds from the start to the arrival: 0.8 s of pop and hop, 0.8 s of flight.
    static constexpr float kDuration = 1.6f;

    UnlockFlight() { wantsFrameCalls_ = false; }

    /// Flies the sprite `spriteName` from the screen point `from` to the fly target of `targetName`
    /// (DynamicControl), at scale `size` until it starts flying; `callbackDone` runs once at the end.
    static void Fly(const std::string& spriteName, const std::string& targetName, engine::Vec2 from, float size,
                    std::function<void()> callbackDone);

protected:
    void OnDestroy() override { Finish(); }

private:
    void Launch(engine::Vec2 target, float size);
    void Finish();
    std::function<void()> done_;
};
