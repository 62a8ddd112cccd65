/*
 * Connects the header bar to its events and builds the bar's object tree. BuildUIHeader fills in
 * the object references; Start registers the handlers and copies those references into mapHideHub,
 * so the template has to be built before Start runs. From then on the handlers find a hub by its
 * name in that map, both to write a count and to show or hide hubs. The profile part is delegated:
 * the installed HeaderProfileHub supplies the hub's name, its widget at build time and the action
 * of its button.
 */
#include "ui/shell/ui_header.h"

#include "core/data/item_data.h"
#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/shell/header_profile_hub.h"
#include "ui/shell/header_profile_view.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/ui_dynamic_target_attacher.h"

std::string UIHeader::ExtraHiddenHub() {
    const HeaderProfileHub* hub = HeaderProfileHub::Installed();
    return hub ? hub->hubName : kProfileHubName;
}

// Each registration has its StopListening in OnDestroy with the same event, argument type and
// method. A listener added here needs its pair there, so that no registration outlives the
// component.
void UIHeader::Start() {
    EventManager::StartListening<HeaderInitArgs>(HeaderEvents::EVENT_HEADER_INIT_UI, this, &UIHeader::OnInit);
    EventManager::StartListening<HeaderCurrencyArgs>(HeaderEvents::EVENT_HEADER_UPDATE_CURRENCY_UI, this,
                                                     &UIHeader::OnUpdateCurrency);
    EventManager::StartListening<HeaderInitArgs>(HeaderEvents::EVENT_HEADER_INIT_PROFILE_UI, this,
                                                 &UIHeader::OnInitProfile);
    EventManager::StartListening<HeaderHubArgs>(HeaderEvents::EVENT_HEADER_SHOW_UI, this, &UIHeader::OnShowCurrency);
    EventManager::StartListening<HeaderHubArgs>(HeaderEvents::EVENT_HEADER_HIDE_UI, this, &UIHeader::OnHideCurrency);
    EventManager::StartListening<HeaderHubArgs>(HeaderEvents::EVENT_HEADER_SHOW_HIDE_HUB_UI, this,
                                                &UIHeader::OnShowHideHub);
    // The profile hub's key is the name installed at this moment. OnShowHideHub asks for the name
    // again later, so the profile hub has to be installed before Start for the two to agree.
    mapHideHub.clear();
    mapHideHub[ItemNames::COIN] = objHubCoin;
    mapHideHub[ItemNames::GEM] = objHubGem;
    mapHideHub[ExtraHiddenHub()] = objHubProfile;
}

void UIHeader::OnDestroy() {
    EventManager::StopListening<HeaderInitArgs>(HeaderEvents::EVENT_HEADER_INIT_UI, this, &UIHeader::OnInit);
    EventManager::StopListening<HeaderCurrencyArgs>(HeaderEvents::EVENT_HEADER_UPDATE_CURRENCY_UI, this,
                                                    &UIHeader::OnUpdateCurrency);
    EventManager::StopListening<HeaderInitArgs>(HeaderEvents::EVENT_HEADER_INIT_PROFILE_UI, this,
                                                &UIHeader::OnInitProfile);
    EventManager::StopListening<HeaderHubArgs>(HeaderEvents::EVENT_HEADER_SHOW_UI, this, &UIHeader::OnShowCurrency);
    EventManager::StopListening<HeaderHubArgs>(HeaderEvents::EVENT_HEADER_HIDE_UI, this, &UIHeader::OnHideCurrency);
    EventManager::StopListening<HeaderHubArgs>(HeaderEvents::EVENT_HEADER_SHOW_HIDE_HUB_UI, this,
                                               &UIHeader::OnShowHideHub);
}

// Only the profile widget is set up here; the counters get their numbers through the currency
// event.
void UIHeader::OnInit(HeaderInitArgs*) {
    if (uiHeaderProfile) uiHeaderProfile->OnInit();
}

void UIHeader::OnInitProfile(HeaderInitArgs*) {
    if (uiHeaderProfile) uiHeaderProfile->OnInit();
}

// The name leads to a hub and the hub to its text; textCoin and textGem are not used. A further
// hub in the map would thus get its count without a new branch here. An unknown name, an empty
// reference and a hub without a text all end in the same warning.
void UIHeader::OnUpdateCurrency(HeaderCurrencyArgs* args) {
    if (!args) return;
    auto it = mapHideHub.find(args->currencyName);
    engine::GameObject* hub = it == mapHideHub.end() ? nullptr : it->second.get();
    engine::Text* text = hub ? hub->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (!text) {
        engine::Log::Warning("the header has no counter for '{}'", args->currencyName);
        return;
    }
    text->SetText(std::to_string(args->endValue));
}

void UIHeader::OnShowCurrency(HeaderHubArgs*) { gameObject().SetActive(true); }

void UIHeader::OnHideCurrency(HeaderHubArgs*) { gameObject().SetActive(false); }

// Each call starts from all hubs shown, so a list replaces the previous one instead of adding to
// it. With a list of just the gem, a coin hub hidden earlier comes back while the gem and profile
// hubs go. Null args or a null list stop after the first step and leave everything shown; an empty
// list still hides the profile hub.
void UIHeader::OnShowHideHub(HeaderHubArgs* args) {
    for (auto& [name, hub] : mapHideHub)
        if (hub) hub->SetActive(true);
    if (!args || !args->listHideHub) return;
    auto hide = [this](const std::string& name) {
        auto it = mapHideHub.find(name);
        if (it != mapHideHub.end() && it->second) it->second->SetActive(false);
    };
    for (const std::string& name : *args->listHideHub) hide(name);
    hide(ExtraHiddenHub());
}

void UIHeader::OnOpenProfile() {
    const HeaderProfileHub* hub = HeaderProfileHub::Installed();
    if (!hub || !hub->open) {
        engine::Log::Warning("no profile hub is installed: the profile hub opens nothing");
        return;
    }
    auto open = hub->open;  // it may install another hub while it runs
    open();
}

// A private counter runs from 0 to `add`, and each update writes `startValue` plus that counter:
// with 50, 100 and 150 the text goes from 100 up to 150. The last write is `endValue` itself, so a
// sum that differs from it is corrected at the end.
void UIHeader::OnPlayAnimation(int add, int startValue, int endValue, engine::Text* targetText) {
    if (!targetText) return;
    engine::Ref<engine::Text> text = targetText;
    // Shared by the callbacks, which still run after this call has returned.
    auto counter = std::make_shared<int>(0);
    // Ends a count still running on this label, found by the SetTarget below; otherwise two tweens
    // would write to the same text.
    engine::Tween::KillAll(targetText);
    engine::Tween::To([counter] { return *counter; }, [counter](int v) { *counter = v; }, add, 1.0f)
        .SetDelay(0.5f)
        .SetEase(engine::Ease::Linear)
        .SetTarget(targetText)
        .OnStart([text, startValue] {
            if (text) text->SetText(std::to_string(startValue));
        })
        .OnUpdate([text, counter, startValue] {
            if (text) text->SetText(std::to_string(startValue + *counter));
        })
        .OnComplete([text, endValue] {
            if (text) text->SetText(std::to_string(endValue));
        });
}

// ---------------------------------------------------------------- template

namespace {

constexpr float kHeaderHeight = 200;
constexpr engine::Color kProfileButton = engine::Color::FromBytes(38, 48, 78, 235);

// A rounded counter: its icon on the left, its number on the right.
engine::GameObject& CurrencyHub(engine::GameObject& bar, const char* name, const char* icon, float right,
                                engine::Ref<engine::Text>& text, DynamicTargetType target) {
    engine::GameObject& hub = engine::GameObject::CreateUI(name, &bar.transform());
    ui::Place(hub, {1, 0.5f}, {1, 0.5f}, {-right, 0}, {270, 96});
    ui::Panel(hub, "hub_bg", ui::theme::Alpha(ui::theme::kField, 230));
    engine::Image& image = ui::Icon(hub, "Icon", icon, {-90, 0}, {84, 84});
    image.gameObject().AddComponent<UIDynamicTargetAttacher>().targetType = target;
    engine::Text& number =
        ui::Label(hub, "Text", "0", ui::theme::kFontButton, engine::TextAnchor::MiddleRight, ui::theme::kTextCounter);
    // The stretched label is 84 narrower than its hub, 186 of 270, and moved 18 to the right,
    // which leaves the room on the icon's side.
    ui::Stretch(number.gameObject()).sizeDelta = {-84, 0};
    number.rectTransform().anchoredPosition = {18, 0};
    text = &number;
    return hub;
}

}  // namespace

void BuildUIHeader(engine::GameObject& root) {
    ui::Place(root, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, kHeaderHeight}, /*stretchX=*/true);
    ui::Panel(root, "header_bg", ui::theme::kHeaderBar);
    auto& header = root.AddComponent<UIHeader>();

    engine::GameObject& profile = engine::GameObject::CreateUI(UIHeader::kProfileHubName, &root.transform());
    ui::Place(profile, {0, 0.5f}, {0, 0.5f}, {24, -4}, {440, 150});
    ui::Panel(profile, "profile_btn", kProfileButton);
    // Without an installed hub uiHeaderProfile stays empty, which OnInit and OnInitProfile allow
    // for.
    if (const HeaderProfileHub* hub = HeaderProfileHub::Installed(); hub && hub->build)
        header.uiHeaderProfile = &hub->build(profile);
    engine::Ref<UIHeader> self = &header;
    ui::MakeButton(profile).onClick.AddListener([self] {
        if (self) self->OnOpenProfile();
    });
    profile.AddComponent<ButtonFeedbackHandler>().SfxType = UISfxType::Open;

    header.objHubProfile = &profile;
    header.objHubGem = &CurrencyHub(root, "HubGem", "icon_gem", 24, header.textGem, DynamicTargetType::Gem);
    // The offset places the coin hub left of the gem hub: margin 24, gem hub width 270 and a gap
    // of 20 give 314. The 270 has to match the width in CurrencyHub.
    header.objHubCoin = &CurrencyHub(root, "HubCoin", "icon_coin", 24 + 270 + 20, header.textCoin,
                                     DynamicTargetType::Coin);
}
