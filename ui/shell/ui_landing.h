// The loading page of the start-up: a bar and a percentage follow the reported progress, the version and,
// in debug mode, a hint show at the bottom, the logo follows the language; a failed stage's message is
// shown to the player. The page removes itself when loading ends (it is not cached: the next open of its
// name creates it anew). UILoge is the logo, which goes at the same moment.
#pragma once

#include <string>

#include "core/base/singleton.h"
#include "core/events/loading_events.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

class UILanding : public Singleton<UILanding> {
public:
    /// The page's name for UIMain::OpenUI.
    static constexpr const char* kPageName = "Landing";
    /// The percent mark after the number.
    static constexpr const char* kPercent = "%";
    static constexpr const char* kLogoDefault = "logo_default";
    static constexpr const char* kLogoZH = "logo_zh";
    static constexpr const char* kLogoJA = "logo_ja";

    engine::Ref<engine::Image> imgBar;
    engine::Ref<engine::RectTransform> rectBar;
    engine::Ref<engine::Text> textProgress;
    /// The last reported progress, 0 to 1.
    float progression = 0;
    /// The progress the bar and the number show (animated towards `progression`).
    float progressNum = 0;
    engine::Ref<engine::Text> textVersion;
    engine::Ref<engine::GameObject> objDebugHint;
    engine::Ref<engine::Image> imgLogo;
    engine::SpritePtr spriteLogoDefault, spriteLogoZH, spriteLogoJA;
    /// Where the failed stage's message is shown.
    engine::Ref<engine::Text> textError;
    /// What the player is told when a start-up stage failed; empty while loading goes well.
    std::string errorMessage;

    void OnLoadingProgressUI(LoadingProgressArgs* args);
    void OnLoadingFailedUI(LoadingFailedArgs* args);
    /// Loading is over: the page destroys its own object.
    void OnCloseUI(LoadingProgressArgs* args);
    /// The text the percentage shows for a progress: the whole percent, fraction cut off ("99%").
    static std::string PercentText(float progress);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int shownPercent_ = -1;
};

/// The logo of the loading screen; removes itself when loading ends.
class UILoge : public engine::Component {
public:
    void OnCloseUI(LoadingProgressArgs* args);

protected:
    void Start() override;
    void OnDestroy() override;
};

/// Builds the loading page's template into `root`.
void BuildUILanding(engine::GameObject& root);
