/*
 * Builds the developer panel, switches its tabs and runs the keyboard shortcuts. BuildDebugger
 * creates the objects and hands them to the Debugger component; Init then finds the tab markers
 * and tool groups by object name, so it has to run after the build. ShowTab works from the two
 * maps Init fills. The shortcuts act directly on the battle, the save or the sandbox overlay,
 * whether or not the panel is open.
 */
#include "debug/debugger.h"

#include <functional>

#include "battle/context/battle_context.h"
#include "battle/field/battle_field_system.h"
#include "battle/run/battle_system.h"
#include "battle/units/pawn_unit.h"
#include "core/data/game_data.h"
#include "debug/debugger_game.h"
#include "debug/debugger_tools_build.h"
#include "debug/sandbox_ui.h"
#include "engine/input/keyboard.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/ui_localization.h"

namespace {
// The developer panel's own colours.
constexpr engine::Color kPanelBack = engine::Color::FromBytes(12, 14, 22, 235);
constexpr engine::Color kTab = engine::Color::FromBytes(60, 70, 100);
constexpr engine::Color kItemList = engine::Color::FromBytes(30, 34, 50);
constexpr engine::Color kButtonShown{1, 0.3f, 0.3f, 1};
// Alpha 0 makes the button invisible while its object stays active, so a tap on it can still bring
// it back.
constexpr engine::Color kButtonHidden{0, 0, 0, 0};

// A name that matches none of the three tests gets the analytics title, so a new tab needs its own
// line here.
const char* TitleKey(std::string_view tab) {
    if (tab == Debugger::kTabServer) return "debug/server";
    if (tab == Debugger::kTabAPI) return "debug/api";
    if (tab == Debugger::kTabGame) return "debug/game";
    return "debug/analytics";
}

void SetButtonTint(engine::GameObject* button, engine::Color c) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>()) image->SetColor(c);
}
}  // namespace

// Starts from empty maps, so a second call leaves no pointers from the first.
void Debugger::Init() {
    dictTab.clear();
    dictGroup.clear();
    // The order of the maps is the order the tools were laid out in the template; the tab bar's is kTabs.
    for (const char* key : {kTabAPI, kTabServer, kTabAnalytics, kTabGame}) {
        // A tab without a marker, or a key without a group, simply gets no map entry, and ShowTab
        // then skips that half.
        if (transTab)
            if (engine::Transform* tab = transTab->Find(key))
                if (engine::Transform* marker = tab->Find(kMarkerName)) dictTab[key] = &marker->gameObject();
        if (transGroup)
            if (engine::Transform* group = transGroup->Find(key)) dictGroup[key] = &group->gameObject();
    }
    if (objItemList) objItemList->SetActive(false);
    OnCloseDebug();
}

void Debugger::OnCloseDebug() {
    if (objDebugPanel) objDebugPanel->SetActive(false);
    if (objClose) objClose->SetActive(false);
}

// While the button is hidden, the first tap only makes it visible again; the next one opens the
// panel, on the server tab.
void Debugger::OnDebug() {
    if (isHideButton) {
        OnShowButton();
        return;
    }
    if (objDebugPanel) objDebugPanel->SetActive(true);
    if (objClose) objClose->SetActive(true);
    OnTabServer();
}

void Debugger::OnShowButton() {
    SetButtonTint(objBtnDebug.get(), kButtonShown);
    isHideButton = false;
}

// Also closes the panel, so hiding the button leaves nothing of it on screen.
void Debugger::OnHideButton() {
    SetButtonTint(objBtnDebug.get(), kButtonHidden);
    isHideButton = true;
    OnCloseDebug();
}

void Debugger::OnTabGame() {
    ShowTab(kTabGame);
    // Brings the layout up to date at once, because the group has only just become active.
    engine::Canvas::ForceUpdateCanvases();
}

// Hides all markers and groups but keeps the map entries, so ShowTab can switch one pair back on.
void Debugger::Reset() {
    for (auto& [key, marker] : dictTab)
        if (marker) marker->SetActive(false);
    for (auto& [key, group] : dictGroup)
        if (group) group->SetActive(false);
}

void Debugger::ShowTab(const std::string& key) {
    Reset();
    if (auto it = dictTab.find(key); it != dictTab.end() && it->second) it->second->SetActive(true);
    if (auto it = dictGroup.find(key); it != dictGroup.end() && it->second) it->second->SetActive(true);
}

// ---------------------------------------------------------------- shortcuts

bool Debugger::BattleRunning() { return SandBoxUI::BattleRunning(); }

void Debugger::KillAllPawns() {
    BattleFieldSystem* field = BattleFieldSystem::Instance();
    if (!field) return;
    // Enemies first: the battle sees the enemy side fall (a won room) before the own side goes. Each pawn's
    // death may take it out of its list, so the lists are copied and walked from the back.
    for (bool enemySide : {true, false}) {
        std::vector<engine::Ref<PawnUnit>> pawns = enemySide ? field->EnemyUnits : field->MyUnits;
        for (auto it = pawns.rbegin(); it != pawns.rend(); ++it)
            if (PawnUnit* pawn = it->get()) pawn->ChangeState(UnitState::Die);
    }
}

// Adds the missing units of type My at level 1, stage 1, exp 0. Units already owned keep their
// progress, so a repeated call changes nothing.
void Debugger::OwnAllUnits() {
    auto& save = GameData::userData;
    if (!save || !save->userUnit || !save->userUnit->unitDict) return;
    UserUnitDict& owned = *save->userUnit->unitDict;
    for (const auto& [name, unit] : GameData::AllUnit()) {
        if (!unit || unit->unitType != UnitType::My || owned.contains(unit->unitName)) continue;
        // The key is the row's unitName, the same one the contains test above uses, not the key of
        // the unit table.
        owned[unit->unitName] = std::make_shared<UserUnit>(unit->unitName, 0);
    }
}

// Speed 1 becomes 3, and any other value goes back to 1, so a second press also ends a scale set
// elsewhere.
void Debugger::ToggleTimeScale() { engine::Time::SetTimeScale(engine::Time::timeScale() == 1.0f ? 3.0f : 1.0f); }

void Debugger::ApplyShortcuts() {
    using engine::Key;
    auto pressed = [](Key k) { return engine::Keyboard::WasPressedThisFrame(k); };
    // Leaves before the table of callbacks is built, as most frames have no key press.
    if (!engine::Keyboard::AnyKeyPressedThisFrame()) return;
    SandBoxUI* sandbox = sandBoxUI.get();
    // Taken once before any key acts, so a battle that starts during this loop can't be touched by
    // a later battle key of the same frame.
    const bool inBattle = BattleRunning();
    // The table, in its order: key, whether it needs a running battle, what it does.
    struct Shortcut {
        Key key;
        bool battle;
        std::function<void()> act;
    };
    // The lambdas capture locals by reference, which holds only because the table is used up
    // within this call.
    const Shortcut table[] = {
        {Key::D, false, [&] { if (sandbox) sandbox->StepList(SandBoxUI::List::Unit, +1); }},
        {Key::A, false, [&] { if (sandbox) sandbox->StepList(SandBoxUI::List::Unit, -1); }},
        {Key::E, false, [&] { if (sandbox) sandbox->StepList(SandBoxUI::List::Card, +1); }},
        {Key::Q, false, [&] { if (sandbox) sandbox->StepList(SandBoxUI::List::Card, -1); }},
        {Key::R, true, [&] { if (sandbox) sandbox->Close(); }},
        {Key::F, true, [&] { if (sandbox) sandbox->OnCard(); }},
        {Key::Z, false, [&] { if (sandbox) sandbox->StepList(SandBoxUI::List::Difficulty, +1); }},
        {Key::C, false, [&] { if (sandbox) sandbox->StepList(SandBoxUI::List::Difficulty, -1); }},
        {Key::G, true, [&] { if (sandbox) sandbox->OnNextRound(); }},
        {Key::P, true, [] { BattleContext::isSandBox = true; }},
        {Key::O, false, [] { OwnAllUnits(); }},
        {Key::K, true, [] { KillAllPawns(); }},
        {Key::N, true, [&] { if (DebuggerGame* game = debuggerGame.get()) game->GameWin(); }},
        {Key::B, true, [] { ToggleTimeScale(); }},
    };
    // Several keys may act in one frame, in table order. If N and B come together and N ends the
    // battle, B is skipped and the time scale stays as it was.
    for (const Shortcut& s : table) {
        if (!pressed(s.key)) continue;
        // Re-checked per key: an earlier key of this frame (N) may have ended the battle.
        if (s.battle && !(inBattle && BattleRunning())) continue;
        s.act();
    }
}

// ---------------------------------------------------------------- template

void BuildDebugger(engine::GameObject& root) {
    ui::Stretch(root);
    auto& debugger = root.AddComponent<Debugger>();
    // The click listeners keep this Ref instead of a plain pointer and test it first, so a tap
    // after the component is gone does nothing.
    engine::Ref<Debugger> self = &debugger;

    // The whole screen: while the panel is open, taps reach its tools only, never the page under it.
    engine::GameObject& panel = ui::Child(root, "Panel");
    ui::Stretch(panel);
    ui::Panel(panel, "debug_panel", kPanelBack, /*raycastTarget=*/true);
    debugger.objDebugPanel = &panel;

    engine::GameObject& tabs = ui::Child(panel, "Tabs");
    ui::Place(tabs, {0.5f, 1}, {0.5f, 1}, {0, -20}, {1000, 100});
    debugger.transTab = &tabs.transform();
    // Tab centres start at -400 and step by 220: -400, -180, 40 and so on. With a width of 200
    // that leaves gaps of 20.
    float x = -400;
    for (const char* key : Debugger::kTabs) {
        // The key doubles as the object's name, which is what Init searches for under transTab.
        engine::GameObject& t = engine::GameObject::CreateUI(key, &tabs.transform());
        ui::Place(t, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {200, 90});
        ui::Panel(t, "debug_tab_btn", kTab);
        // The strip along the tab's lower edge that marks the open tab. It must be a direct child
        // with this name for Init to find it.
        engine::GameObject& marker = engine::GameObject::CreateUI(Debugger::kMarkerName, &t.transform());
        ui::Place(marker, {0.5f, 0}, {0.5f, 0}, {0, 0}, {200, 10});
        ui::Panel(marker, "debug_tab_btn", ui::theme::kDebug);
        ui::LocalizedLabel(t, "Text", TitleKey(key), ui::theme::kFontLabel);
        // The listener owns this copy, and as a std::string it is compared by content below.
        std::string name = key;
        ui::MakeButton(t).onClick.AddListener([self, name] {
            if (!self) return;
            // The game tab takes its own path for the forced canvas update; the others only need
            // ShowTab.
            if (name == Debugger::kTabGame)
                self->OnTabGame();
            else
                self->ShowTab(name);
        });
        x += 220;
    }

    engine::GameObject& groups = ui::Child(panel, "Groups");
    // The size set here replaces the one from the margin of 20. With a centred pivot, the height
    // loses 300 and the shift by -70 splits that into 220 above, for the tabs, and 80 below.
    ui::Stretch(groups, 20).sizeDelta = {-40, -300};
    groups.rectTransform()->anchoredPosition = {0, -70};
    debugger.transGroup = &groups.transform();
    debug::BuildToolGroups(debugger, groups);

    engine::GameObject& items = ui::Child(panel, "ItemList");
    // Below the tabs, which stay in reach.
    ui::Stretch(items, 30);
    // The tab bar reaches from 20 to 120 below the top edge, so a top offset of 150 leaves 30
    // between them.
    items.rectTransform()->SetOffsetMax({-30, -150});
    ui::Panel(items, "debug_panel", kItemList, /*raycastTarget=*/true);
    debugger.objItemList = &items;
    debug::BuildItemList(debugger, items);

    // The sandbox overlay sits at the bottom edge over the battle, outside the panel: it shows while the
    // panel is closed.
    debugger.sandBoxUI = &BuildSandBoxUI(root);

    // A child of the root and not of the panel, so hiding the panel does not hide it; OnDebug and
    // OnCloseDebug switch both.
    engine::GameObject& close = engine::GameObject::CreateUI("BtnClose", &root.transform());
    ui::Place(close, {1, 1}, {1, 1}, {-50, -50}, {110, 110});
    ui::Panel(close, "debug_tab_btn", ui::theme::kDebug);
    ui::Label(close, "Text", "X", ui::theme::kFontLabel);
    ui::MakeButton(close).onClick.AddListener([self] {
        if (self) self->OnCloseDebug();
    });
    debugger.objClose = &close;

    // Last, so that it is drawn over everything and always takes taps.
    engine::GameObject& button = engine::GameObject::CreateUI("BtnDebug", &root.transform());
    ui::Place(button, {0, 0.5f}, {0, 0.5f}, {10, -360}, {110, 110});
    ui::Panel(button, "btn_debug", kButtonShown);
    ui::Label(button, "Text", "DBG", ui::theme::kFontCaption);
    ui::MakeButton(button).onClick.AddListener([self] {
        if (self) self->OnDebug();
    });
    debugger.objBtnDebug = &button;
}
