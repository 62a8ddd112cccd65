// The page that would announce newly unlocked features one by one. Nothing opens it (every feature is
// open from the start): on its open event it fades in after two seconds of real time; each CheckNext
// moves on, and after the last feature the page closes and runs the payload's close callback.
#pragma once

#include <memory>

#include "engine/core/game_object.h"
#include "engine/task/task.h"
#include "lobby/features/feature_events.h"
#include "ui/shell/ui_base.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class UIFeature : public UIBase {
public:
    static constexpr const char* kPageName = "Feature";
    /// Real-time seconds before the page fades in.
    static constexpr float kShowDelay = 2;

    UIFeature() { wantsFrameCalls_ = false; }

    engine::Ref<engine::GameObject> flyerTemplate;
    engine::Ref<engine::CanvasGroup> mask;
    engine::Ref<engine::Button> btnContinue;
    engine::Ref<engine::GameObject> objFeature, objTapToContinue;
    engine::Ref<engine::Text> textFeature;
    engine::Ref<engine::Image> imgFeature;
    /// The feature being announced.
    int index = 0;
    std::shared_ptr<FeatureArgs> args;

    void OnOpen(FeatureArgs* args);
    /// The next feature; after the last the page closes and the payload's close callback runs.
    void CheckNext();
    void ShowFeature(int /*index*/) {}
    void OnContinue() {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<> ShowAfterDelay();
};

/// Builds the page's template into `root`.
void BuildUIFeature(engine::GameObject& root);
