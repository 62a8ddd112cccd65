// The battle screen's pause and speed buttons, and the pause popup with Resume and Leave. The speed button
// steps the stored battle speed (x1, x1.5, x2) and shows it; the pause button stops the battle and opens the
// popup. What pausing, resuming and leaving do belongs to the level service, which installs its actions at
// start-up:
//   UIBattlePause::SetActions({[] { levels->OnPause(); }, [] { levels->ClosePaues(); },
//                              [] { levels->OnQuitGame(); }});
// Both buttons show only in a player's battle run (the game in its Battle state); the tutorial's battle, run
// from the Pause state, has neither. Without the actions a tap only logs a warning.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}  // namespace engine
class BattleUIArgs;
class UILocalization;

class UIBattlePause : public engine::Component {
public:
    /// What the popup's and the pause button's taps do.
    struct Actions {
        std::function<void()> pause;
        std::function<void()> resume;
        std::function<void()> quit;
    };
    /// Installs the actions (replacing those before); an engine reset removes them.
    static void SetActions(Actions actions);

    /// The texts: the popup's title, its warning, its two buttons, and the speed button's label of each
    /// stored speed.
    static constexpr const char* TEXT_TITLE = "battle/pause_title";
    static constexpr const char* TEXT_WARNING = "battle/pause_leave_warning";
    static constexpr const char* TEXT_RESUME = "battle/pause_resume";
    static constexpr const char* TEXT_LEAVE = "battle/pause_leave";
    static constexpr const char* TEXT_SPEED_X1 = "battle/speed_x1";
    static constexpr const char* TEXT_SPEED_X2 = "battle/speed_x2";
    static constexpr const char* TEXT_SPEED_X3 = "battle/speed_x3";
    /// The buttons' pictures.
    static constexpr const char* kPauseIcon = "hud_pause";
    static constexpr const char* kSpeedIcon = "hud_speed";

    engine::Ref<engine::GameObject> btnPause;
    engine::Ref<engine::GameObject> btnSpeed;
    engine::Ref<UILocalization> textSpeed;
    /// The popup, over the whole screen.
    engine::Ref<engine::GameObject> popup;

    UIBattlePause() { wantsFrameCalls_ = false; }

    /// The speed label's text key for a stored speed (a value outside 0 to 2 runs at x1 and says so).
    static const char* SpeedTextKey(int storedSpeed);

    /// The run's data is ready: in a player's run the buttons show and the stored speed is applied; the
    /// popup is closed and the label follows the stored speed.
    void OnInitData(BattleUIArgs* args);
    /// Pauses the battle and opens the popup; nothing while the run is not under way (loading or ended).
    void OnBtnPause();
    /// Closes the popup and resumes.
    void OnBtnResume();
    /// Closes the popup and leaves the run.
    void OnBtnLeave();
    /// Steps the stored speed and shows it.
    void OnBtnSpeed();
    /// Shows the stored speed on the speed button.
    void RefreshSpeed();
    bool IsPopupOpen() const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// The buttons at the right edge under the weather banner's place, and the popup (closed).
void BuildUIBattlePause(engine::GameObject& root);
