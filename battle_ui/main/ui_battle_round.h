// The banner that fades in while the run moves on to its next room and fades out when that room starts.
//   banner.Show();   // active, from alpha 0 to 1 over 0.3 s
//   banner.Hide();   // from wherever the fade is to 0 over 0.3 s, then inactive
// Either call stops the other's fade first, so a Hide during a Show fades out from the alpha reached.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

class UIBattleRound : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.3f;

    /// The banner's fade group.
    engine::Ref<engine::CanvasGroup> canvasGroup;

    UIBattleRound() { wantsFrameCalls_ = false; }

    /// Activates the banner and fades it in from alpha 0.
    void Show();
    /// Fades the banner out from its current alpha and deactivates it when the fade ends.
    void Hide();
};

/// The banner's layout: a band across the middle of the screen with its text. Starts inactive.
void BuildUIBattleRound(engine::GameObject& root);
