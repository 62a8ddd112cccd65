/*
 * Runs the battle's pause and speed buttons and the pause popup, but leaves the effects to others:
 * pause, resume and leave go to callbacks installed through SetActions, and speed goes to Game.
 * The init event brings OnInitData, which shows or hides the buttons, closes the popup and updates
 * the speed text. The popup's own active flag is the record of whether it is open. The callbacks
 * belong to the class and not to one page, so they can be installed before a page is built.
 */
#include "battle_ui/main/ui_battle_pause.h"

#include <utility>

#include "battle/context/battle_run.h"
#include "battle/context/battle_ui_events.h"
#include "core/events/event_manager.h"
#include "core/flow/game.h"
#include "core/flow/speed_type.h"
#include "core/flow/startup_save.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprites.h"
#include "engine/time/reset_on_engine_reset.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/ui_localization.h"

namespace {
// A function-local static is created on first use, so SetActions does not depend on the
// initialisation order of other globals.
UIBattlePause::Actions& InstalledActions() {
    static engine::ResetOnEngineReset<UIBattlePause::Actions> actions;
    return *actions;
}

// Calling an empty std::function would throw, so a callback that was not installed ends in a
// warning instead. The word in `what` is used only for that log line.
void Call(const std::function<void()>& action, const char* what) {
    if (action)
        action();
    else
        engine::Log::Warning("no level service: the battle's {} does nothing", what);
}

// A missing Game counts as no player run, which keeps both buttons hidden.
bool InPlayerRun() {
    Game* game = Game::Instance();
    return game && game->CurrentState() == GameStates::Battle;
}
}  // namespace

// Replaces the whole set at once: a callback left empty in the new set is not filled from the old
// one.
void UIBattlePause::SetActions(Actions actions) { InstalledActions() = std::move(actions); }

// Every stored value other than x2 and x3 gets the x1 text, so an unexpected number in the save
// still gives a valid key.
const char* UIBattlePause::SpeedTextKey(int storedSpeed) {
    switch (storedSpeed) {
        case static_cast<int>(SpeedType::x2): return TEXT_SPEED_X2;
        case static_cast<int>(SpeedType::x3): return TEXT_SPEED_X3;
        default: return TEXT_SPEED_X1;
    }
}

void UIBattlePause::Awake() {
    EventManager::StartListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_START_INIT_UI, this,
                                               &UIBattlePause::OnInitData);
}

// Event, object and method must match the registration in Awake, so that the event manager does
// not keep calling a destroyed page.
void UIBattlePause::OnDestroy() {
    EventManager::StopListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_START_INIT_UI, this,
                                              &UIBattlePause::OnInitData);
}

void UIBattlePause::OnInitData(BattleUIArgs*) {
    // One check decides both matters: outside a player run the buttons are hidden and no speed is
    // applied. A game that is paused at this moment is not given its speed here either.
    bool shown = InPlayerRun();
    // The run goes at the speed its button shows, also when it was chosen in an earlier run (the lobby in
    // between runs at scale 1).
    if (Game* game = Game::Instance(); game && shown && !game->isGamePaused) game->OnApplyGameSpeed();
    if (engine::GameObject* pause = btnPause.get()) pause->SetActive(shown);
    if (engine::GameObject* speed = btnSpeed.get()) speed->SetActive(shown);
    // Closed in either case, so a popup left open by an earlier run does not carry over into this
    // one.
    if (engine::GameObject* window = popup.get()) window->SetActive(false);
    RefreshSpeed();
}

bool UIBattlePause::IsPopupOpen() const {
    engine::GameObject* window = popup.get();
    return window && window->activeSelf();
}

void UIBattlePause::OnBtnPause() {
    // Loading and the results are no moments to pause: the covers over the screen hide the button then,
    // and a tap that still gets through is ignored.
    BattleState state = BattleRun::State();
    // The popup test keeps a repeated tap from calling the pause callback a second time.
    if (state == BattleState::None || state == BattleState::End || IsPopupOpen()) return;
    // The popup opens even when no pause callback is installed; the battle then simply runs on
    // behind it.
    Call(InstalledActions().pause, "pause");
    if (engine::GameObject* window = popup.get()) window->SetActive(true);
}

void UIBattlePause::OnBtnResume() {
    // The popup closes first and whether or not a resume callback exists, so the player is not
    // left stuck behind the shade.
    if (engine::GameObject* window = popup.get()) window->SetActive(false);
    Call(InstalledActions().resume, "resume");
}

void UIBattlePause::OnBtnLeave() {
    // Hidden before the quit callback runs, so the popup is already closed whatever that callback
    // starts.
    if (engine::GameObject* window = popup.get()) window->SetActive(false);
    Call(InstalledActions().quit, "leave");
}

void UIBattlePause::OnBtnSpeed() {
    if (Game* game = Game::Instance())
        game->OnChangeGameSpeed();
    else
        engine::Log::Warning("Game does not exist; the battle speed stays");
    // The text is read back from the saved speed instead of being counted up here, so without a
    // Game it goes on showing the stored speed.
    RefreshSpeed();
}

void UIBattlePause::RefreshSpeed() {
    UILocalization* label = textSpeed.get();
    if (!label) return;
    label->localizationKey = SpeedTextKey(StartupSave::GameSpeed());
    // The key is only a field, so the label is told to refresh after it changes.
    label->Refresh();
}

// ---------------------------------------------------------------- the template

namespace {

constexpr engine::Color kPopupShade = ui::theme::Alpha(ui::theme::kShade, 170);

/// A button at the screen's right edge, `y` under its top, with its picture `iconY` above its middle.
engine::GameObject& EdgeButton(engine::GameObject& root, const char* name, float y, const char* icon, float iconY,
                               float iconSize) {
    auto& button = engine::GameObject::CreateUI(name, &root.transform());
    // Anchor and pivot are both the top right corner, so -24 is the margin to the right edge and a
    // negative y measures down from the top.
    ui::Place(button, {1, 1}, {1, 1}, {-24, y}, {136, 128});
    ui::Panel(button, "", ui::theme::kPlate, /*raycastTarget=*/true);
    ui::MakeButton(button);
    engine::Image& picture = ui::Icon(button, "Icon", icon, {0, iconY}, {iconSize, iconSize});
    picture.SetSprite(engine::Sprites::Load(icon));
    return button;
}

engine::GameObject& PopupButton(engine::GameObject& window, const char* name, const char* key, float y,
                                engine::Color color) {
    auto& button = engine::GameObject::CreateUI(name, &window.transform());
    ui::Place(button, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {560, 140});
    ui::Panel(button, "", color, /*raycastTarget=*/true);
    ui::MakeButton(button);
    ui::LocalizedLabel(button, "Text", key, ui::theme::kFontHeading, engine::TextAnchor::MiddleCenter,
                       ui::theme::kTextBright);
    return button;
}

}  // namespace

void BuildUIBattlePause(engine::GameObject& root) {
    ui::Stretch(root);
    auto& page = root.AddComponent<UIBattlePause>();

    // At the right edge, over the room's wall, one above the other: clear of the counters and the relic bar
    // at the top, the weather banner under them and the card bar at the bottom.
    engine::GameObject& pause = EdgeButton(root, "BtnPause", -640, UIBattlePause::kPauseIcon, 0, 92);
    // The pause button is 128 high and reaches from -640 to -768, so starting at -788 leaves a gap
    // of 20 between the two.
    engine::GameObject& speed = EdgeButton(root, "BtnSpeed", -788, UIBattlePause::kSpeedIcon, 20, 64);
    UILocalization& speedText = ui::LocalizedLabel(speed, "Text", UIBattlePause::TEXT_SPEED_X1,
                                                   ui::theme::kFontLabel, engine::TextAnchor::MiddleCenter,
                                                   ui::theme::kTextCounter);
    // The text fills 6 to 52 above the button's bottom edge. The icon's centre is at 64 + 20 = 84
    // and its half height is 32, so it begins at 52, just above the text. A larger icon or text
    // would make them overlap.
    ui::Place(speedText.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 6}, {136, 46});
    // Both stay hidden until OnInitData finds a player run.
    pause.SetActive(false);
    speed.SetActive(false);

    // The popup: a shade that takes every tap, the window with its title, the warning and the two buttons.
    auto& popup = ui::Child(root, "PausePopup");
    ui::Panel(popup, "", kPopupShade, /*raycastTarget=*/true);
    auto& window = ui::Box(popup, "Window", {0, 60}, {860, 760});
    ui::Panel(window, "", ui::theme::kWindow, /*raycastTarget=*/true);
    UILocalization& title = ui::LocalizedLabel(window, "Title", UIBattlePause::TEXT_TITLE, ui::theme::kFontTitle,
                                               engine::TextAnchor::MiddleCenter, ui::theme::kWindowAccent);
    ui::Place(title.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -40}, {760, 120});
    engine::GameObject& resume =
        PopupButton(window, "BtnResume", UIBattlePause::TEXT_RESUME, 90, ui::theme::kButtonPrimary);
    engine::GameObject& leave = PopupButton(window, "BtnLeave", UIBattlePause::TEXT_LEAVE, -90,
                                            ui::theme::kButtonDanger);
    UILocalization& warning = ui::LocalizedLabel(window, "Warning", UIBattlePause::TEXT_WARNING,
                                                 ui::theme::kFontBody, engine::TextAnchor::MiddleCenter,
                                                 ui::theme::kWindowTextDim);
    // Measured from the window's top, the title ends at 160 and the resume button starts at 220;
    // the leave button ends at 540 and this warning starts at 600. Both gaps are 60, so a change
    // to one height or offset needs the others checked.
    ui::Place(warning.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 50}, {760, 110});
    popup.SetActive(false);

    page.btnPause = &pause;
    page.btnSpeed = &speed;
    page.textSpeed = &speedText;
    // The page keeps no reference to the resume and leave buttons, because they appear and
    // disappear with the popup that contains them.
    page.popup = &popup;
    pause.GetComponent<engine::Button>()->onClick.AddListener(&page, &UIBattlePause::OnBtnPause);
    speed.GetComponent<engine::Button>()->onClick.AddListener(&page, &UIBattlePause::OnBtnSpeed);
    resume.GetComponent<engine::Button>()->onClick.AddListener(&page, &UIBattlePause::OnBtnResume);
    leave.GetComponent<engine::Button>()->onClick.AddListener(&page, &UIBattlePause::OnBtnLeave);
}
