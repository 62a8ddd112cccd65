/*
 * Runs the banner as a chain: Init drops the window in and starts the wait, the routine of
 * DelayClose raises it, and the end of the rise calls OnClose, which the close button can also
 * call early. The steps share routine_, the tweens on the window and its canvas group, and
 * posClose, the rest position. Init and OnClose both stop the routine and the tweens, so that an
 * earlier showing does not go on moving the window.
 */
#include "battle/weather/ui_weather.h"

#include <cctype>
#include <string>

#include "core/assets/game_assets_manager.h"
#include "core/locale/localization.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"

namespace {
std::string Lower(WeatherType type) {
    std::string name(EnumName(type));
    // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
    // char first.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The weather banner's own colours.
constexpr engine::Color kWindowBack = engine::Color::FromBytes(18, 26, 44, 235);
constexpr engine::Color kTitleText = engine::Color::FromBytes(255, 226, 150);
constexpr engine::Color kCloseButton = engine::Color::FromBytes(70, 84, 120);
}  // namespace

std::string UIWeather::TitleKey(WeatherType type) { return "battle/weather_" + Lower(type) + "_title"; }
std::string UIWeather::DescriptionKey(WeatherType type) { return "battle/weather_" + Lower(type) + "_desc"; }

void UIWeather::Awake() {
    // A null window leaves posClose as it was, which keeps a value set by other means.
    if (window) posClose = window->localPosition();
}

void UIWeather::OnDestroy() {
    routine_.Stop();
    StopWindow();
}

engine::CanvasGroup* UIWeather::Group() const {
    return window ? window->gameObject().GetComponent<engine::CanvasGroup>() : nullptr;
}

void UIWeather::StopWindow() {
    if (engine::Transform* w = window.get()) engine::Tween::KillAll(w);
    if (engine::CanvasGroup* g = Group()) engine::Tween::KillAll(g);
}

void UIWeather::Init(WeatherType weatherType) {
    // The button stays inert through the drop; only the completion callback of the move turns it
    // on.
    if (btnClose) btnClose->SetInteractable(false);
    // A banner still on screen from an earlier call gives way to this one.
    routine_.Stop();
    StopWindow();
    // This test comes after the stops above, so a Sunny call also ends a banner that is still
    // showing.
    if (weatherType == WeatherType::Sunny) {
        if (main) main->gameObject().SetActive(false);
        return;
    }
    if (titleWeather) titleWeather->SetText(Localization::Get(TitleKey(weatherType)));
    if (textWeather) textWeather->SetText(Localization::Get(DescriptionKey(weatherType)));
    if (main) main->gameObject().SetActive(true);
    engine::Transform* w = window.get();
    if (!w) return;
    w->gameObject().SetActive(true);
    if (GameAssetsManager* assets = GameAssetsManager::Instance(); assets && imageWeather)
        assets->AssignIcon(kIconPrefix + Lower(weatherType), imageWeather.get());
    engine::CanvasGroup* group = Group();
    if (group) {
        // Alpha and position are set to their starting values before the tweens play, so a window
        // left half faded or displaced by a stopped showing still starts from the top.
        group->SetAlpha(0);
        engine::Tween::Fade(*group, 1, kDropSeconds);
    }
    // The start is derived from posClose, not from the current position: with posClose.y at 100
    // the window starts at 400 and lands on 100.
    w->SetLocalPosition({posClose.x, posClose.y + kDrop, posClose.z});
    engine::Ref<engine::Button> button = btnClose;
    engine::Tween::LocalMoveY(*w, posClose.y, kDropSeconds).SetEase(engine::Ease::OutBack).OnComplete([button] {
        if (engine::Button* b = button.get()) b->SetInteractable(true);
    });
    // The wait counts from here, not from the landing: the drop takes 0.3 s of the 5 s, the rise
    // begins at 5 s and ends at about 5.5 s.
    DelayClose(kShowSeconds);
}

void UIWeather::DelayClose(float delay) {
    // The routine and the tween callback hold a Ref and look it up again when they run, since the
    // banner may be gone by then.
    engine::Ref<UIWeather> self = this;
    routine_ = CoroutineTimer::Start(*this, delay, [self] {
        UIWeather* banner = self.get();
        engine::Transform* w = banner ? banner->window.get() : nullptr;
        if (!w) return;
        if (engine::CanvasGroup* group = banner->Group()) engine::Tween::Fade(*group, 0, kRiseSeconds);
        engine::Tween::LocalMoveY(*w, w->localPosition().y + kDrop, kRiseSeconds)
            .SetEase(engine::Ease::InBack)
            .OnComplete([self] {
                if (UIWeather* b = self.get()) b->OnClose();
            });
    });
}

void UIWeather::OnClose() {
    if (window) window->gameObject().SetActive(false);
    routine_.Stop();
    // Tweens must stop before the window is put back at rest, or a rise cut short by the button
    // would carry it off again.
    StopWindow();
    if (window) window->SetLocalPosition(posClose);
    if (startAction) startAction();
    if (main) main->gameObject().SetActive(false);
}

void BuildUIWeather(engine::GameObject& root) {
    ui::Stretch(root);
    engine::GameObject& mainRoot = ui::Child(root, "Main");
    engine::GameObject& window = ui::Child(mainRoot, "Window");
    // Under the top bar, its close button in the corner clear of the bar's timer; wide enough for two lines of
    // description.
    ui::Place(window, {0.5f, 1}, {0.5f, 1}, {0, -310}, {940, 300});
    window.AddComponent<engine::CanvasGroup>();
    ui::Panel(window, "weather_bg", kWindowBack);
    engine::Image& icon = ui::Icon(window, "ImageWeather", "icon_weather_rain", {-350, 0}, {180, 180});
    engine::Text& title =
        ui::Label(window, "TitleWeather", "", ui::theme::kFontHeading, engine::TextAnchor::UpperLeft, kTitleText);
    // The window is 940 wide, so the icon, centred 350 left of the middle, covers 30 to 210 from
    // the left edge; the texts start at 250.
    ui::Place(title.gameObject(), {0, 1}, {0, 1}, {250, -28}, {600, 80});
    engine::Text& text = ui::Label(window, "TextWeather", "", ui::theme::kFontMinor, engine::TextAnchor::UpperLeft);
    ui::Place(text.gameObject(), {0, 1}, {0, 1}, {250, -112}, {600, 160});
    engine::GameObject& close = ui::Child(window, "BtnClose");
    ui::Place(close, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {90, 90});
    ui::Panel(close, "", kCloseButton, /*raycastTarget=*/true);
    ui::Label(close, "Text", "X", ui::theme::kFontSubhead);
    engine::Button& button = ui::MakeButton(close);
    auto& banner = root.AddComponent<UIWeather>();
    banner.titleWeather = &title;
    banner.textWeather = &text;
    banner.window = &window.transform();
    banner.imageWeather = &icon;
    banner.btnClose = &button;
    banner.main = &mainRoot.transform();
    // Read after ui::Place has set the window's position, so it holds the rest position; window
    // was still unset when the component was added.
    banner.posClose = window.transform().localPosition();
    button.onClick.AddListener([b = engine::Ref<UIWeather>(&banner)] {
        if (UIWeather* w = b.get()) w->OnClose();
    });
    mainRoot.SetActive(false);
}
