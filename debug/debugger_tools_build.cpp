/*
 * Lays out the four tool groups and the item list in code and binds each button to a method of a
 * component on the same object. Group makes a tab's grid, Tool and Value fill it with buttons and
 * read-only cells, and Call turns a component and a method into a tap action. Cells are created in
 * the order they are meant to appear, so moving a line moves its cell. BuildToolGroups has to run
 * before BuildItemList, which looks through the finished groups for the component that opens the
 * list.
 */
#include "debug/debugger_tools_build.h"

#include <functional>
#include <string>

#include "debug/debugger.h"
#include "debug/debugger_game.h"
#include "debug/debugger_item.h"
#include "debug/debugger_timer.h"
#include "debug/debugger_tools.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/ui_localization.h"

namespace debug {

namespace {
constexpr engine::Color kToolButton = engine::Color::FromBytes(70, 82, 120);
// Used as the background of the read-only cells, darker than the buttons, so the two can be told
// apart.
constexpr engine::Color kToolLabel = engine::Color::FromBytes(30, 34, 50);

// The child takes the tab key as its name, and the Debugger finds a tab's group by that name, so
// the two must stay equal. Two columns of 450 with a gap of 20 make the grid 920 wide.
engine::GameObject& Group(engine::GameObject& groups, const char* key) {
    engine::GameObject& g = ui::Child(groups, key);
    ui::Stretch(g);
    auto& grid = g.AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize({450, 92});
    grid.SetSpacing({20, 16});
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(2);
    return g;
}

/// One tool button: its label key and what a tap does.
void Tool(engine::GameObject& group, const std::string& key, std::function<void()> act) {
    // The object is named by the part after the slash: "debug/net_time" gives "net_time". For a
    // key without a slash, find returns npos, adding 1 wraps to 0 and the whole key is used.
    engine::GameObject& b = engine::GameObject::CreateUI(key.substr(key.find('/') + 1), &group.transform());
    ui::Panel(b, "debug_tab_btn", kToolButton, /*raycastTarget=*/true);
    ui::LocalizedLabel(b, "Text", key, ui::theme::kFontSmall);
    // The action is moved into the listener, since the button is its only user.
    ui::MakeButton(b).onClick.AddListener(std::move(act));
}

/// One read-only value cell.
engine::Text& Value(engine::GameObject& group, const char* name, std::string text = "-") {
    engine::GameObject& cell = engine::GameObject::CreateUI(name, &group.transform());
    ui::Panel(cell, "debug_tab_btn", kToolLabel);
    // Returns the text inside the cell, not the cell, so that a component can keep it and rewrite
    // it later.
    return ui::Label(cell, "Text", std::move(text), ui::theme::kFontCaption);
}

// T is deduced from both arguments, so the method must be declared in the tool's own class; one
// inherited from a base would not compile here. It must also take no arguments and return void.
template <class T>
std::function<void()> Call(T& tool, void (T::*op)()) {
    engine::Ref<T> ref = &tool;
    return [ref, op] {
        // The reference is resolved at each tap and not when the button is made, so a tap after
        // the component is gone does nothing.
        if (T* t = ref.get()) (t->*op)();
    };
}
}  // namespace

void BuildToolGroups(Debugger& debugger, engine::GameObject& groups) {
    // Server: the clock, the account and token, the item list, saving and restarting.
    engine::GameObject& server = Group(groups, Debugger::kTabServer);
    // The component sits on the group object itself, so it is enabled and disabled with the tab;
    // this is what starts and stops its ticks.
    auto& timer = server.AddComponent<DebuggerTimer>();
    timer.textRegisterTime = &Value(server, "RegisterTime");
    timer.textLoginTime = &Value(server, "LoginTime");
    timer.textTickTotalSec = &Value(server, "TickTotal");
    timer.textNetTime = &Value(server, "NetTime");
    Tool(server, "debug/net_time", Call(timer, &DebuggerTimer::OnSyncNetTime));
    Tool(server, "debug/last_day", Call(timer, &DebuggerTimer::OnSetToLastDay));
    Tool(server, "debug/last_week", Call(timer, &DebuggerTimer::OnSetToLastWeek));
    Tool(server, "debug/last_month", Call(timer, &DebuggerTimer::OnSetToLastMonth));
    auto& account = server.AddComponent<DebuggerServerAccount>();
    Tool(server, "debug/register", Call(account, &DebuggerServerAccount::OnRegisterNewAccount));
    Tool(server, "debug/fetch_account", Call(account, &DebuggerServerAccount::OnFetchAccount));
    auto& generic = server.AddComponent<DebuggerGeneric>();
    Tool(server, "debug/token", Call(generic, &DebuggerGeneric::OnGetJWEToken));
    // Created right after its button, as cell 12 after cell 11, so that in a two-column grid
    // filled row by row the text stands beside the button that changes it.
    generic.textToken = &Value(server, "Token", "");
    // Its itemGroup is still null at this point, and the button does nothing until BuildItemList
    // sets it.
    auto& items = server.AddComponent<DebuggerItem>();
    Tool(server, "debug/items", Call(items, &DebuggerItem::OnDebugOpenItemList));
    auto& progress = server.AddComponent<DebuggerServerProgress>();
    Tool(server, "debug/save", Call(progress, &DebuggerServerProgress::OnSaveLocal));
    auto& feature = server.AddComponent<DebuggerFeature>();
    Tool(server, "debug/restart", Call(feature, &DebuggerFeature::OnRestart));

    // API: pages, effects and haptics.
    engine::GameObject& api = Group(groups, Debugger::kTabAPI);
    auto& system = api.AddComponent<DebuggerSystem>();
    Tool(api, "debug/shop", Call(system, &DebuggerSystem::OnOpenShop));
    Tool(api, "debug/settings", Call(system, &DebuggerSystem::OnSetting));
    Tool(api, "debug/chest", Call(system, &DebuggerSystem::OnChest));
    auto& vfx = api.AddComponent<DebuggerVFX>();
    Tool(api, "debug/coin_flyer", Call(vfx, &DebuggerVFX::OnDebugVFXCoinFlyer));
    Tool(api, "debug/vibrate", Call(vfx, &DebuggerVFX::HapticVibrate));
    // Haptic takes an argument, so Call does not fit; the loop below writes its own listener with
    // the same test of the reference.
    engine::Ref<DebuggerVFX> vfxRef = &vfx;
    const std::pair<const char*, HapticTypes> haptics[] = {
        {"debug/haptic_plain", HapticTypes::None},          {"debug/haptic_selection", HapticTypes::Selection},
        {"debug/haptic_success", HapticTypes::Success},     {"debug/haptic_warning", HapticTypes::Warning},
        {"debug/haptic_failure", HapticTypes::Failure},     {"debug/haptic_light", HapticTypes::LightImpact},
        {"debug/haptic_medium", HapticTypes::MediumImpact}, {"debug/haptic_heavy", HapticTypes::HeavyImpact},
    };
    // "type = type" stores a copy in each listener, so every button keeps its own pattern after
    // the local array is gone.
    for (auto [key, type] : haptics)
        Tool(api, key, [vfxRef, type = type] {
            if (vfxRef) vfxRef->Haptic(type);
        });

    // Game: the battle cheats.
    engine::GameObject& game = Group(groups, Debugger::kTabGame);
    auto& cheats = game.AddComponent<DebuggerGame>();
    // The panel keeps a reference to this component, so other code can reach the cheats without
    // searching the groups.
    debugger.debuggerGame = &cheats;
    // The label is set after the component is added, which is why DebuggerGame::OnEnable tests it
    // before use.
    cheats.text = &Value(game, "Battles");
    Tool(game, "debug/win", Call(cheats, &DebuggerGame::GameWin));
    Tool(game, "debug/lose", Call(cheats, &DebuggerGame::GameLose));
    Tool(game, "debug/coins", Call(cheats, &DebuggerGame::GetCoin));
    Tool(game, "debug/speed", Call(cheats, &DebuggerGame::ToggleGameSpeed));
    Tool(game, "debug/unlock_cards", Call(cheats, &DebuggerGame::UnlockAllWeapen));
    Tool(game, "debug/my_base", Call(cheats, &DebuggerGame::MyBaseWudi));
    Tool(game, "debug/enemy_base", Call(cheats, &DebuggerGame::EnemyBaseWudi));
    Tool(game, "debug/clear_field", Call(cheats, &DebuggerGame::NextWave));
    Tool(game, "debug/no_time_limit", Call(cheats, &DebuggerGame::NoNullTime));
    Tool(game, "debug/reset_time", Call(cheats, &DebuggerGame::OnStartBattle));
    Tool(game, "debug/rate", Call(cheats, &DebuggerGame::OnDebugPopupRate));
    Tool(game, "debug/close", Call(cheats, &DebuggerGame::OnClose));

    // Analytics: test events.
    engine::GameObject& analytics = Group(groups, Debugger::kTabAnalytics);
    auto& tests = analytics.AddComponent<DebuggerAnalytics>();
    Tool(analytics, "debug/analytics_login", Call(tests, &DebuggerAnalytics::OnDebugLogin));
    Tool(analytics, "debug/analytics_iap", Call(tests, &DebuggerAnalytics::OnDebugIAPSelect));
}

void BuildItemList(Debugger& debugger, engine::GameObject& list) {
    auto& group = list.AddComponent<DebuggerItemGroup>();
    engine::GameObject& container = ui::Child(list, "Container");
    // Replaces the size that Stretch set. With anchors on all edges of the list, these values are
    // relative to it: 40 narrower and 180 shorter.
    ui::Stretch(container, 20).sizeDelta = {-40, -180};
    // Moves the grid up to leave room for the close button. With a centred pivot, the 180 splits
    // into 90 above and 90 below, and the shift of 40 makes that 50 above and 130 below.
    container.rectTransform()->anchoredPosition = {0, 40};
    // No column count is set here, unlike in the tool groups, so the number of columns is left to
    // the grid.
    auto& grid = container.AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize({150, 150});
    grid.SetSpacing({16, 16});
    group.container = &container;
    engine::GameObject& close = engine::GameObject::CreateUI("BtnClose", &list.transform());
    ui::Place(close, {0.5f, 0}, {0.5f, 0}, {0, 30}, {300, 90});
    ui::Panel(close, "debug_tab_btn", kToolButton, /*raycastTarget=*/true);
    ui::LocalizedLabel(close, "Text", "debug/close", ui::theme::kFontSmall);
    // Hides only the item list; the debug panel behind it stays open.
    ui::MakeButton(close).onClick.AddListener(Call(group, &DebuggerItemGroup::OnClose));
    // The list's own component is found by DebuggerItem through the panel.
    for (engine::Transform* t : debugger.transGroup ? debugger.transGroup->children() : std::vector<engine::Transform*>{})
        if (auto* opener = t->gameObject().GetComponent<DebuggerItem>()) opener->itemGroup = &group;
}

}  // namespace debug
