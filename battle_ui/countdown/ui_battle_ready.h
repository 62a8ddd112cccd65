// Small pieces of the battle screen offered to the battle, which nothing starts yet: the three-two-one-go
// countdown over the field (UIBattleReady) and a component without behaviour (UIBattleGlobalBuff). The
// clash of two avatars is in ui_battle_execute.h; the hand's boundary marker in battle_ui/main.
//   ready.ShowTower([] { ... });        // about 4 s later the action runs and the countdown hides
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/sequence.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

class UIBattleReady : public engine::Component {
public:
    static constexpr const char* kTemplateAddress = "UIBattleReady";
    /// Localization keys of the two word cards.
    static constexpr const char* kReadyKey = "battle/ready";
    static constexpr const char* kGoKey = "battle/go";

    UIBattleReady() { wantsFrameCalls_ = false; }

    /// Decorations the countdown leaves alone.
    engine::Ref<engine::GameObject> tower1, tower2, tower3;
    /// The cards shown one after another (each but `ready` with its own fade group).
    engine::Ref<engine::GameObject> text3, text2, text1, ready, go;
    /// The countdown's own fade group, taken when it starts.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// Run when the countdown ends.
    std::function<void()> action;

    /// Stores `callback`, shows the countdown at full opacity and starts it.
    void ShowTower(std::function<void()> callback);
    /// The countdown: 3, 2, 1 (0.4 s in, 0.3 s held, 0.3 s out each), then go (0.5 s in, 0.2 s, 0.3 s out);
    /// at the end the action runs and the countdown hides.
    void Ready();
    /// The running countdown, for a caller that waits for it or stops it.
    const engine::Sequence& sequence() const { return sequence_; }

protected:
    void OnDestroy() override { sequence_.Kill(); }

private:
    engine::Sequence sequence_;
};

/// A marker component of the battle screen; it does nothing.
class UIBattleGlobalBuff : public engine::Component {
public:
    UIBattleGlobalBuff() { wantsFrameCalls_ = false; }
};

/// The countdown's template: a full-screen layer with the five cards in its middle.
void BuildUIBattleReady(engine::GameObject& root);
