/*
 * Shows an unlocked unit or weather card and, after a unit card, sends the unit's icon flying. Two
 * events feed it; each handler copies the bar flags, switches between the two card groups, fills
 * one and hides the header and footer. A unit request also stores a close callback, which
 * UIBase::CloseUI runs once the requested bars are back. That callback starts the flight and
 * blocks input until the flight reports its end. The page must exist before the event is raised,
 * since it starts listening in Awake.
 */
#include "lobby/unlock/ui_unlock.h"

#include "core/acting/acting_system.h"
#include "core/data/enum_info.h"
#include "core/data/game_enums.h"
#include "core/events/event_manager.h"
#include "core/events/tut_events.h"
#include "core/locale/localization.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/common/lobby_ui.h"
#include "lobby/unlock/unlock_flight.h"
#include "meta/audio/audio_helper.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/common/ui_icons.h"
#include "ui/shell/footer_control.h"
#include "ui/shell/header_control.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/dynamic_control.h"
#include "ui/widgets/ui_localization.h"

void UIUnlock::Awake() {
    EventManager::StartListening<UnlockArgs>(UnlockEvents::EVENT_UNLOCK_REFRESH_UI, this, &UIUnlock::RefreshUI);
    EventManager::StartListening<UnlockArgs>(UnlockEvents::EVENT_UNLOCK_WEATHER_CARD, this,
                                             &UIUnlock::RefreshWeatherCard);
}

// Removes exactly what Awake added, as the event manager was given this page's pointer.
void UIUnlock::OnDestroy() {
    EventManager::StopListening<UnlockArgs>(UnlockEvents::EVENT_UNLOCK_REFRESH_UI, this, &UIUnlock::RefreshUI);
    EventManager::StopListening<UnlockArgs>(UnlockEvents::EVENT_UNLOCK_WEATHER_CARD, this,
                                            &UIUnlock::RefreshWeatherCard);
}

void UIUnlock::RefreshUI(UnlockArgs* args) {
    if (!args) return;
    // Kept in members because the payload belongs to whoever raised the event and is not available
    // when the page closes.
    showFooter = args->showFooter;
    showHeader = args->showHeader;
    lobbyui::SetActive(cardTransform, true);
    lobbyui::SetActive(weatherTransform, false);
    if (titleText) titleText->SetText(Localization::Get(UnlockTexts::TITLE_UNIT));
    // An empty list and a null first row are handled alike. The return comes before the bars are
    // hidden, the sound plays and the close callback is set, while the title and card group are
    // already switched.
    if (args->listUnitArgs.empty() || !args->listUnitArgs.front()) {
        engine::Log::Warning("the unlock page was asked to show a unit card without a unit");
        return;
    }
    const UnitArgs& unit = *args->listUnitArgs.front();
    ui::AssignIcon(unit.unitName + kIconSuffix, icon.get());
    if (textName) textName->SetText(unit.unitDisplayName);
    if (imageBg) {
        // Needed because a weather request on the same page switches this background off.
        imageBg->gameObject().SetActive(true);
        ui::AssignSprite(kBgPrefix + lobbyui::Lower(EnumName(unit.rarity)), imageBg.get());
    }
    HeaderControl::OnHide();
    FooterControl::OnHide();
    AudioHelper::PlaySFX(kUnlockSfx);
    engine::Ref<UIUnlock> self = this;
    // The name is copied into the callback, since the unit reference comes from the payload and
    // the callback runs only when the page closes. The page itself is held through a reference
    // that is tested before use.
    callbackClose = [self, unitName = unit.unitName] {
        if (self) self->FlyAway(unitName);
    };
}

void UIUnlock::RefreshWeatherCard(UnlockArgs* args) {
    if (!args) return;
    showFooter = args->showFooter;
    showHeader = args->showHeader;
    lobbyui::SetActive(cardTransform, false);
    lobbyui::SetActive(weatherTransform, true);
    if (titleText) titleText->SetText(Localization::Get(UnlockTexts::TITLE_WEATHER));
    AudioHelper::PlaySFX(kUnlockSfx);
    // The icon name uses the weather name in lower case, whereas the text key below keeps its case
    // as given: "weather_rain" is looked up as "weather/weather_rain".
    ui::AssignIcon(kWeatherIconPrefix + lobbyui::Lower(args->weatherName), weatherIcon.get());
    if (weatherName) {
        // The weather's own name when the language has one, the name as it was given otherwise.
        const std::string* localized = Localization::Find(UnlockTexts::WEATHER_PREFIX + args->weatherName);
        weatherName->SetText(localized ? *localized : args->weatherName);
    }
    if (imageBg) imageBg->gameObject().SetActive(false);
    HeaderControl::OnHide();
    FooterControl::OnHide();
}

// The bars come back first because UIBase::CloseUI runs the close callback, so the flight and its
// target lookup begin with the requested bars already shown.
void UIUnlock::CloseUI() {
    if (showHeader) HeaderControl::OnShow();
    if (showFooter) FooterControl::OnShow();
    UIBase::CloseUI();
}

// Pairs OnActing with StopActing in the flight's callback. Fly also runs that callback when it
// cannot start, so input is released on that path too.
void UIUnlock::FlyAway(const std::string& unitName) {
    if (ActingSystem* acting = ActingSystem::Instance())
        acting->OnActing();
    else
        engine::Log::Warning("no acting overlay: the unlock flight does not block input");
    // Read now, while the page's icon still exists; the flight uses its own copy of the picture.
    // Without an icon it starts at the origin.
    engine::Vec3 from = icon ? icon->transform().position() : engine::Vec3{};
    // Captures only the name and not the page, because the flight outlasts the closing page. The
    // overlay is released before the tutorial is told, so the tutorial step does not begin under
    // blocked input.
    UnlockFlight::Fly(unitName + kIconSuffix, DynamicTargetNames::CARD_PAGE, {from.x, from.y}, kFlySize, [unitName] {
        if (ActingSystem* acting = ActingSystem::Instance()) acting->StopActing();
        if (unitName != kTutorialUnitName) return;
        TutTriggerArgs args(TutType::Tut7);
        // The argument lives on this stack frame, so listeners must not keep the pointer.
        EventManager::TriggerEvent(TutEvents::EVENT_ON_TUT_TRIGGER, &args);
    });
}

// ---------------------------------------------------------------- template

void BuildUIUnlock(engine::GameObject& root) {
    using engine::Color;
    constexpr Color kScreen = Color::FromBytes(12, 16, 32);
    constexpr Color kWeatherBack = Color::FromBytes(40, 60, 104);
    ui::Stretch(root);
    ui::Panel(root, "", kScreen, /*raycastTarget=*/true);
    auto& page = root.AddComponent<UIUnlock>();
    // A tap anywhere closes the page.
    engine::Ref<UIUnlock> ref = &page;
    // One button on the root serves the whole screen, and it calls the override, so the bars and
    // the close callback are handled on each tap that closes the page.
    ui::MakeButton(root).onClick.AddListener([ref] {
        if (ref) ref->CloseUI();
    });
    root.AddComponent<ButtonFeedbackHandler>().SfxType = UISfxType::Close;

    engine::GameObject& title = engine::GameObject::CreateUI("Title", &root.transform());
    ui::Place(title, {0.5f, 1}, {0.5f, 1}, {0, -260}, {1000, 140});
    page.titleText =
        &ui::Label(title, "Text", "", ui::theme::kFontBanner, engine::TextAnchor::MiddleCenter, ui::theme::kPageAccent);

    // This group and the weather group below share the same place and size, so only one may be
    // active at a time; the refresh handlers set both on every request.
    engine::GameObject& card = engine::GameObject::CreateUI("Card", &root.transform());
    ui::Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {600, 800});
    engine::GameObject& bg = ui::Child(card, "Bg");
    // White leaves the sprite's own colours untinted, and the sliced type lets the frame stretch
    // to the card without distorting its corners.
    page.imageBg = &ui::Panel(bg, "", Color::white());
    page.imageBg->SetType(engine::Image::Type::Sliced);
    page.icon = &ui::Icon(card, "Icon", "ui_placeholder", {0, 70}, {420, 420});
    engine::GameObject& name = engine::GameObject::CreateUI("Name", &card.transform());
    ui::Place(name, {0.5f, 0}, {0.5f, 0}, {0, 40}, {560, 120});
    ui::Panel(name, "", ui::theme::Alpha(kScreen, 200));
    page.textName =
        &ui::Label(name, "Text", "", ui::theme::kFontTitle, engine::TextAnchor::MiddleCenter, ui::theme::kPageText);
    page.cardTransform = &card.transform();

    engine::GameObject& weather = engine::GameObject::CreateUI("Weather", &root.transform());
    ui::Place(weather, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {600, 800});
    ui::Panel(weather, "", kWeatherBack);
    page.weatherIcon = &ui::Icon(weather, "Icon", "ui_placeholder", {0, 70}, {420, 420});
    engine::GameObject& weatherName = engine::GameObject::CreateUI("Name", &weather.transform());
    ui::Place(weatherName, {0.5f, 0}, {0.5f, 0}, {0, 40}, {560, 120});
    page.weatherName = &ui::Label(weatherName, "Text", "", ui::theme::kFontTitle, engine::TextAnchor::MiddleCenter,
                                  ui::theme::kPageText);
    page.weatherTransform = &weather.transform();
    // The unit card is the default group until a request chooses.
    weather.SetActive(false);

    engine::GameObject& hint = engine::GameObject::CreateUI("Hint", &root.transform());
    ui::Place(hint, {0.5f, 0}, {0.5f, 0}, {0, 240}, {1000, 90});
    ui::LocalizedLabel(hint, "Text", UnlockTexts::TAP_TO_CONTINUE, ui::theme::kFontEntry,
                       engine::TextAnchor::MiddleCenter, ui::theme::kPageTextDim);
}
