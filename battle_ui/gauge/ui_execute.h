// The execute gauge of the battle screen: three levels, each with its picture, a level text, a fill bar of
// the progress towards the next level, a mark once the top level is reached, and a flash and a pulse when
// it changes. It follows EVENT_BATTLE_EXECUTE_REFRESH_UI; nothing raises that event or opens the gauge yet.
//   gauge.Init();                     // level 1, empty
//   BattleLevelArgs a; a.level = 2; a.exp = 0.5f; gauge.RefreshUI(&a);
//   gauge.Close();                    // after 1 s it slides up and out, then deactivates
// A pulse (1.2 times over 0.05 s, back over 0.5 s) runs only when no tween runs on the body: refreshes
// that come during one change the texts and the fill, not the pulse. The top-level mark stays until the
// next Init, also when the level falls again.
#pragma once

#include <string>

#include "battle/context/battle_ui_events.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
class SlicedBar;

class UIExecute : public engine::Component {
public:
    static constexpr const char* kTemplateAddress = "UIExecute";
    /// The level text's prefix (a localization key) and the timer's first animation state.
    static constexpr const char* kLevelPrefixKey = "battle/execute_level";
    static constexpr const char* kTimeStartState = "execute_time_start";
    /// How far the body slides up when the gauge closes, and when.
    static constexpr float kCloseRise = 600, kCloseDelay = 1, kCloseSeconds = 0.6f;

    UIExecute() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> levelText;
    engine::Ref<SlicedBar> slicedBar;
    engine::Ref<engine::Transform> main;
    engine::Ref<engine::GameObject> timeTransform;
    engine::Ref<engine::GameObject> max;
    engine::Ref<engine::GameObject> vfx;
    int level = 1;

    /// The picture of a level (1 small, 2 medium, 3 large pack); empty for any other level.
    static std::string PictureOf(int level);

    void Init();
    void RefreshUI(BattleLevelArgs* args);
    void Close();

    /// The picture shown last, and how many times the level-up effect has been restarted.
    const std::string& picture() const { return picture_; }
    int effects() const { return effects_; }
    int pulses() const { return pulses_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetPicture(int level);
    std::string picture_;
    int effects_ = 0, pulses_ = 0;
};

/// The gauge's template: a panel at the top left of the battle screen.
void BuildUIExecute(engine::GameObject& root);
