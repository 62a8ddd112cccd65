// The developers' debug panel (debug mode only): a floating button that opens a panel of four tabs
// (server, API, game, analytics), each with its own group of tools, and an item list. The page manager
// creates it and calls Init, which leaves it closed. The tools themselves come with the debug features.
#pragma once

#include <string>
#include <unordered_map>

#include "core/base/singleton.h"
#include "engine/core/game_object.h"
#include "ui/shell/ui_debug_panel.h"

class Debugger : public UIDebugPanel {
public:
    /// The four tabs.
    static constexpr const char* kTabs[] = {"Server", "API", "Game", "Analytics"};

    static Debugger* Instance() { return instance_.get(); }

    engine::Ref<engine::GameObject> objPanel;
    engine::Ref<engine::GameObject> objItemList;
    /// Tab name -> its button and its group of tools (built by Init from the panel's children).
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> tabDict;
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> groupDict;

    /// Builds the tab and group maps, hides the item list and closes the panel.
    void Init() override;
    void Open();
    void Close();
    /// Shows the group of `tab` and hides the others.
    void OnTab(const std::string& tab);
    bool isOpen() const { return objPanel && objPanel->activeSelf(); }

protected:
    void Awake() override { instance_ = this; }

private:
    static inline engine::Ref<Debugger> instance_;
};

/// Builds the debug panel's template into `root`.
void BuildDebugger(engine::GameObject& root);
