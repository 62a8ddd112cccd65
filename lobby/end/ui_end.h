// The end page: the result of the battle run just ended (victory or defeat), its coins (the level's reward,
// the coins collected and their sum) and trophies, the three selected units cheering or hanging their heads,
// and the claim button. The end-of-battle service opens it and fills it; the claim closes it.
//   co_await UIMain::Instance()->OpenUI(UIEnd::kPageName, UIPageType::Normal);
//   EventManager::TriggerEvent(EndEvents::EVENT_END_REFRESH_UI, &args);      // RefreshUI
// Each figure is a child of `soldiers` with an icon at kFigureIconPath and an animator whose reset state
// stands still; the win and lose flags move it to its cheer or its slump. The page's opening animation
// sets the flags at its cue (UIEndAnimation).
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/animator.h"
#include "lobby/end/end_events.h"
#include "ui/shell/ui_base.h"

namespace engine {
class Text;
}  // namespace engine

/// The localization keys of the end page.
struct EndTexts {
    static constexpr const char* VICTORY = "end/victory";
    static constexpr const char* DEFEAT = "end/defeat";
    static constexpr const char* LEVEL_REWARD = "end/level_reward";
    static constexpr const char* COLLECTED = "end/collected";
    static constexpr const char* TOTAL = "end/total";
    static constexpr const char* TROPHIES = "end/trophies";
    static constexpr const char* CLAIM = "end/claim";
    static constexpr const char* kAll[] = {VICTORY, DEFEAT, LEVEL_REWARD, COLLECTED, TOTAL, TROPHIES, CLAIM};
};

/// Sits on the page's animated object: the opening animation's cue calls OnPlayAnimation.
class UIEndAnimation : public engine::Component, public engine::AnimationEventReceiver {
public:
    /// The name of the opening animation's cue event.
    static constexpr const char* kCueEvent = "OnPlayAnimation";

    UIEndAnimation() { wantsFrameCalls_ = false; }

    std::function<void()> action;

    /// Keeps `onCue` as the action.
    void Init(std::function<void()> onCue) { action = std::move(onCue); }
    /// Runs the action when there is one.
    void OnPlayAnimation() {
        if (action) action();
    }

protected:
    void Awake() override {
        RegisterAnimationEvent(kCueEvent, [this] { OnPlayAnimation(); });
    }
};

class UIEnd : public UIBase {
public:
    static constexpr const char* kPageName = "End";
    /// Path of a figure's icon below the figure.
    static constexpr const char* kFigureIconPath = "Body/Icon";
    /// Path of the claim button below the page.
    static constexpr const char* kClaimButtonPath = "Content/BtnClaim";
    /// The figures' animator: its reset state and the two flags.
    static constexpr const char* kFigureResetState = "reset";
    static constexpr const char* kFigureWinFlag = "isWin";
    static constexpr const char* kFigureLoseFlag = "isLose";
    /// The opening animation's state on the animated object.
    static constexpr const char* kOpenState = "open";
    /// The figures the page shows.
    static constexpr int kFigureCount = 3;

    UIEnd() { wantsFrameCalls_ = false; }

    engine::Ref<engine::GameObject> win;
    engine::Ref<engine::GameObject> lose;
    engine::Ref<engine::Text> textBaseCoin;
    engine::Ref<engine::Text> textCoin;
    engine::Ref<engine::Text> textTrophy;
    engine::Ref<engine::Text> textAllCoin;
    engine::Ref<engine::Transform> soldiers;
    engine::Ref<UIEndAnimation> endAnimation;
    /// Localized by their own labels; the page does not fill them.
    engine::Ref<engine::Text> textWinTitle;
    engine::Ref<engine::Text> textLoseTitle;
    /// The result being shown.
    bool isWin = false;

    /// Shows the result and the rewards of `args`, the selected units' icons on the figures (standing
    /// still), and restarts the opening animation.
    void RefreshUI(EndArgs* args);
    void OnWin();
    void OnLose();
    /// Sets each figure's win flag (after a win) or lose flag.
    void OnPlayAnimation();
    /// Closes the page; the argument is ignored.
    void OnCloseUI(EndArgs* args);
    /// The claim button.
    void OnClaim();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// The animator of figure `i`, or null.
    engine::Animator* Figure(int i) const;
};

/// Builds the page's template into `root`.
void BuildUIEnd(engine::GameObject& root);
