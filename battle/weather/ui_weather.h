// The weather banner of the battle screen: at the start of a monster or boss room it drops in from above with
// the weather's name, description and icon, stays 5 s of game time and rises away; its close button works
// once the drop has ended. Sunny shows nothing.
//   banner.Init(BattleContext::weatherType);
//   banner.OnClose();                      // also the close button
// Layout (BuildUIWeather): this component's object stays active; `main` is the banner's root, `window` the
// moving part with its canvas group, at rest at `posClose`.
#pragma once

#include <functional>

#include "battle/context/battle_types.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "meta/time/coroutine_timer.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class UIWeather : public engine::Component {
public:
    static constexpr const char* kIconPrefix = "weather_";
    static constexpr float kDrop = 300;
    static constexpr float kDropSeconds = 0.3f;
    static constexpr float kRiseSeconds = 0.5f;
    static constexpr float kShowSeconds = 5;

    engine::Ref<engine::Text> titleWeather;
    engine::Ref<engine::Text> textWeather;
    engine::Ref<engine::Transform> window;
    /// Called when the banner has closed; nothing sets it.
    std::function<void()> startAction;
    engine::Ref<engine::Image> imageWeather;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Transform> main;
    engine::Vec3 posClose{};

    UIWeather() { wantsFrameCalls_ = false; }

    /// Shows the banner of `weatherType` (hidden for Sunny).
    void Init(WeatherType weatherType);
    /// Hides the banner at once and stops its routine and tweens.
    void OnClose();
    /// Waits `delay` seconds of game time, then lets the banner rise away and close.
    void DelayClose(float delay);

    /// The localization keys of a weather's title and description.
    static std::string TitleKey(WeatherType type);
    static std::string DescriptionKey(WeatherType type);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StopWindow();
    engine::CanvasGroup* Group() const;
    CoroutineTimer::Handle routine_;
};

/// The banner's template: the component on `root`, its main root, window, texts, icon and close button.
void BuildUIWeather(engine::GameObject& root);
