/*
 * Drives a debug strip that puts cards into the running battle and sets its AI difficulty. The
 * battle-loaded event leads to Init, which refills the three dropdowns; the buttons then act on
 * the BattleSystem instance with whatever texts the dropdowns show at that moment. LateUpdate
 * switches the content on and off with the battle state, while isShow and originalPosition
 * separately track whether the strip is parked off screen. BuildSandBoxUI assembles the objects
 * and fills the references, which the methods test before use.
 */
#include "debug/sandbox_ui.h"

#include "battle/context/battle_context.h"
#include "battle/context/battle_types.h"
#include "battle/context/battle_ui_events.h"
#include "battle/run/battle_debug_events.h"
#include "battle/run/battle_system.h"
#include "core/data/enum_info.h"
#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/ui_localization.h"

void SandBoxUI::Awake() {
    // OnDestroy repeats the same event, object and method, because the subscription points at this
    // component and must not outlive it.
    EventManager::StartListening<BattleUIArgs>(BattleDebugEvents::EVENT_BATTLE_LOADED_DEBUG, this,
                                               &SandBoxUI::OnBattleLoaded);
}

void SandBoxUI::OnDestroy() {
    EventManager::StopListening<BattleUIArgs>(BattleDebugEvents::EVENT_BATTLE_LOADED_DEBUG, this,
                                              &SandBoxUI::OnBattleLoaded);
}

void SandBoxUI::OnBattleLoaded(BattleUIArgs*) { Init(); }

bool SandBoxUI::BattleRunning() {
    BattleSystem* battle = BattleSystem::Instance();
    // A battle system can exist while nothing runs, so both isRunning and the state are asked;
    // None and End count as not running.
    if (!battle || !battle->isRunning()) return false;
    BattleState s = battle->GetState();
    return s != BattleState::None && s != BattleState::End;
}

void SandBoxUI::LateUpdate() {
    // Over a running battle only: elsewhere it would cover the lobby's own buttons.
    bool on = BattleRunning();
    // This component sits on the parent of objContent, so deactivating the content does not
    // deactivate the object it runs on, and it can switch the content back on. SetActive is called
    // only on a change.
    if (objContent && objContent->activeSelf() != on) objContent->SetActive(on);
}

void SandBoxUI::Init() {
    // The handlers go on once: refilling the lists for every battle must not make a change run once per
    // battle loaded so far.
    if (!handlersAdded_) {
        if (dropdown1) dropdown1->onValueChanged.AddListener(this, &SandBoxUI::OnDropdown1);
        if (dropdown2) dropdown2->onValueChanged.AddListener(this, &SandBoxUI::OnDropdown2);
        if (dropdown3) dropdown3->onValueChanged.AddListener(this, &SandBoxUI::OnDropdown3);
        handlersAdded_ = true;
    }
    InitializeDropdown1();
    InitializeDropdown2();
    InitializeDropdown3();
}

void SandBoxUI::InitializeDropdown1() {
    if (!dropdown1) return;
    std::vector<std::string> names;
    // The options carry cardName, not the table key, and OnCard hands that text to AddCard. Null
    // table entries are skipped.
    for (const auto& [key, card] : GameData::AllCard())
        if (card) names.push_back(card->cardName);
    dropdown1->ClearOptions();
    dropdown1->AddOptions(names);
}

void SandBoxUI::InitializeDropdown2() {
    if (!dropdown2) return;
    std::vector<std::string> names;
    const auto& save = GameData::userData;
    // Each link from the save to the list may be null. The names then stay empty but the old
    // options are still cleared, so units from an earlier fill do not linger.
    if (save && save->userUnit && save->userUnit->selectList) names = *save->userUnit->selectList;
    dropdown2->ClearOptions();
    dropdown2->AddOptions(names);
}

void SandBoxUI::InitializeDropdown3() {
    if (!dropdown3) return;
    std::vector<std::string> names;
    // The option texts are the enum's own entry names, which is what lets OnDropdown3 turn a text
    // back into a value.
    for (const auto& e : EnumInfo<AIDifficulty>::entries) names.emplace_back(e.name);
    dropdown3->ClearOptions();
    dropdown3->AddOptions(names);
}

// The index argument is ignored here and in the other two handlers: the text is read through
// Selected, which checks the range.
void SandBoxUI::OnDropdown1(int) { engine::Log::Info("{}{}", kCardLog, Selected(dropdown1.get())); }
void SandBoxUI::OnDropdown2(int) { engine::Log::Info("{}{}", kUnitLog, Selected(dropdown2.get())); }
void SandBoxUI::OnDropdown3(int) {
    // A text that names no difficulty, such as the empty one from an empty list, leaves the
    // current setting as it is.
    if (auto d = EnumFromName<AIDifficulty>(Selected(dropdown3.get()))) BattleContext::SandBoxDifficulty = *d;
}

std::string SandBoxUI::Selected(const engine::Dropdown* list) {
    if (!list || list->options().empty()) return {};
    int v = list->value();
    // An index outside the options gives an empty string, which OnCard treats as nothing chosen.
    return v >= 0 && v < static_cast<int>(list->options().size()) ? list->options()[v].text : std::string();
}

engine::Dropdown* SandBoxUI::Of(List list) const {
    switch (list) {
        case List::Card: return dropdown1.get();
        case List::Unit: return dropdown2.get();
        case List::Difficulty: return dropdown3.get();
    }
    return nullptr;
}

void SandBoxUI::StepList(List list, int delta) {
    engine::Dropdown* d = Of(list);
    if (!d) return;
    int n = static_cast<int>(d->options().size());
    if (n == 0) return;
    // In C++ the remainder keeps the sign of the left operand, so n is added before the second
    // remainder. With 3 options, stepping back from 0 gives -1 % 3 = -1, then (-1 + 3) % 3 = 2,
    // the last option; stepping on from 2 gives 0.
    d->SetValue(((d->value() + delta) % n + n) % n);
}

void SandBoxUI::OnCard() {
    std::string card = Selected(dropdown1.get());
    std::string unit = Selected(dropdown2.get());
    BattleSystem* battle = BattleSystem::Instance();
    if (card.empty() || unit.empty() || !battle) return;
    battle->AddCard(card, unit, 1);
    BattleUIArgs args;
    // The event carries the hand as it stands after AddCard, so the card must be added first. The
    // arguments live on this stack frame, so a listener must not keep the pointer.
    args.cardList = battle->cardList;
    EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_CARD_REFRESH, &args);
}

void SandBoxUI::Close() {
    if (BattleSystem* battle = BattleSystem::Instance()) battle->CloseCard();
}

void SandBoxUI::OnNextRound() {
    if (BattleSystem* battle = BattleSystem::Instance()) battle->OnNextRound();
}

void SandBoxUI::ShowUI() {
    if (isShow) return;
    if (objPanel) objPanel->transform().SetPosition(originalPosition);
    isShow = true;
}

void SandBoxUI::HideUI() {
    if (!isShow) return;
    if (objPanel) {
        // Saved at each hide, so ShowUI returns the strip to where it last stood, not to where it
        // was built. The isShow check above keeps a second hide from saving the off-screen
        // position.
        originalPosition = objPanel->transform().position();
        objPanel->transform().SetPosition({originalPosition.x, kHiddenY, originalPosition.z});
    }
    isShow = false;
}

// ---------------------------------------------------------------- template

namespace {
constexpr engine::Color kStrip = engine::Color::FromBytes(12, 14, 22, 200);
constexpr engine::Color kField = engine::Color::FromBytes(60, 70, 100);

engine::Dropdown& List(engine::GameObject& parent, const char* name, float x) {
    engine::GameObject& go = engine::GameObject::CreateUI(name, &parent.transform());
    ui::Place(go, {0.5f, 1}, {0.5f, 1}, {x, -10}, {340, 80});
    ui::Panel(go, "debug_tab_btn", kField, /*raycastTarget=*/true);
    engine::Text& caption = ui::Label(go, "Caption", "", ui::theme::kFontCaption);
    auto& d = go.AddComponent<engine::Dropdown>();
    d.SetCaptionText(&caption);
    d.SetItemHeight(60);
    d.SetItemFontSize(ui::theme::kFontCaption);
    return d;
}

void Action(engine::GameObject& parent, const char* name, const char* key, float x, std::function<void()> act) {
    engine::GameObject& go = engine::GameObject::CreateUI(name, &parent.transform());
    ui::Place(go, {0.5f, 0}, {0.5f, 0}, {x, 10}, {250, 80});
    ui::Panel(go, "debug_tab_btn", ui::theme::kDebug);
    ui::LocalizedLabel(go, "Text", key, ui::theme::kFontCaption);
    ui::MakeButton(go).onClick.AddListener(std::move(act));
}
}  // namespace

SandBoxUI& BuildSandBoxUI(engine::GameObject& root) {
    engine::GameObject& go = ui::Child(root, "SandBox");
    ui::Stretch(go);
    auto& sandbox = go.AddComponent<SandBoxUI>();
    // The button callbacks capture this reference and test it before use, since one could run
    // after the component is gone.
    engine::Ref<SandBoxUI> self = &sandbox;
    engine::GameObject& content = ui::Child(go, "Content");
    ui::Stretch(content);
    sandbox.objContent = &content;
    engine::GameObject& panel = ui::Child(content, "Panel");
    ui::Place(panel, {0.5f, 0}, {0.5f, 0}, {0, 230}, {1060, 200});
    ui::Panel(panel, "debug_panel", kStrip);
    sandbox.objPanel = &panel;
    sandbox.dropdown1 = &List(panel, "Cards", -355);
    sandbox.dropdown2 = &List(panel, "Units", 0);
    sandbox.dropdown3 = &List(panel, "Difficulty", 355);
    Action(panel, "BtnCard", "debug/sandbox_card", -390, [self] { if (self) self->OnCard(); });
    Action(panel, "BtnClear", "debug/sandbox_clear", -130, [self] { if (self) self->Close(); });
    Action(panel, "BtnNext", "debug/sandbox_next", 130, [self] { if (self) self->OnNextRound(); });
    // Outside the strip, so that it stays on screen to bring the strip back.
    Action(content, "BtnHide", "debug/sandbox_hide", 0, [self] {
        if (!self) return;
        self->isShow ? self->HideUI() : self->ShowUI();
    });
    // Action gives its buttons the strip's bottom-centre placement and returns nothing, so this
    // one is looked up by name and placed again.
    if (engine::Transform* hide = content.transform().Find("BtnHide"))
        ui::Place(hide->gameObject(), {1, 0}, {1, 0}, {-20, 440}, {250, 80});
    // Starts inactive; LateUpdate shows it once a battle is running.
    content.SetActive(false);
    return sandbox;
}
