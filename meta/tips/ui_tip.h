// The tip layer: draws the text tips of the tip event over everything except the acting blocker, the
// tutorial and the debug panel, never taking a touch. At most `maxTip` tip objects exist; a tip beyond them
// reuses the oldest, so with one object a new tip replaces the shown one at once and gets its full time.
// A tip fades in over 0.135 s, is fully visible until 2 s and is gone at 2.2 s, on unscaled time: a tip
// raised while the game is paused (a button of the pause screen) reads and fades like any other.
//   meta::AttachUITip(*UIMain::Instance()->Layer(UIMain::kLayerTip));   // the scene does this once
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine
class TipArgs;

/// One text tip.
class TipView : public engine::Component {
public:
    TipView() { wantsFrameCalls_ = false; }

    static constexpr float kFadeIn = 0.135f;
    static constexpr float kHold = 2.0f;
    static constexpr float kFadeOut = 0.2f;

    /// The tip's text.
    engine::Ref<engine::Text> textTip;
    /// What fades: the text with its backing.
    engine::Ref<engine::CanvasGroup> group;

    /// Shows `content`: fades in, holds, fades out, then deactivates the tip's object.
    void Init(const std::string& content);
    /// Stops the running fades and makes the tip transparent.
    void Reset();

protected:
    void OnDestroy() override;
};

class UITip : public engine::Component {
public:
    /// Address of the text tip's template.
    static constexpr const char* kTipTextTemplate = "UITipText";
    /// Address of the reward tip's template (nothing uses it).
    static constexpr const char* kTipRewardTemplate = "UITipReward";

    std::string tipTextTemplate = kTipTextTemplate;
    std::string tipRewardTemplate = kTipRewardTemplate;
    /// Parent of the text tips.
    engine::Ref<engine::Transform> containerTipText;
    /// Parent of the hub tips; hidden from the start.
    engine::Ref<engine::Transform> containerTipHub;
    /// How many text tip objects may exist.
    int maxTip = 1;
    /// The text tip objects made so far, oldest first.
    std::vector<engine::Ref<engine::GameObject>> listTip;

    /// Shows a Text tip; every other kind is ignored.
    void OnTip(TipArgs* args);
    /// Destroys the hub tips and hides their container.
    void OnCloseTipHub();

protected:
    void Start() override;
    void OnDestroy() override;
};

/// The text tip's template.
void BuildUITipText(engine::GameObject& root);

namespace meta {
/// Puts the tip layer on `layer`: its two containers and the UITip component.
UITip& AttachUITip(engine::Transform& layer);
}  // namespace meta
