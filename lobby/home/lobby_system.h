// The lobby: the home page with the card grid, race bonds and chapter selection.
#pragma once

#include "core/base/singleton.h"
#include "engine/task/task.h"

class LobbySystem : public Singleton<LobbySystem> {
public:
    /// Name of the lobby's home page and footer tab.
    static constexpr const char* kPageName = "Lobby";

    /// Creates the lobby page as a sub-page of the home mode and waits for it.
    engine::Task<> Init();
    /// Opens the lobby page, refreshes it, shows the footer and selects the lobby's tab (each time Home is entered).
    void Open();
};
