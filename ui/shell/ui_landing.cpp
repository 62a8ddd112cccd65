/*
 * Drives the loading screen from three loading events and builds its object tree. A progress
 * report goes into `progression`; one short tween moves the bar after it and another moves
 * `progressNum`, which Update turns into the percentage text. A failure only stores and shows a
 * message, while the close event makes the page and, separately, its logo destroy their own
 * objects. BuildUILanding sets the references to the child objects, and Start and the handlers
 * test each one before using it.
 */
#include "ui/shell/ui_landing.h"

#include <cmath>

#include "core/events/event_manager.h"
#include "core/flow/game.h"
#include "core/flow/game_info.h"
#include "core/locale/languages.h"
#include "core/locale/loc_keys.h"
#include "core/locale/localization.h"
#include "engine/render/sprites.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/shell/shell_texts.h"
#include "ui/widgets/ui_localization.h"

// The added 1e-4 makes up for float rounding: a product of 56.999996 still gives 57, while 99.9 is
// cut to 99, so 100% does not show before loading is practically complete.
std::string UILanding::PercentText(float progress) {
    int percent = static_cast<int>(std::floor(progress * 100 + 1e-4f));
    return std::to_string(percent) + kPercent;
}

void UILanding::Start() {
    EventManager::StartListening<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_REFRESH_UI, this,
                                                      &UILanding::OnLoadingProgressUI);
    EventManager::StartListening<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_CLOSE_UI, this,
                                                      &UILanding::OnCloseUI);
    EventManager::StartListening<LoadingFailedArgs>(LoadingEvents::EVENT_LOADING_FAILED_UI, this,
                                                    &UILanding::OnLoadingFailedUI);
    if (textVersion) textVersion->SetText(Localization::Get(ShellTexts::LOADING_VERSION) + " " + game::kGameVersion);
    // Without a Game instance the hint is hidden, just as outside debug mode.
    Game* game = Game::Instance();
    if (objDebugHint) objDebugHint->SetActive(game && game->isDebugMode);
    if (imgLogo) {
        // The two Chinese codes share one logo, Japanese has its own and any other code takes the
        // default. The language is read once, here, so the logo does not follow a change made
        // while the page is open.
        std::string code = Languages::GetLanguageCode();
        const engine::SpritePtr& logo = code == LocKeys::LANGUAGE_ZHS || code == LocKeys::LANGUAGE_ZHT ? spriteLogoZH
                                        : code == LocKeys::LANGUAGE_JA                               ? spriteLogoJA
                                                                                                     : spriteLogoDefault;
        imgLogo->SetSprite(logo);
    }
}

void UILanding::OnDestroy() {
    EventManager::StopListening<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_REFRESH_UI, this,
                                                     &UILanding::OnLoadingProgressUI);
    EventManager::StopListening<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_CLOSE_UI, this,
                                                     &UILanding::OnCloseUI);
    EventManager::StopListening<LoadingFailedArgs>(LoadingEvents::EVENT_LOADING_FAILED_UI, this,
                                                   &UILanding::OnLoadingFailedUI);
    // The page's tweens have two targets, the bar's transform and this component, and each has to
    // be stopped by its own.
    if (rectBar) engine::Tween::KillAll(rectBar.get());
    engine::Tween::KillAll(this);
}

void UILanding::OnLoadingProgressUI(LoadingProgressArgs* args) {
    if (!args) return;
    progression = args->currentProgress;
    if (engine::RectTransform* bar = rectBar.get()) {
        // The tween of the previous report would otherwise keep pulling the bar towards its old
        // goal.
        engine::Tween::KillAll(bar);
        engine::Ref<engine::RectTransform> ref = bar;
        // The right anchor is the fill's width as a share of the track, 0 for empty and 1 for
        // full. The callbacks hold a Ref because the bar can be destroyed while the tween runs.
        engine::Tween::To([ref] { return ref ? ref->anchorMax.x : 0.0f; },
                          [ref](float x) {
                              if (ref) ref->anchorMax.x = x;
                          },
                          progression, 0.05f)
            .SetEase(engine::Ease::Linear)
            .SetUnscaled()
            .SetTarget(bar);
    }
    // Stops the number's tween alone; the bar's has the bar as its target and goes on.
    engine::Tween::KillAll(this);
    engine::Ref<UILanding> self = this;
    engine::Tween::To([self] { return self ? self->progressNum : 0.0f; },
                      [self](float v) {
                          if (self) self->progressNum = v;
                      },
                      progression, 0.05f)
        .SetUnscaled()
        .SetTarget(this);
}

// Compares whole percents, so the text is rewritten when the visible number changes and not on
// each frame of the tween. shownPercent_ starts at -1, which lets the first pass write even 0%.
void UILanding::Update() {
    // This must round exactly as PercentText does, or a changed text could go unnoticed.
    int percent = static_cast<int>(std::floor(progressNum * 100 + 1e-4f));
    if (percent == shownPercent_ || !textProgress) return;
    shownPercent_ = percent;
    textProgress->SetText(PercentText(progressNum));
}

// The message is kept in errorMessage even when there is no text to show it. Null args leave the
// general sentence without stage and details. The page stays open after a failure; only the close
// event removes it.
void UILanding::OnLoadingFailedUI(LoadingFailedArgs* args) {
    std::string failed = Localization::Get(ShellTexts::LOADING_FAILED);
    errorMessage = args ? failed + " (" + args->stage + "): " + args->message : failed;
    if (textError) textError->SetText(errorMessage);
}

// OnDestroy then takes care of the listeners and the running tweens.
void UILanding::OnCloseUI(LoadingProgressArgs*) { engine::Object::Destroy(gameObject()); }

void UILoge::Start() {
    EventManager::StartListening<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_CLOSE_UI, this, &UILoge::OnCloseUI);
}

void UILoge::OnDestroy() {
    EventManager::StopListening<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_CLOSE_UI, this, &UILoge::OnCloseUI);
}

// The logo takes the close event itself, not through UILanding, and destroys the object it sits
// on.
void UILoge::OnCloseUI(LoadingProgressArgs*) { engine::Object::Destroy(gameObject()); }

// ---------------------------------------------------------------- template

namespace {
// The loading screen's own colours.
constexpr engine::Color kScreen = engine::Color::FromBytes(16, 20, 34);
constexpr engine::Color kBarTrack = engine::Color::FromBytes(40, 48, 72);
constexpr engine::Color kBarFill = engine::Color::FromBytes(255, 196, 64);
constexpr engine::Color kErrorText = engine::Color::FromBytes(255, 110, 100);
constexpr engine::Color kVersionText = engine::Color::FromBytes(140, 150, 175);
}  // namespace

void BuildUILanding(engine::GameObject& root) {
    ui::Stretch(root);
    // It covers everything below and takes the touches meant for it while the game loads.
    ui::Panel(root, "", kScreen, /*raycastTarget=*/true);
    auto& page = root.AddComponent<UILanding>();

    engine::Image& logo = ui::Icon(root, "Logo", UILanding::kLogoDefault, {0, 260}, {620, 620});
    logo.gameObject().AddComponent<UILoge>();
    page.imgLogo = &logo;
    // All three logos are loaded here because the language is only looked at in Start; until then
    // the icon has the default one.
    page.spriteLogoDefault = engine::Sprites::Load(UILanding::kLogoDefault);
    page.spriteLogoZH = engine::Sprites::Load(UILanding::kLogoZH);
    page.spriteLogoJA = engine::Sprites::Load(UILanding::kLogoJA);

    engine::GameObject& bar = engine::GameObject::CreateUI("Bar", &root.transform());
    ui::Place(bar, {0.5f, 0}, {0.5f, 0.5f}, {0, 380}, {840, 48});
    ui::Panel(bar, "loading_bar_bg", kBarTrack);
    engine::GameObject& fill = engine::GameObject::CreateUI("Fill", &bar.transform());
    auto& fillRect = ui::Stretch(fill, 6);
    // Replaces the stretched anchors: with the right anchor at 0 the fill starts empty, and
    // OnLoadingProgressUI moves only that x value. The height stays 12 below the track's 48, so
    // 36, with 6 free above and below.
    fillRect.anchorMax = {0, 1};
    fillRect.sizeDelta = {0, -12};
    page.imgBar = &ui::Panel(fill, "", kBarFill);
    page.rectBar = &fillRect;

    engine::GameObject& caption = engine::GameObject::CreateUI("Caption", &root.transform());
    ui::Place(caption, {0.5f, 0}, {0.5f, 0}, {0, 420}, {840, 70});
    ui::LocalizedLabel(caption, "TextLoading", ShellTexts::LOADING, ui::theme::kFontEntry,
                       engine::TextAnchor::MiddleLeft, ui::theme::kTextStatus);
    page.textProgress = &ui::Label(caption, "TextProgress", UILanding::PercentText(0), ui::theme::kFontEntry,
                                   engine::TextAnchor::MiddleRight, ui::theme::kWindowAccent);

    engine::GameObject& error = engine::GameObject::CreateUI("Error", &root.transform());
    ui::Place(error, {0.5f, 0}, {0.5f, 0}, {0, 560}, {900, 240});
    // Empty until OnLoadingFailedUI fills it; the version text below likewise waits for Start.
    page.textError = &ui::Label(error, "Text", "", ui::theme::kFontBody, engine::TextAnchor::MiddleCenter, kErrorText);

    engine::GameObject& version = engine::GameObject::CreateUI("Version", &root.transform());
    ui::Place(version, {1, 0}, {1, 0}, {-30, 30}, {500, 50});
    page.textVersion =
        &ui::Label(version, "Text", "", ui::theme::kFontNote, engine::TextAnchor::LowerRight, kVersionText);

    engine::GameObject& hint = engine::GameObject::CreateUI("DebugHint", &root.transform());
    ui::Place(hint, {0, 0}, {0, 0}, {30, 30}, {500, 50});
    ui::LocalizedLabel(hint, "Text", ShellTexts::LOADING_DEBUG, ui::theme::kFontNote, engine::TextAnchor::LowerLeft,
                       ui::theme::kDebug);
    page.objDebugHint = &hint;
}
