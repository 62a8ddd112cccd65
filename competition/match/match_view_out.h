// The losers' fall: a copy of the falling-card template (an avatar slot) starts at a grid slot and drops off
// the bottom of the screen while it turns and shrinks, then is destroyed.
//   matchViewOut.OnOut(slotPos.x, slotPos.y, "avatar_03", /*isPlayer=*/false);
// The fall runs on real (unscaled) time, as the whole tournament page does.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class MatchViewOut : public engine::Component {
public:
    /// Address of the falling card's template.
    static constexpr const char* kCardTemplate = "MatchViewOutCard";
    /// The falling card's size.
    static constexpr float kCardSize = 130;

    MatchViewOut() { wantsFrameCalls_ = false; }

    /// The falling card's template (it carries a MatchViewPlayerSlot).
    std::string outTemplate = kCardTemplate;
    float fallDuration = 1.5f;
    /// Degrees turned on the way down (full turns, not the shortest way).
    float rotationAmount = 360;
    float endScale = 0.7f;

    /// One falling card from the world position (x, y) to (x, -h / 2 - 100), h the height of the canvas
    /// holding the view; null when the template is missing (logged).
    engine::GameObject* OnOut(float x, float y, const std::string& avatar, bool isPlayer);
};

/// Builds the falling card's template into `root`.
void BuildMatchViewOutCard(engine::GameObject& root);
