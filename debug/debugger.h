// The developers' debug panel (built only with GAME_DEBUG_TOOLS, created only in debug mode): a floating
// button that opens a panel of four tabs (Server, API, Game, Analytics), each a group of tool buttons, an item
// grant list, and the battle sandbox overlay. While it exists it also reads the keyboard every frame:
//   D / A   sandbox unit list: next / previous (wrapping)     E / Q   sandbox card list: next / previous
//   Z / C   sandbox difficulty list: next / previous            R       empty the battle hand
//   F       add the chosen card to the hand                     G       leave the room (next room)
//   P       keep the card bar open with an empty hand           O       own every unit not owned yet
//   K       kill every enemy pawn, then every own pawn          N       win the battle
//   B       battle speed: 3 when it is exactly 1, otherwise 1
// Keys pressed in one frame all act, in that order. The battle keys (R F G P K N B) act only while a battle
// runs (loaded and not over); elsewhere they do nothing, so a key in the lobby never touches a battle's
// leftovers or the lobby's time scale.
//   Debugger::Instance()->OnDebug();   // what the floating button does
#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "ui/shell/ui_debug_panel.h"

class SandBoxUI;
class DebuggerGame;

class Debugger : public UIDebugPanel {
public:
    static constexpr const char* kTabServer = "Server";
    static constexpr const char* kTabAPI = "API";
    static constexpr const char* kTabGame = "Game";
    static constexpr const char* kTabAnalytics = "Analytics";
    /// The tabs in the tab bar's order.
    static constexpr const char* kTabs[] = {kTabServer, kTabAPI, kTabGame, kTabAnalytics};
    /// Name of a tab button's selection marker (a child of the button); a tab's group is named by its key.
    static constexpr const char* kMarkerName = "Marker";

    static Debugger* Instance() { return instance_.get(); }

    /// The floating button; tinted transparent while hidden, it still takes taps.
    engine::Ref<engine::GameObject> objBtnDebug;
    bool isHideButton = false;
    engine::Ref<engine::GameObject> objDebugPanel;
    engine::Ref<engine::GameObject> objClose;
    /// The tab bar (children: one button per tab, named by its key) and the parent of the four groups.
    engine::Ref<engine::Transform> transTab;
    engine::Ref<engine::Transform> transGroup;
    engine::Ref<engine::GameObject> objItemList;
    engine::Ref<DebuggerGame> debuggerGame;
    engine::Ref<SandBoxUI> sandBoxUI;
    /// Tab key -> its selection marker / its tool group.
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> dictTab;
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> dictGroup;

    /// Builds the tab and group maps, hides the item list and closes the panel.
    void Init() override;
    /// Hides the panel and its close button.
    void OnCloseDebug();
    /// The floating button: a hidden button only shows itself; a shown one opens the panel on the Server tab.
    void OnDebug();
    void OnShowButton();
    /// Makes the button transparent and closes the panel.
    void OnHideButton();
    void OnTabServer() { ShowTab(kTabServer); }
    void OnTabAPI() { ShowTab(kTabAPI); }
    void OnTabAnalytics() { ShowTab(kTabAnalytics); }
    void OnTabGame();
    /// Hides every marker, then every group.
    void Reset();
    bool isOpen() const { return objDebugPanel && objDebugPanel->activeSelf(); }

    /// Applies this frame's shortcut keys, in the order of the table above (Update calls it).
    void ApplyShortcuts();
    /// A battle is loaded and not over: the battle keys act.
    static bool BattleRunning();
    /// K: every enemy pawn, then every own pawn, to Die; each list from its last pawn to its first.
    static void KillAllPawns();
    /// O: owns every own-side unit of the unit table not owned yet (level 1, stage 1, no experience); the
    /// units already owned keep what they have. The save is not written.
    static void OwnAllUnits();
    /// B: time scale 3 when it is exactly 1, otherwise 1.
    static void ToggleTimeScale();

protected:
    void Awake() override { instance_ = this; }
    void Update() override { ApplyShortcuts(); }

public:
    /// Shows the marker and the group of tab `key`, after Reset.
    void ShowTab(const std::string& key);

private:
    static inline engine::Ref<Debugger> instance_;
};

/// Builds the debug panel's template into `root`.
void BuildDebugger(engine::GameObject& root);
